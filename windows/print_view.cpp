/*
 * Shows the print sheet as a fixed-size white window and supplies its pages for printing. sync()
 * copies the height that Fill works out, so it has to run after Fill for the window to fit the
 * content.
 */
#include "windows/print_view.h"

#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"
#include "windows/chart_view.h"
#include "windows/print.h"
#include "windows/sheet_view.h"

namespace tz {

PrintView::PrintView(Tfrm_print& frm, Ui& ui)
    : QWidget(nullptr, Qt::Window), ViewBase(ui), frm_(frm) {
    initResources();
    setObjectName("frm_print");
    setFont(QFont("Tahoma", 8));
    paintWhite(this);
    centreWhenShown(this);
    sheet_ = new SheetWidget(frm, this);
    sync();
}

void PrintView::sync() {
    setWindowTitle(QString::fromStdString(frm_.Caption));
    sheet_->sync();
    // The window's height is taken as its drawing area, so the footer is never cut.
    setFixedSize(frm_.ClientWidth, frm_.Height);
    sheet_->setGeometry(0, 0, frm_.ClientWidth, frm_.Height);
}

// The painter reads the chart through this view when it runs, so the view must still exist then.
std::vector<PagePainter> PrintView::extraPages() {
    return {[this](QPainter& painter, const QRectF& page) {
        paintMixChartPage(painter, page, frm_.chart);
    }};
}

std::vector<PagePainter> PrintView::documentPages() {
    std::vector<PagePainter> pages{widgetPage(sheet_)};
    for (PagePainter& page : extraPages()) pages.push_back(std::move(page));
    return pages;
}

}  // namespace tz
