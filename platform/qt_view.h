#pragma once
// What the Qt Ui needs of a window's view: its widget, and a way to show the
// logic's state again.
class QWidget;
class QPrinter;

namespace tz {

class ViewBase {
public:
    virtual ~ViewBase() = default;
    // The top-level widget of the window.
    virtual QWidget* widget() = 0;
    // What printing shows: the window's client area, without scroll bars.
    virtual QWidget* clientArea() { return widget(); }
    // Shows the logic's current state in the widgets.
    virtual void sync() = 0;
};

// Prints the widget's client-area image on one page of printer, at the top left,
// at the same physical size as on screen.
void printWidgetImage(QWidget* widget, QPrinter& printer);

}  // namespace tz
