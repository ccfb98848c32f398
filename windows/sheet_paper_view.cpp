/*
 * Turns the sheet into page painters for A4 paper. The list, eggs, remarks and footer become a
 * sequence of pieces, each with a gap, a height and a function that paints it at a given top;
 * layOutPieces spreads them over pages, and one painter per page draws the result. Sizes stay in
 * sheet pixels until a painter runs and scales them to device dots. The painters hold pointers to
 * the widget and its children, so the widget has to live until the last page is painted.
 */
#include "windows/sheet_paper_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/qt_widgets.h"
#include "windows/sheet.h"
#include "windows/sheet_view.h"

namespace tz {

namespace {

constexpr qreal kPaperMargin = 6;  // millimetres round the sheet

// The list's rows as pieces: the title row first, kept with the first row and
// repeated above any row that opens a page.
void addListPieces(std::vector<PaperPiece>& pieces, SheetWidget& widget, const Sheet& sheet) {
    QTableWidget* list = widget.list();
    QHeaderView* header = list->horizontalHeader();
    const qreal left = sheet.ListView1.left;
    const qreal headHeight = header->height();
    // Paints the live header itself. QWidget::render takes whole pixels, so the top is cut to an
    // integer.
    auto paintHead = [header, left](QPainter& painter, qreal top) {
        header->render(&painter, QPoint(static_cast<int>(left), static_cast<int>(top)), QRegion(),
                       QWidget::DrawChildren);
    };
    PaperPiece head{0, headHeight, paintHead};
    // An empty list has no row to stay with, and the flag would then tie the titles to the eggs
    // line.
    head.keepWithNext = !sheet.ListView1.rows.empty();
    pieces.push_back(head);

    QStyleOptionViewItem option;
    option.initFrom(list);
    const int gridRgb = list->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, list);
    const QColor grid = QColor::fromRgba(static_cast<QRgb>(gridRgb));
    // The text's distance from the cell's edges, as the table keeps it.
    const qreal margin =
        list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QFont font = list->font();
    const qreal minHeight = list->verticalHeader()->defaultSectionSize();
    const qreal lineHeight = QFontMetricsF(font).height();
    // Centres one line of text in the normal row height, with at least a pixel above and below: a
    // 13-pixel line in a 17-pixel row gets 2 on each side, but in a 14-pixel row 1 instead of 0.5,
    // which makes that row 15 high.
    const qreal pad = std::max<qreal>(1, (minHeight - lineHeight) / 2);
    const std::array<int, 4> widths = sheet.ListView1.columnWidths;

