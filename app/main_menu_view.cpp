// The main window's menu: "Datei" with the recent files, "Bearbeiten", "Einstellungen" with
// the language, "Extras", "Hilfe".
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "app/main.h"
#include "app/main_view.h"
#include "formulation/optimize.h"
#include "formulation/optimize_view.h"
#include "platform/text.h"

namespace tz {

// Builds the whole menu bar once. The recent files, the enabled state of undo and redo and the
// language ticks are not set here; syncHistory, syncEditMenu and syncLanguageMenu fill them in
// from the form's state.
void MainView::buildMenu() {
    // Alt+D, Alt+B, Alt+E and Alt+H open the menus from the keyboard.
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    QMenu* datei = bar->addMenu(tx("&Datei"));
    datei->setObjectName("Datei1");
    QAction* open = datei->addAction(tx("Öffnen"));
    open->setObjectName("ffnen1");
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { run([this] { frm_.ffnen1Click(); }); });
    QAction* csv = datei->addAction(tx("Exportieren als CSV…"));
    csv->setObjectName("ExportierenalsCSV1");
    connect(csv, &QAction::triggered, this,
            [this] { run([this] { frm_.ExportierenalsCSV1Click(); }); });
    // Stays empty until the first syncHistory that finds recent files to show.
    historyMenu_ = datei->addMenu(tx("Zuletzt geöffnet"));
    historyMenu_->setObjectName("Zuletztgeffnet1");
    datei->addSeparator();
    QAction* quit = datei->addAction(txc("Hauptmenü", "Beenden"));
    quit->setObjectName("Beenden1");
    connect(quit, &QAction::triggered, this, [this] { run([this] { frm_.Beenden1Click(); }); });

    buildEditMenu(bar->addMenu(tx("&Bearbeiten")));

    QMenu* settings = bar->addMenu(tx("&Einstellungen"));
    settings->setObjectName("Einstellungen1");
    QAction* options = settings->addAction(tx("Optionen"));
    options->setObjectName("Optionen1");
    connect(options, &QAction::triggered, this, [this] { run([this] { frm_.Optionen1Click(); }); });
    QAction* clear = settings->addAction(tx("History löschen"));
    clear->setObjectName("Historylschen1");
    connect(clear, &QAction::triggered, this,
            [this] { run([this] { frm_.Historylschen1Click(); }); });
    buildLanguageMenu(settings->addMenu(tx("Sprache")));

    QMenu* extras = bar->addMenu(tx("E&xtras"));
    extras->setObjectName("Extras1");
    QAction* optimize = extras->addAction(tx("Mix optimieren…"));
    optimize->setObjectName("Mixoptimieren1");
    // The window is requested at each click, not while the menu is built, and the logic object
    // behind it is what showModal receives.
    connect(optimize, &QAction::triggered, this, [this] {
        run([this] { ui_.showModal(showOptimizeWindow(this, frm_, ui_, views_).logic()); });
    });

    QMenu* help = bar->addMenu(tx("&Hilfe"));
    help->setObjectName("Hilfe1");
    QAction* about = help->addAction(tx("Über"));
    about->setObjectName("ber1");
    // The platform's own help key, which is F1 on Windows.
    about->setShortcut(QKeySequence::HelpContents);
    connect(about, &QAction::triggered, this, [this] { run([this] { frm_.ber1Click(); }); });
}

void MainView::buildLanguageMenu(QMenu* menu) {
    menu->setObjectName("Sprache1");
    // An action group is exclusive by default, so ticking one language clears the other. The menu
    // owns the group and deletes it along with itself.
    auto* group = new QActionGroup(menu);
    // Each language by its own name, whichever is spoken now.
    german_ = menu->addAction(tx("Deutsch"));
    german_->setObjectName("Deutsch1");
    english_ = menu->addAction(tx("English"));
    english_->setObjectName("English1");
    for (QAction* action : {german_, english_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // triggered fires on a user's click but not on setChecked, so syncLanguageMenu can move the
    // tick without storing a language or offering a restart.
    connect(german_, &QAction::triggered, this, [this] { run([this] { frm_.Deutsch1Click(); }); });
    connect(english_, &QAction::triggered, this, [this] { run([this] { frm_.English1Click(); }); });
}

// A click moves the tick by itself, whatever the handler then does; this sets it back to the
// language that windows reports as chosen.
void MainView::syncLanguageMenu() {
    const Language chosen = frm_.windows.chosenLanguage();
    german_->setChecked(chosen == Language::German);
    english_->setChecked(chosen == Language::English);
}

// Brings the recent files menu in line with historyItems. shownHistory_ is a copy of what the menu
// shows now, and the menu is rebuilt only when the two differ in length, order, caption or tag.
void MainView::syncHistory() {
    const auto same = [this] {
        // Equal sizes are settled first, because the loop uses one index for both lists.
        if (shownHistory_.size() != frm_.mixFiles.historyItems.size()) return false;
        for (std::size_t i = 0; i < shownHistory_.size(); ++i)
            if (shownHistory_[i].caption != frm_.mixFiles.historyItems[i].caption ||
                shownHistory_[i].tag != frm_.mixFiles.historyItems[i].tag)
                return false;
        return true;
    };
    // Without this return each call would replace all the actions, even while the user has the
    // menu open.
    if (same()) return;
    // An item may be the one whose click is running now: delete it only afterwards.
    for (QAction* old : historyMenu_->actions()) {
        // actions() returns a list of its own, so taking an action out of the menu does not
        // disturb the loop. removeAction deletes nothing; deleteLater frees the action once
        // control is back in the event loop.
        historyMenu_->removeAction(old);
        old->deleteLater();
    }
    for (const MenuItem& item : frm_.mixFiles.historyItems) {
        QAction* action = historyMenu_->addAction(QString::fromStdString(item.caption));
        // The tag becomes part of the object name, so an item with tag 2 is called history2.
        action->setObjectName(QString("history%1").arg(item.tag));
        action->setData(item.tag);
        // The slot number is copied for the handler, since item refers to an entry of a list that
        // can change before the click. The click passes only this number on, not the caption or a
        // path.
        const int slot = item.tag;
        connect(action, &QAction::triggered, this,
                [this, slot] { run([this, slot] { frm_.OnHistoryItemClick(slot); }); });
    }
    // Remembered last, so the next call compares against what the menu really shows; without it
    // the menu would be rebuilt again although nothing had changed.
    shownHistory_ = frm_.mixFiles.historyItems;
}

}  // namespace tz
