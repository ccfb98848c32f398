#pragma once
// What the Qt Ui needs of a window's view: its widget, and a way to show the
// logic's state again, and the one way a view runs a handler of the logic.
#include <exception>
#include <functional>

class QWidget;
class QPrinter;

namespace tz {

class QtUi;
class Ui;
class Window;

class ViewBase {
public:
    explicit ViewBase(Ui& ui) : reportTo_(&ui) {}
    virtual ~ViewBase() = default;
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;
    // The top-level widget of the window.
    virtual QWidget* widget() = 0;
    // What printing shows: the window's client area, without scroll bars.
    virtual QWidget* clientArea() { return widget(); }
    // Shows the logic's current state in the widgets.
    virtual void sync() = 0;

protected:
    // An event's handler: any error it raises is reported once (runReported),
    // then the widgets show the logic's state again.
    void run(const std::function<void()>& handler);
    // The handler of the window's closing. While Ui::showModal waits for this
    // window, its error goes on to the caller of showModal, as the window is
    // gone by then; otherwise it is reported as run() does.
    void runClosing(const std::function<void()>& handler);

private:
    friend class QtUi;
    Ui* reportTo_;
    bool shownModal_ = false;
    std::exception_ptr closeError_;
};

// Where a view made after start-up makes itself known, so the desktop can show
// its window (QtUi keeps them).
class ViewRegistry {
public:
    virtual ~ViewRegistry() = default;
    // The view that shows window; kept until the program ends.
    virtual void registerView(Window& window, ViewBase* view) = 0;
};

// The frame every fixed-size secondary window shares: its control name, Tahoma 8,
// the fixed client size, and a place centred on the main window each time the
// program shows it (not when the desktop restores it).
void setUpFixedWindow(QWidget* window, const char* name, int width, int height);
// The place alone: centred on the main window each time the program shows window.
void centreWhenShown(QWidget* window);

// Prints the widget's client-area image on one page of printer, at the top left,
// at the same physical size as on screen.
void printWidgetImage(QWidget* widget, QPrinter& printer);

}  // namespace tz