    for (std::size_t r = 0; r < sheet.ListView1.rows.size(); ++r) {
        const CalculationRow& row = sheet.ListView1.rows[r];
        const std::string* texts[] = {&row.number, &row.amount, &row.description, &row.supplier};
        std::vector<WrappedText> cells;
        qreal height = minHeight;
        std::vector<qreal> breaks;
        for (std::size_t c = 0; c < 4; ++c) {
            cells.emplace_back(qs(*texts[c]), font, widths[c] - 2 * margin);
            // The tallest cell sets the row: two lines of 13 with a pad of 2 need 30 pixels.
            height = std::max(height, cells.back().height() + 2 * pad);
            for (const qreal at : cells.back().lineBreaks()) breaks.push_back(pad + at);
        }
        // The cells added their breaks one after another, so the joined list is out of order until
        // sorted; equal heights from two cells stay in twice.
        std::sort(breaks.begin(), breaks.end());
        const QColor background = qcolor(Sheet::ListView1CustomDrawItem(static_cast<int>(r)));
        // Captured by value, because the function runs after this loop's variables are gone.
        PaperPiece piece{0, height, [=](QPainter& painter, qreal top) {
                             painter.save();
                             painter.setFont(font);
                             qreal x = left;
                             for (std::size_t c = 0; c < 4; ++c) {
                                 const QRectF cell(x, top, widths[c], height);
                                 painter.fillRect(cell, background);
                                 painter.setPen(grid);
                                 // Half a pixel inside the edge puts a one-pixel line wholly
                                 // within the cell. Only the right and bottom lines are drawn, so
                                 // neighbouring cells don't double them.
                                 painter.drawLine(QPointF(cell.right() - 0.5, top),
                                                  QPointF(cell.right() - 0.5, cell.bottom()));
                                 painter.drawLine(QPointF(x, cell.bottom() - 0.5),
                                                  QPointF(cell.right(), cell.bottom() - 0.5));
                                 painter.setPen(Qt::black);
                                 cells[c].draw(painter, QPointF(x + margin, top + pad));
                                 x += widths[c];
                             }
                             painter.restore();
                         }};
        piece.headHeight = headHeight;
        piece.paintHead = paintHead;
        piece.breaks = std::move(breaks);
        pieces.push_back(piece);
    }
}

// A label of the sheet drawn at another top.
std::function<void(QPainter&, qreal)> labelAt(QLabel* label) {
    return [label](QPainter& painter, qreal top) {
        label->render(&painter, QPoint(label->x(), static_cast<int>(top)), QRegion(),
                      QWidget::DrawChildren);
    };
}

// Eggs, the remarks with every line wrapped in the memo's frame, the footer.
void addTailPieces(std::vector<PaperPiece>& pieces, SheetWidget& widget, const Sheet& sheet) {
    QLabel* eggs = widget.label("lbl_eier_txt");
    QLabel* eggCount = widget.label("lbl_eier");
    // The gap is taken from the sheet, 10 after Fill, but applied wherever the wrapped list ends
    // on paper. One piece paints both labels, so the count stays beside its text.
    pieces.push_back({static_cast<qreal>(sheet.lbl_eier_txt.top -
                                         (sheet.ListView1.top + sheet.ListView1.height)),
                      static_cast<qreal>(eggs->height()),
                      [eggs, eggCount](QPainter& painter, qreal top) {
                          labelAt(eggs)(painter, top);
                          labelAt(eggCount)(painter, top);
                      }});
    QLabel* remarks = widget.label("lbl_bemerkungen");
    PaperPiece heading{
        static_cast<qreal>(sheet.lbl_bemerkungen.top - (sheet.lbl_eier_txt.top + eggs->height())),
        static_cast<qreal>(remarks->height()), labelAt(remarks)};
    // Keeps the heading from standing alone at the foot of a page.
    heading.keepWithNext = true;
    pieces.push_back(heading);

    // The memo's frame goes round its lines; a page break leaves it open there.
    const SheetMemo& memo = sheet.memo_bemerkungen;
    const QPlainTextEdit* memoWidget = widget.memo();
    const QFont font = memoWidget->font();
    const QColor light = memoWidget->palette().color(QPalette::Light);
    const QColor dark = memoWidget->palette().color(QPalette::Dark);
    constexpr qreal inset = 4, edge = 5;
    const qreal left = memo.left, right = memo.left + memo.width;
    // One empty line stands in for no remarks, so that the frame is still drawn; it is first and
    // last at once and gets all four sides.
    const std::vector<std::string> lines =
        memo.lines.empty() ? std::vector<std::string>{std::string()} : memo.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool first = i == 0, last = i + 1 == lines.size();
        const WrappedText text(qs(lines[i]), font, memo.width - 2 * inset);
        // The 5 pixels above the first line and below the last make up the 10 that Fill adds to
        // the memo's height. Lines between get none, so the frame's sides join up.
        const qreal above = first ? edge : 0, below = last ? edge : 0;
        const qreal height = above + text.height() + below;
        const qreal gap = first ? memo.top - (sheet.lbl_bemerkungen.top + remarks->height()) : 0;
        PaperPiece line{
            static_cast<qreal>(gap), height, [=](QPainter& painter, qreal top) {
                painter.save();
                painter.setPen(light);
                painter.drawLine(QPointF(left + 0.5, top), QPointF(left + 0.5, top + height));
                if (first) painter.drawLine(QPointF(left, top + 0.5), QPointF(right, top + 0.5));
                painter.setPen(dark);
                painter.drawLine(QPointF(right - 0.5, top), QPointF(right - 0.5, top + height));
                if (last)
                    painter.drawLine(QPointF(left, top + height - 0.5),
                                     QPointF(right, top + height - 0.5));
                painter.setPen(Qt::black);
                painter.setFont(font);
                text.draw(painter, QPointF(left + inset, top + above));
                painter.restore();
            }};
        for (const qreal at : text.lineBreaks()) line.breaks.push_back(above + at);
        pieces.push_back(line);
    }
    QLabel* footer = widget.label("lbl_rechte");
    // Measured from the memo's bottom on the sheet, so the footer keeps its 20 pixels however far
    // the wrapped remarks have grown.
    pieces.push_back({static_cast<qreal>(sheet.lbl_rechte.top - (memo.top + memo.height)),
                      static_cast<qreal>(footer->height()), labelAt(footer)});
}

}  // namespace

