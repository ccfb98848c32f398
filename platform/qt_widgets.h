#pragma once
// Small pieces every window's view builds its controls from.
#include <string>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include "platform/controls.h"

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

// White window background, filled by the widget itself.
void paintWhite(QWidget* widget);

// A label as wide as its text, its top left corner at `at`.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint at);
QLineEdit* makeEdit(QWidget* parent, const char* name, QRect geometry);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect geometry);
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& title, QRect geometry);

}  // namespace tz
