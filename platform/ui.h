#pragma once
// The seam between the window logic and the desktop: modal questions, dialogs,
// printing, shell, restart, pending events, modal windows.
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace tz {

enum class MsgType { Information, Warning, Error };
enum class MsgButtons { Ok, YesNo, OkAbort, YesNoCancel };
enum class MsgResult { Ok, Yes, No, Abort, Cancel };

struct FileDialogRequest {
    std::string filter;      // "Name (*.ext)|*.ext"
    std::string defaultExt;  // without dot; appended when the user typed none
    std::string initialDir;
    std::string fileName;
};

struct FontSpec {
    std::string family = "Tahoma";
    int pointSize = 8;
    bool bold = false;
};

// Logic side of a window. Views register for it; the Ui finds them by address.
class Window {
public:
    explicit Window(std::string name) : name_(std::move(name)) {}
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// The seam between the window logic and the desktop, one interface per job, so
// a caller can ask for the one job it needs. Ui is all of them, the desktop the
// program runs on.

// Questions the user answers, files the user picks, addresses the desktop opens.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(const std::string& text, MsgType type, MsgButtons buttons) = 0;
    virtual std::optional<std::string> openFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFileDialog(const FileDialogRequest& request) = 0;
    virtual void shellOpen(const std::string& url) = 0;
};

// Paper and PDF.
class Printing {
public:
    virtual ~Printing() = default;
    // True when the user chose a printer; it is kept for printWindow.
    virtual bool printerDialog() = 0;
    // The window's client-area image on one page, top left, same physical size.
    // A hidden window is shown, painted, printed and hidden again.
    virtual void printWindow(Window& window) = 0;
    // The window's sheet as an A4 PDF with selectable text, its chart on the
    // next page, written atomically to path. Throws when it cannot be written.
    virtual void saveWindowPdf(Window& window, const std::string& path);
};

// How wide a text is drawn, for the logic that lays out by pixels.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual int textWidth(const std::string& text, const FontSpec& font) = 0;
};

// The windows and the event loop: modal windows, repaints, pending events,
// progress of long loads, a new copy of the program.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void startNewInstance() = 0;
    virtual void processEvents() = 0;
    virtual void showModal(Window& window) = 0;
    virtual void closeWindow(Window& window) = 0;
    // Logic state changed outside the window's own event: views show it again.
    virtual void windowChanged(Window& window) = 0;
    // A long load reports how far it is (0..100) and lets pending events through;
    // progressDone() ends the display. Windows without a progress display ignore it.
    virtual void progress(const std::string& text, int percent) {
        (void)text;
        (void)percent;
    }
    virtual void progressDone() {}
};

class Ui : public Dialogs, public Printing, public TextMetrics, public WindowHost {};

// Runs step and shows any error it raises as the application's error report,
// so one failing event, or one failing start-up step, never ends the program.
// The one way a failure reaches the user: logic throws an AppError with the
// full German text; a handler that must add a prefix catches, decides and
// rethrows. Views catch only here, once per event (ViewBase::run); errorText
// maps out-of-memory and foreign errors. The one exception is a database that
// does not load: the window answers it with its fixed "Ladefehler" and carries
// on (its caller too), so those handlers report it where the load fails.
void runReported(Dialogs& ui, const std::function<void()>& step);

// Shows error as the application's error report, in the error's own words
// (errorText); what runReported shows, for handlers that catch and go on.
void reportError(Dialogs& ui, const std::exception& error);

}  // namespace tz