std::vector<PagePainter> sheetPaperPages(SheetWidget& widget, const Sheet& sheet) {
    // As the window on screen, shrunk only as far as the paper's width needs.
    const qreal sheetWidth = widget.width();
    // At 96 dpi a pixel is 0.2646 mm. With 198 mm between the margins, a sheet 700 pixels wide
    // keeps that size, while one of 792 is shrunk to 0.25 mm a pixel, which makes the page 285 /
    // 0.25 = 1140 sheet pixels high.
    const qreal mmPerPixel =
        std::min(25.4 / widget.logicalDpiX(), (kA4Width - 2 * kPaperMargin) / sheetWidth);
    const qreal pageHeight = (kA4Height - 2 * kPaperMargin) / mmPerPixel;

    std::vector<PaperPiece> pieces;
    addListPieces(pieces, widget, sheet);
    addTailPieces(pieces, widget, sheet);
    // Content starts at the list's top on the first page, below the head, and at 0 on further
    // pages.
    const std::vector<PaperPage> pages = layOutPieces(pieces, sheet.ListView1.top, 0, pageHeight);

    // The head as on screen: everything above the list and the nutrient column
    // beside it. The rules run down each page as far as it is filled.
    const int gaugesBottom = sheet.pbar_h2o.top + sheet.pbar_h2o.height;
    // The area left of line2 and below the list's top stays out, or the screen's list and labels
    // would show under the pieces.
    const QRegion head =
        QRegion(0, 0, widget.width(), sheet.ListView1.top) +
        QRegion(sheet.line2.left, 0, widget.width() - sheet.line2.left, gaugesBottom);
    const Rule rules[] = {sheet.line1, sheet.line2};
    const QColor ruleColour = widget.palette().color(QPalette::WindowText);
    SheetWidget* sheetWidget = &widget;
    std::vector<PagePainter> painters;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PaperPage content = pages[p];
        const bool first = p == 0;
        painters.push_back([=](QPainter& painter, const QRectF& page) {
            const qreal dotsPerMm = painter.device()->logicalDpiX() / 25.4;
            painter.save();
            // Moves before scaling: the page corner and the margin are already in device dots, and
            // scaling first would multiply them again. At 300 dpi and 0.25 mm a pixel, one sheet
            // pixel then covers about 2.95 dots.
            painter.translate(page.topLeft() + QPointF(kPaperMargin, kPaperMargin) * dotsPerMm);
            painter.scale(dotsPerMm * mmPerPixel, dotsPerMm * mmPerPixel);
            if (first) sheetWidget->render(&painter, QPoint(0, 0), head, QWidget::DrawChildren);
            for (const Rule& rule : rules) {
                // On the first page the rules keep their own tops and reach at least to the last
                // gauge, even when the content is shorter; on later pages they start at the top
                // margin.
                const qreal top = first ? rule.top : 0;
                const qreal bottom =
                    first ? std::max<qreal>(content.bottom, gaugesBottom) : content.bottom;
                painter.fillRect(QRectF(rule.left, top, rule.width, bottom - top), ruleColour);
            }
            for (const PlacedPiece& piece : content.pieces) paintPlaced(painter, piece);
            painter.restore();
        });
    }
    return painters;
}

}  // namespace tz
