/*
 * Carries out what the program's logic asks of the desktop: messages, file and print dialogs,
 * modal windows, progress and translations. A map leads from a logic window to its view, so
 * registerView must come before a window can be shown, printed or closed; for an unknown one those
 * calls do nothing. showModal and ViewBase::runClosing work as a pair: the first marks the view
 * and waits, the second stores the closing's error in the view, and the first throws it after the
 * wait. One printer is kept throughout, so a choice in its dialog holds for later prints.
 */
#include "platform/qt_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QTranslator>
#include <QUrl>

#include <exception>
#include <utility>

#include "platform/errors.h"
#include "platform/file_dialog_text.h"
#include "platform/qt_print.h"
#include "platform/qt_widgets.h"

// The pictures are compiled into the view library; a static library needs them
// registered by hand.
static void registerTzResources() { Q_INIT_RESOURCE(resources); }

namespace tz {
namespace {

const char* const kMessageTitle = "Tandorix-Zorezorire";

// Ends a local event loop when the watched window is hidden or closed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* watched, QEventLoop& loop) : watched_(watched), loop_(loop) {
        watched_->installEventFilter(this);
    }
    ~HideWatcher() override {
        // The window may have been deleted while the loop ran; the QPointer is null then.
        if (watched_) watched_->removeEventFilter(this);
    }
    HideWatcher(const HideWatcher&) = delete;
    HideWatcher& operator=(const HideWatcher&) = delete;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // Closing a window hides it too, so this one event covers both ways out.
        if (object == watched_ && event->type() == QEvent::Hide) loop_.quit();
        // The event is only watched; the window still handles it itself.
        return false;
    }

private:
    QPointer<QWidget> watched_;
    QEventLoop& loop_;
};

// Shared by opening and saving. Gives nullopt when the user cancels, so callers can tell that from
// a chosen path.
std::optional<std::string> runFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(qs(qtFileFilter(request.filter)));
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(qs(request.defaultExt));
    if (!request.initialDir.empty()) dialog.setDirectory(qs(request.initialDir));
    // Comes after setDirectory, so that a bare file name is selected inside that folder.
    if (!request.fileName.empty()) dialog.selectFile(qs(request.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return withDefaultExtension(chosen.first().toStdString(), request.defaultExt);
}

}  // namespace

void initResources() {
    // The static's initialiser runs on the first call only, so the substitutions are not inserted
    // again by later calls.
    static const bool done = [] {
        registerTzResources();
        // The windows are laid out for Tahoma; where it is missing, a face of
        // similar width keeps the captions inside their places.
        QFont::insertSubstitutions(
            QStringLiteral("Tahoma"),
            {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
             QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    (void)done;
}

QtUi::QtUi() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) { initResources(); }

QtUi::~QtUi() = default;

// The view is not owned here, and registering the same window again replaces the earlier view.
void QtUi::registerView(Window& window, ViewBase* view) { views_[&window] = view; }

ViewBase* QtUi::viewOf(const Window& window) const {
    const auto found = views_.find(&window);
    return found == views_.end() ? nullptr : found->second;
}

MsgResult QtUi::message(const std::string& text, MsgType type, MsgButtons buttons) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromUtf8(kMessageTitle));
    // Texts may hold file names or input with angle brackets; as plain text they are shown
    // literally, not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(qs(text));
    switch (type) {
        case MsgType::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgType::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgType::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    // Each set names its escape button, which is what Esc or the close box answers: No for YesNo,
    // Abort for OkAbort, Cancel for YesNoCancel.
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        case MsgButtons::OkAbort:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Abort);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Abort);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Abort:
            return MsgResult::Abort;
        default:
            return MsgResult::Cancel;
    }
}

