/*
 * Creates and adjusts the small controls that views are built from, and places windows. Each make
 * function hands its control to the given parent, which deletes it, and gives it an object name by
 * which it can be found; centreOnMainWindow finds the main window by such a name.
 */
#include "platform/qt_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <limits>

namespace tz {

void paintWhite(QWidget* widget) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, Qt::white);
    widget->setPalette(pal);
    // A child widget normally lets its parent's background show through; the new colour appears
    // only with this.
    widget->setAutoFillBackground(true);
}

void centreOnMainWindow(QWidget* window) {
    QRect area;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != window && top->objectName() == QLatin1String(kMainWindowName)) {
            area = top->frameGeometry();
            break;
        }
    }
    // Still null when no other window bears the main window's name.
    if (area.isNull()) {
        const QScreen* screen = window->screen();
        if (screen == nullptr) return;
        area = screen->availableGeometry();
    }
    // The frame includes the title bar, and move places the frame's corner. A 300 by 200 frame
    // over an 800 by 600 one at (100, 100) goes to (350, 300).
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(at);
    l->adjustSize();
    return l;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, QRect geometry) {
    auto* e = unlimitLength(new QLineEdit(parent));
    e->setObjectName(name);
    e->setGeometry(geometry);
    return e;
}

QLineEdit* unlimitLength(QLineEdit* edit) {
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

void unlimitLength(QComboBox* combo) {
    // A box that is not editable has no line edit and is left alone.
    if (QLineEdit* line = combo->lineEdit()) unlimitLength(line);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& title, QRect geometry) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

}  // namespace tz
