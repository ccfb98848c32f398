#pragma once
// The details window on screen: the sheet in a vertical scroll area, the wheel
// and the scroll bar kept in step with the logic's scroll position.
#include <QWidget>

#include "platform/qt_print.h"
#include "platform/qt_view.h"

class QLabel;
class QScrollArea;
class QTabWidget;

namespace tz {

class ChartWidget;
class SheetWidget;
class Tfrm_calc;
class Ui;

class CalcView : public QWidget, public ViewBase, public PagedView {
public:
    CalcView(Tfrm_calc& frm, Ui& ui);

    QWidget* widget() override { return this; }
    QWidget* clientArea() override;
    void sync() override;
    // The chart after the sheet's image in a print.
    std::vector<PagePainter> extraPages() override;
    // The sheet as vectors, without its links, on as many pages as it needs,
    // then the chart on its own pages.
    std::vector<PagePainter> documentPages() override;

    SheetWidget* sheet() const { return sheet_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QTabWidget* tabs() const { return tabs_; }
    ChartWidget* chart() const { return chart_; }
    QScrollArea* chartScrollArea() const { return chartScroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The logic's position to the scroll bar.
    void syncScroll();
    void syncPdfLink();
    void run(void (Tfrm_calc::*handler)());

    Tfrm_calc& frm_;
    Ui& ui_;
    QTabWidget* tabs_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QScrollArea* chartScroll_ = nullptr;
    ChartWidget* chart_ = nullptr;
    QLabel* pdf_ = nullptr;
    SheetWidget* sheet_ = nullptr;
    bool syncing_ = false;
    int wheelRest_ = 0;
};

}  // namespace tz
