#pragma once
// The details window on screen: the sheet in a vertical scroll area, the wheel
// and the scroll bar kept in step with the logic's scroll position.
#include <QWidget>

#include "platform/qt_view.h"

class QScrollArea;

namespace tz {

class SheetWidget;
class Tfrm_calc;
class Ui;

class CalcView : public QWidget, public ViewBase {
public:
    CalcView(Tfrm_calc& frm, Ui& ui);

    QWidget* widget() override { return this; }
    QWidget* clientArea() override;
    void sync() override;

    SheetWidget* sheet() const { return sheet_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The logic's position to the scroll bar.
    void syncScroll();
    void run(void (Tfrm_calc::*handler)());

    Tfrm_calc& frm_;
    Ui& ui_;
    QScrollArea* scroll_ = nullptr;
    SheetWidget* sheet_ = nullptr;
    bool syncing_ = false;
    int wheelRest_ = 0;
};

}  // namespace tz
