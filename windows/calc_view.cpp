/*
 * Puts the details window on screen with Qt and ties it to its logic object: a tab with the
 * scrollable sheet and a tab with the chart. Clicks, Ctrl+P and wheel notches go through run to
 * the logic's handlers, and sync carries the logic's state back to the widgets. The scroll
 * position belongs to the logic; syncScroll writes it to the scroll bar, and the bar's own moves
 * are written back unless syncing_ is set. The logic object is held by reference and must outlive
 * the view.
 */
#include "windows/calc_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"
#include "platform/text.h"
#include "windows/calc.h"
#include "windows/chart_view.h"
#include "windows/sheet_paper_view.h"
#include "windows/sheet_view.h"

namespace tz {

namespace {
constexpr int kSheetWidth = 792;
// Qt counts a wheel's angle in eighths of a degree, so a usual notch of 15 degrees is 120.
constexpr int kNotch = 120;  // angle delta of one wheel notch
}  // namespace

CalcView::CalcView(Tfrm_calc& frm, Ui& ui)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      ViewBase(ui),
      frm_(frm),
      ui_(ui) {
    initResources();
    setObjectName("frm_calc");
    setFont(QFont("Tahoma", 8));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(frm.Width, frm.Height);
    centreWhenShown(this);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("frm_calc_scroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidgetResizable(false);
    scroll_->setPalette(pal);
    scroll_->viewport()->setPalette(pal);
    scroll_->viewport()->setAutoFillBackground(true);
    // The sheet keeps its page; the chart has one of its own beside it.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->setDocumentMode(true);
    tabs_->addTab(scroll_, qs(tx("Blatt")));
    // A long mix has more bars than the window is tall.
    chartScroll_ = new QScrollArea(tabs_);
    chartScroll_->setObjectName("chart_scroll");
    chartScroll_->setFrameShape(QFrame::NoFrame);
    chartScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chartScroll_->setWidgetResizable(true);
    chartScroll_->viewport()->setPalette(pal);
    chartScroll_->viewport()->setAutoFillBackground(true);
    // The widget keeps a reference to frm.chart, so a chart rebuilt by Fill needs only sync to
    // appear, not a new widget.
    chart_ = new ChartWidget(frm.chart, chartScroll_);
    chartScroll_->setWidget(chart_);
    tabs_->addTab(chartScroll_, qs(tx("Diagramm")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);

    // Made before the first event filter is installed, because eventFilter asks sheet_ for a
    // label. It has no parent here; setWidget hands it to the scroll area, which then owns it.
    sheet_ = new SheetWidget(frm, nullptr);
    scroll_->setWidget(sheet_);
    scroll_->viewport()->installEventFilter(this);

    QLabel* print = sheet_->label("lbl_drucken");
    print->setCursor(Qt::PointingHandCursor);
    print->installEventFilter(this);
    // Ctrl+P prints as a click on "Drucken" does.
    auto* printKey = new QShortcut(QKeySequence::Print, this);
    printKey->setObjectName("DruckenTaste");
    connect(printKey, &QShortcut::activated, this, [this] { run(&Tfrm_calc::lbl_druckenClick); });
    pdf_ = new QLabel(QString::fromStdString(frm.lbl_pdf.caption), sheet_);
    pdf_->setObjectName("lbl_pdf");
    pdf_->setFont(print->font());
    pdf_->setPalette(print->palette());
    pdf_->setCursor(Qt::PointingHandCursor);
    pdf_->installEventFilter(this);

    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (syncing_) return;
        frm_.setScrollPosition(value);
    });
    sync();
}

// Handlers are member pointers so that clicks, keys and wheel steps all pass through the one
// runReported call.
void CalcView::run(void (Tfrm_calc::*handler)()) {
    runReported(ui_, [this, handler] { (frm_.*handler)(); });
}

// The sheet gets its new height before syncScroll, so the scroll bar's range can follow the new
// content before the position is set.
void CalcView::sync() {
    setWindowTitle(QString::fromStdString(frm_.Caption));
    sheet_->sync();
    sheet_->resize(kSheetWidth, frm_.contentHeight());
    syncPdfLink();
    chart_->sync();
    syncScroll();
}

void CalcView::syncPdfLink() {
    // Its right edge stays under the right edge of "Drucken", whatever the font.
    const QRect print = sheet_->label("lbl_drucken")->geometry();
    const QSize hint = pdf_->sizeHint();
    // QRect::right() is left + width - 1, hence the + 1: a label at 700 that is 50 wide ends at
    // 750. Until the print label has a valid rectangle, the logic's own figures for the link serve
    // instead.
    const int right = print.isValid() ? print.right() + 1 : frm_.lbl_pdf.left + frm_.lbl_pdf.width;
    pdf_->setGeometry(right - hint.width(), frm_.lbl_pdf.top, hint.width(), hint.height());
}

// The painter reads frm_.chart only when it runs, so it draws the chart as it is at that moment
// and must not outlive the view.
std::vector<PagePainter> CalcView::extraPages() {
    return {[this](QPainter& painter, const QRectF& page) {
        paintMixChartPage(painter, page, frm_.chart);
    }};
}

std::vector<PagePainter> CalcView::documentPages() {
    // The links are for the screen: the paper pages leave them out.
    std::vector<PagePainter> pages = sheetPaperPages(*sheet_, frm_);
    for (PagePainter& page : mixChartPages(frm_.chart)) pages.push_back(std::move(page));
    return pages;
}

// The viewport's height goes to the logic first, since scrollMax depends on it; the position is
// then clamped anew, as a taller window leaves less to scroll.
void CalcView::syncScroll() {
    frm_.ClientHeight = scroll_->viewport()->height();
    frm_.setScrollPosition(frm_.VertScrollPosition);
    // QScrollBar cuts a value to its current range and signals the change. Without the flag that
    // cut value would come back and overwrite the logic's position.
    syncing_ = true;
    scroll_->verticalScrollBar()->setValue(frm_.VertScrollPosition);
    syncing_ = false;
}

bool CalcView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        // One handler call per notch; fine-grained wheels add up to notches.
        wheelRest_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
        for (; wheelRest_ <= -kNotch; wheelRest_ += kNotch) run(&Tfrm_calc::FormMouseWheelDown);
        for (; wheelRest_ >= kNotch; wheelRest_ -= kNotch) run(&Tfrm_calc::FormMouseWheelUp);
        syncScroll();
        // Taken as handled, or the scroll area would scroll a second time by its own step.
        return true;
    }
    if (watched == sheet_->label("lbl_drucken")) {
        if (event->type() == QEvent::Enter) {
            run(&Tfrm_calc::lbl_druckenMouseEnter);
            if (frm_.lbl_druckenHandCursor)
                sheet_->label("lbl_drucken")->setCursor(Qt::PointingHandCursor);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            run(&Tfrm_calc::lbl_druckenClick);
            return true;
        }
    }
    if (watched == pdf_ && event->type() == QEvent::MouseButtonRelease) {
        run(&Tfrm_calc::lbl_pdfClick);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CalcView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as on restoring a minimized
    // window; only a show by the program runs FormShow.
    if (event->spontaneous()) return;
    run(&Tfrm_calc::FormShow);
    // FormShow has just changed the title label in the logic, so the sheet is brought up to date
    // after it.
    sheet_->sync();
    syncPdfLink();
    syncScroll();
}

void CalcView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncScroll();
}

QWidget* CalcView::clientArea() { return scroll_->viewport(); }

}  // namespace tz
