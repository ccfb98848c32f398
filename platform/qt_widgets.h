#pragma once
// Small pieces every window's view builds its controls from.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <string>

#include "platform/controls.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tz {

// A dialog-like window of fixed size: title bar, system menu and close box only.
inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline QColor qcolor(Rgb c) { return QColor((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff); }

// The main window's object name; secondary windows are placed over it.
inline constexpr const char* kMainWindowName = "frm_main";

// Moves window so that it is centred on the main window, whichever window is
// active (none is, after a menu click without a window manager); without a
// main window, on the screen.
void centreOnMainWindow(QWidget* window);

// White window background, filled by the widget itself.
void paintWhite(QWidget* widget);

// A label as wide as its text, its top left corner at `at`.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint at);
// An input that takes a text of any length: Qt's default limit of 32,767
// characters would cut a long text silently and write the cut text back.
QLineEdit* makeEdit(QWidget* parent, const char* name, QRect geometry);
QLineEdit* unlimitLength(QLineEdit* edit);
// The same for an editable drop-down box's line edit.
void unlimitLength(QComboBox* combo);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect geometry);
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& title, QRect geometry);

}  // namespace tz
