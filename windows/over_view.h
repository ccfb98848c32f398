#pragma once
// The about window on screen: header picture, four section bars, fixed texts and
// three link labels that hand their address to the desktop.
#include <QHash>
#include <QWidget>

#include "platform/qt_view.h"

class QLabel;

namespace tz {

class Tfrm_over;
class Ui;

class OverView : public QWidget, public ViewBase {
public:
    OverView(Tfrm_over& frm, Ui& ui);

    QWidget* widget() override { return this; }
    void sync() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* link(const char* name, const QString& text, QPoint at, void (Tfrm_over::*handler)());

    Tfrm_over& frm_;
    Ui& ui_;
    QHash<QLabel*, void (Tfrm_over::*)()> handlers_;
};

}  // namespace tz