std::optional<std::string> QtUi::openFileDialog(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<std::string> QtUi::saveFileDialog(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

// The dialog writes the accepted choices into printer_ itself, which printWindow then uses.
bool QtUi::printerDialog() {
    QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtUi::printWindow(Window& window) {
    ViewBase* view = viewOf(window);
    if (!view || !view->widget()) return;
    QWidget* widget = view->widget();
    const bool wasHidden = !widget->isVisible();
    // Hidden again however the print ends, a failed one included.
    struct HideAgain {
        // Null when the window was already visible, so that it stays open after the print.
        QWidget* widget;
        ~HideAgain() {
            if (widget) widget->hide();
        }
    } hideAgain{wasHidden ? widget : nullptr};
    if (wasHidden) {
        widget->show();
        // Lets the pending show, layout and paint events run, so that the widgets have their final
        // places before they are printed.
        QCoreApplication::processEvents();
    }
    std::vector<PagePainter> more;
    // A view that is no PagedView prints its window image alone.
    if (auto* paged = dynamic_cast<PagedView*>(view)) more = paged->extraPages();
    printWidgetImage(view->clientArea(), *printer_, more);
}

void QtUi::saveWindowPdf(Window& window, const std::string& path) {
    ViewBase* view = viewOf(window);
    // The cast of a null view gives null, so an unregistered window ends in the same error as one
    // without document pages.
    auto* paged = dynamic_cast<PagedView*>(view);
    if (paged == nullptr)
        throw AppError(tx("Dieses Fenster kann nicht als PDF gespeichert werden."));
    writePdfPages(path, paged->documentPages());
}

void QtUi::shellOpen(const std::string& url) { QDesktopServices::openUrl(QUrl(qs(url))); }

void QtUi::startNewInstance() {
    // Detached, the new process goes on running when this one ends.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

void QtUi::processEvents() { QCoreApplication::processEvents(); }

// Returns only when the window is closed or hidden. The view is synced before it is shown, so it
// never opens with old values.
void QtUi::showModal(Window& window) {
    ViewBase* view = viewOf(window);
    if (!view || !view->widget()) return;
    view->sync();
    QWidget* widget = view->widget();
    // Both are set before the wait: an error left from an earlier showing must not be thrown now,
    // and runClosing looks at shownModal_ to decide where its error goes.
    view->closeError_ = nullptr;
    view->shownModal_ = true;
    // A QDialog brings its own waiting loop; any other widget gets one here, ended by HideWatcher.
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        dialog->setModal(true);
        dialog->exec();
    } else {
        widget->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        // Declared after loop and so destroyed before it, as it holds a reference to it.
        HideWatcher watcher(widget, loop);
        widget->show();
        widget->raise();
        widget->activateWindow();
        // If showing already led to closing, the Hide event is past and quit had no running loop
        // to end; waiting now would never finish.
        if (widget->isVisible()) loop.exec();
    }
    view->shownModal_ = false;
    // An exception cannot cross the event loop; the closing's error is thrown
    // here instead, as if closing had been called from the opener.
    if (std::exception_ptr error = std::exchange(view->closeError_, nullptr))
        std::rethrow_exception(error);
}

void QtUi::closeWindow(Window& window) {
    // Goes through the widget's close event, just as a click on the close box does.
    if (ViewBase* view = viewOf(window); view && view->widget()) view->widget()->close();
}

void QtUi::windowChanged(Window& window) {
    if (ViewBase* view = viewOf(window)) view->sync();
}

int QtUi::textWidth(const std::string& text, const FontSpec& font) {
    QFont qfont(qs(font.family), font.pointSize, font.bold ? QFont::Bold : QFont::Normal);
    return QFontMetrics(qfont).horizontalAdvance(qs(text));
}

void QtUi::progress(const std::string& text, int percent) {
    // The dialog is made by the first report and kept for the following ones, until progressDone
    // destroys it; the next piece of work starts a new one.
    if (!progress_) {
        // Shown only when the work lasts; no cancel, as a half load is never kept.
        progress_ = std::make_unique<QProgressDialog>(qs(text), QString(), 0, 100,
                                                      QApplication::activeWindow());
        progress_->setObjectName("progress");
        progress_->setWindowTitle(QString::fromUtf8(kMessageTitle));
        // In a modal progress dialog setValue would process events itself, clicks included;
        // non-modal leaves that to the restricted call below.
        progress_->setWindowModality(Qt::NonModal);
        progress_->setMinimumDuration(400);
        // Without these two the dialog would hide and reset at 100 percent, although more reports
        // may follow before progressDone.
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
    }
    progress_->setLabelText(qs(text));
    progress_->setValue(percent);
    // Paint and timers only; clicks wait until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::progressDone() { progress_.reset(); }

namespace {

class CentreWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // A spontaneous Show comes from the window system, as when a minimised window is restored;
        // the user's own placing is kept then. The cast holds because centreWhenShown passes a
        // QWidget as parent.
        if (object == parent() && event->type() == QEvent::Show && !event->spontaneous())
            centreOnMainWindow(static_cast<QWidget*>(object));
        return false;
    }
};

}  // namespace

void setUpFixedWindow(QWidget* window, const char* name, int width, int height) {
    window->setObjectName(name);
    window->setFont(QFont("Tahoma", 8));
    window->setFixedSize(width, height);
    centreWhenShown(window);
}

// The window is the filter's parent, so the filter is deleted with it.
void centreWhenShown(QWidget* window) { window->installEventFilter(new CentreWhenShown(window)); }

void ViewBase::run(const std::function<void()>& handler) {
    // Once an error has been reported, sync still follows, so the widgets also show what a handler
    // changed before it failed.
    runReported(*reportTo_, handler);
    sync();
}

void ViewBase::runClosing(const std::function<void()>& handler) {
    if (!shownModal_) {
        run(handler);
        return;
    }
    // No exception may leave an event handler, so it is kept for showModal to throw. There is no
    // sync here, as the window is going away.
    try {
        handler();
    } catch (...) {
        closeError_ = std::current_exception();
    }
}

void useQtTranslations(Language language) {
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        // The application holds a bare pointer to the translator, so it is removed there before it
        // is deleted.
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (language != Language::German) return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    // Installing does not hand over ownership; the static keeps the translator alive as long as it
    // is in use.
    installed = std::move(translator);
}

}  // namespace tz
