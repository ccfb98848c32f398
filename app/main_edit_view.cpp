// The main window's "Bearbeiten" menu, its keys and files dropped onto it.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "app/main.h"
#include "app/main_view.h"
#include "platform/text.h"

namespace tz {

// Sets undo_ and redo_, so it has to run before syncEditMenu, which uses both without a null
// check.
void MainView::buildEditMenu(QMenu* menu) {
    menu->setObjectName("Bearbeiten1");
    undo_ = menu->addAction(tx("Rückgängig"));
    undo_->setObjectName("Rckgngig1");
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo_, &QAction::triggered, this, [this] { run([this] { frm_.Rckgngig1Click(); }); });
    redo_ = menu->addAction(tx("Wiederholen"));
    redo_->setObjectName("Wiederholen1");
    // A list of shortcuts lets either key combination trigger the same action.
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo_, &QAction::triggered, this,
            [this] { run([this] { frm_.Wiederholen1Click(); }); });
    menu->addSeparator();
    // xgettext:no-c-format
    QAction* fill = menu->addAction(tx("Auf 100 % auffüllen"));
    fill->setObjectName("Auf100auffllen1");
    connect(fill, &QAction::triggered, this,
            [this] { run([this] { frm_.Auf100auffllen1Click(); }); });
    // xgettext:no-c-format
    QAction* scale = menu->addAction(tx("Anteile auf 100 % skalieren"));
    scale->setObjectName("Anteileauf100skalieren1");
    connect(scale, &QAction::triggered, this,
            [this] { run([this] { frm_.Anteileauf100skalieren1Click(); }); });

    // Ctrl+S saves as "Speichern  " does; the key belongs to the window, not a menu.
    auto* save = new QAction(tx("Speichern"), this);
    save->setObjectName("SpeichernTaste");
    save->setShortcut(QKeySequence::Save);
    // A shortcut works only while its action is attached to a widget. No menu holds this one, so
    // without adding it to the window Ctrl+S would do nothing.
    addAction(save);
    connect(save, &QAction::triggered, this, [this] { run([this] { frm_.SpeedButton1Click(); }); });
}

// A disabled action ignores its shortcut too, so with nothing to undo Ctrl+Z does not reach the
// handler.
void MainView::syncEditMenu() {
    undo_->setEnabled(frm_.changes.canUndo());
    redo_->setEnabled(frm_.changes.canRedo());
}

void MainView::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends no drop event unless the drag is accepted on entry. Only the presence of URLs
    // counts here; number and kind of files are left to FormDropFiles.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainView::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    // A URL that is not a local file is kept as its text instead of being skipped, so one mix file
    // dropped together with a web link still arrives as two paths.
    for (const QUrl& url : event->mimeData()->urls())
        paths.push_back(url.isLocalFile() ? url.toLocalFile().toStdString()
                                          : url.toString().toStdString());
    event->acceptProposedAction();
    // The paths are captured by value, so the handler does not depend on this function's local
    // list.
    run([this, paths] { frm_.FormDropFiles(paths); });
}

}  // namespace tz
