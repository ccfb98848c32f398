/*
 * Turns a MixChart into drawing, page painters, row rectangles and plain text. chartPieces is the
 * centre: it cuts the chart into pieces with a gap, a height and a paint function, and painting,
 * measuring and paging all walk that same list, so their positions agree. On screen paintMixChart
 * stacks the pieces in one column; for documents mixChartPages lets layOutPieces spread them over
 * A4 pages. ChartWidget shows the chart it refers to and must be told through sync when that chart
 * has changed.
 */
#include "windows/chart_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt_widgets.h"
#include "platform/text.h"
#include "windows/chart.h"

namespace tz {

QFont chartFont(int pixels, bool bold) {
    // Pixel sizes scale with the painter, so paper and screen agree.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

namespace {

constexpr int kChartRowHeight = 18;
const QColor kShareColour(70, 110, 160);
const QColor kNutrientColour(150, 150, 150);
const QColor kReachedColour(164, 9, 9);

void drawChartText(QPainter& painter, const ChartText& text) {
    painter.setPen(Qt::black);
    painter.setFont(text.font);
    painter.drawText(text.box, text.alignment, text.text);
}

ChartText sharesHeading(qreal left, qreal top, qreal width) {
    return {qs(tx("Anteile am Mix")), chartFont(13, true), QRectF(left, top, width, 20),
            Qt::AlignLeft | Qt::AlignVCenter};
}

ChartText noSharesNote(qreal left, qreal top, qreal width) {
    return {qs(tx("Keine Zutaten mit Menge")), chartFont(11),
            QRectF(left, top, width, kChartRowHeight), Qt::AlignLeft | Qt::AlignVCenter};
}

ChartText nutrientsHeading(qreal left, qreal top, qreal width) {
    return {qs(tx("Nährwerte und Hinweisgrenzen")), chartFont(13, true),
            QRectF(left, top, width, 20), Qt::AlignLeft | Qt::AlignVCenter};
}

// The texts of the four nutrient rows from top, then the scale's ends below
// them; the bars are drawn apart.
std::vector<ChartText> nutrientTexts(qreal left, qreal top, qreal width,
                                     const std::array<NutrientBar, kNutrientCount>& nutrients) {
    // The order is a contract with paintNutrients, which picks by index: the name at 2 * i, the
    // figures at 2 * i + 1, and the two scale ends last.
    std::vector<ChartText> texts;
    const QFont font = chartFont(11);
    const qreal scaleLeft = left + kChartNutrientLabelWidth + 8;
    // With a width of 720 the scale gets 720 - 140 - 8 - 150 = 422. paintNutrients works out the
    // same left edge and width for the bars, so both places must change together.
    const qreal scaleWidth = width - kChartNutrientLabelWidth - 8 - kChartNutrientValueWidth;
    qreal y = top;
    for (const NutrientBar& bar : nutrients) {
        texts.push_back({qs(bar.name), font, QRectF(left, y, kChartNutrientLabelWidth, 24),
                         Qt::AlignLeft | Qt::AlignVCenter});
        QString value = QString::number(bar.value) + QStringLiteral(" %");
        // A threshold that is not a whole number leaves bar.threshold empty; the figures then show
        // the value alone.
        if (bar.threshold)
            value += qs(tx(" (Grenze ")) + qs(bar.thresholdText) + QStringLiteral(" %)");
        texts.push_back({value, font,
                         QRectF(scaleLeft + scaleWidth + 8, y, kChartNutrientValueWidth, 24),
                         Qt::AlignLeft | Qt::AlignVCenter});
        // A row is 24 high with 8 below it; paintNutrients steps by the same 32.
        y += 32;
    }
    // Both ends share one box as wide as the scale, one aligned left and the other right, so they
    // sit under the scale's two edges.
    texts.push_back({QStringLiteral("0 %"), font, QRectF(scaleLeft, y, scaleWidth, 16),
                     Qt::AlignLeft | Qt::AlignVCenter});
    texts.push_back({QStringLiteral("100 %"), font, QRectF(scaleLeft, y, scaleWidth, 16),
                     Qt::AlignRight | Qt::AlignVCenter});
    return texts;
}

// The four nutrient rows, each its name, bar and figures, then the scale's ends.
void paintNutrients(QPainter& painter, qreal left, qreal top, qreal width,
                    const std::array<NutrientBar, kNutrientCount>& nutrients) {
    const std::vector<ChartText> texts = nutrientTexts(left, top, width, nutrients);
    const auto draw = [&](const ChartText& text) { drawChartText(painter, text); };
    const qreal scaleLeft = left + kChartNutrientLabelWidth + 8;
    const qreal scaleWidth = width - kChartNutrientLabelWidth - 8 - kChartNutrientValueWidth;
    // Maps a percentage to an x on the scale. Values are unclamped in the chart, so 130 is drawn
    // at the right edge like 100, and a negative value gives an empty bar; the figures beside the
    // bar still show the real number.
    const auto xOf = [&](double percent) {
        return scaleLeft + scaleWidth * std::clamp(percent, 0.0, 100.0) / 100.0;
    };
    qreal y = top;
    for (std::size_t i = 0; i < nutrients.size(); ++i) {
        const NutrientBar& bar = nutrients[i];
        draw(texts[2 * i]);
        painter.setPen(QColor(120, 120, 120));
        painter.drawRect(QRectF(scaleLeft, y + 4, scaleWidth, 16));
        // The fill is 14 high inside a frame of 16, one pixel in from its top and bottom, and is
        // drawn after the frame.
        painter.fillRect(
            QRectF(scaleLeft, y + 5, xOf(static_cast<double>(bar.value)) - scaleLeft, 14),
            bar.reached ? kReachedColour : kNutrientColour);
        // Drawn after the fill so that the mark stays visible on a bar that reaches past it. It
        // spans the row's full 24, and a threshold above 100 lands on the right edge.
        if (bar.threshold) {
            const qreal x = xOf(*bar.threshold);
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(QPointF(x, y), QPointF(x, y + 24));
        }
        draw(texts[2 * i + 1]);
        y += 32;
    }
    // What is left after two texts per nutrient are the scale's ends.
    for (std::size_t i = 2 * nutrients.size(); i < texts.size(); ++i) draw(texts[i]);
}

}  // namespace

namespace {

constexpr qreal kChartMargin = 20;
constexpr qreal kChartLabelWidth = 240;

// The chart as pieces that a page never splits: title, share heading, one
// piece per share, and the nutrient part whole.
std::vector<PaperPiece> chartPieces(const MixChart& chart, qreal left, qreal width) {
    // The paint functions capture by value, since mixChartPages returns them inside painters that
    // run after this function has ended. Each gets its y on painting, so a piece can be placed at
    // whatever height the caller chooses.
    std::vector<PaperPiece> pieces;
    const QString title = qs(chart.title);
    pieces.push_back({0, 24, [=](QPainter& painter, qreal y) {
                          painter.setPen(Qt::black);
                          painter.setFont(chartFont(16, true));
                          painter.drawText(QRectF(left, y, width, 24),
                                           Qt::AlignLeft | Qt::AlignVCenter, title);
                      }});

    // Shares: one bar per ingredient, the longest bar is the largest share.
    const auto paintHeading = [=](QPainter& painter, qreal y) {
        drawChartText(painter, sharesHeading(left, y, width));
    };
    PaperPiece heading{16, 20, paintHeading};
    heading.keepWithNext = true;
    pieces.push_back(heading);
    const qreal barLeft = left + kChartLabelWidth + 8;
    // The 70 kept free is the width of the value's box behind the bar: a width of 720 leaves 720 -
    // 240 - 8 - 70 = 402 for the longest bar.
    const qreal barSpace = width - kChartLabelWidth - 8 - 70;
    // The note takes the place of the share rows as the third piece; mixChartRows counts on that
    // index.
    if (chart.shares.empty()) {
        pieces.push_back({6, kChartRowHeight, [=](QPainter& painter, qreal y) {
                              drawChartText(painter, noSharesNote(left, y, width));
                          }});
    }
    // Bars are scaled to the largest share, not to 100 %: with 50 % as the largest, that bar fills
    // all 402 and a share of 25 % gets 201. The test for zero below keeps the division defined.
    double largest = 0;
    for (const ShareBar& bar : chart.shares) largest = std::max(largest, bar.percent);
    for (const ShareBar& bar : chart.shares) {
        // A long name wraps in its column rather than losing its end.
        const WrappedText label(qs(bar.label), chartFont(11), kChartLabelWidth);
        // A label 28 high gives a row of 32, while a short one still gets the usual 18; label and
        // bar are both centred in that height.
        const qreal height = std::max<qreal>(kChartRowHeight, label.height() + 4);
        const qreal length = largest > 0 ? barSpace * bar.percent / largest : 0;
        const QString value = qs(bar.valueText);
        // Two pieces in the list, title and heading, mean that this is the first share, which gets
        // a gap of 6 below the heading; later rows follow without one.
        PaperPiece piece{pieces.size() == 2 ? 6.0 : 0.0, height, [=](QPainter& painter, qreal y) {
                             painter.setPen(Qt::black);
                             painter.setFont(chartFont(11));
                             label.draw(painter, QPointF(left, y + (height - label.height()) / 2));
                             const qreal middle = y + height / 2;
                             painter.fillRect(QRectF(barLeft, middle - 6, length, 12),
                                              kShareColour);
                             painter.drawText(QRectF(barLeft + length + 6, middle - 9, 70, 18),
                                              Qt::AlignLeft | Qt::AlignVCenter, value);
                         }};
        // Bars going on over a page go on under their heading.
        piece.headHeight = 26;
        piece.paintHead = paintHeading;
        // Line breaks are measured from the label's top, but a piece counts from its own, so they
        // move down by the same offset the label is drawn with: 2 in a row of 32 with a label of
        // 28.
        for (const qreal at : label.lineBreaks())
            piece.breaks.push_back((height - label.height()) / 2 + at);
        pieces.push_back(piece);
    }

    // Nutrients on a 0..100 % scale with the hint threshold as a mark.
    const std::array<NutrientBar, kNutrientCount> nutrients = chart.nutrients;
    // The height is 26 for the heading and its gap, 32 a nutrient and 16 for the scale's ends, 170
    // with four nutrients. It has to match what paintNutrients draws, or the page layout and the
    // widget's height would be off.
    pieces.push_back({24, 26 + kNutrientCount * 32 + 16, [=](QPainter& painter, qreal y) {
                          drawChartText(painter, nutrientsHeading(left, y, width));
                          paintNutrients(painter, left, y + 26, width, nutrients);
                      }});
    return pieces;
}

// Takes a margin off both sides and stops at 720: an area of 600 gives 560, one of 760 or more
// gives 720.
qreal chartWidthIn(qreal areaWidth) { return std::min<qreal>(areaWidth - 2 * kChartMargin, 720); }

}  // namespace

std::vector<ChartText> mixChartFixedTexts(const MixChart& chart, qreal areaWidth) {
    const qreal left = kChartMargin, width = chartWidthIn(areaWidth);
    std::vector<ChartText> texts{sharesHeading(left, 0, width), noSharesNote(left, 0, width),
                                 nutrientsHeading(left, 0, width)};
    // The rows are laid out from a top of 0 like the headings, so the boxes overlap between
    // groups; they serve to compare each text with its own room, not to draw the chart.
    for (ChartText& text : nutrientTexts(left, 0, width, chart.nutrients))
        texts.push_back(std::move(text));
    return texts;
}

// Draws one unbroken column, so page hints such as headHeight and breaks play no part here. The
// painter's state is saved and restored because the pieces change pen and font.
void paintMixChart(QPainter& painter, const QRectF& area, const MixChart& chart) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    qreal y = area.top() + kChartMargin;
    for (const PaperPiece& piece :
         chartPieces(chart, area.left() + kChartMargin, chartWidthIn(area.width()))) {
        y += piece.gapBefore;
        piece.paint(painter, y);
        y += piece.height;
    }
    painter.restore();
}

std::vector<QRectF> mixChartRows(const MixChart& chart, qreal width) {
    std::vector<QRectF> rows;
    qreal y = kChartMargin;
    const std::vector<PaperPiece> pieces = chartPieces(chart, kChartMargin, chartWidthIn(width));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        y += pieces[i].gapBefore;
        // Skips title and heading, and the note when there are no shares. With three shares, rows
        // 0 to 2 are the bars and row 3 is the nutrient part; without shares the nutrient part is
        // row 0.
        if (i >= 2 && !(chart.shares.empty() && i == 2))
            rows.emplace_back(0, y, width, pieces[i].height);
        y += pieces[i].height;
    }
    return rows;
}

qreal mixChartHeight(const MixChart& chart) {
    qreal height = 2 * kChartMargin;
    // The 720 is arbitrary: label wrapping depends only on the fixed label column, so no piece's
    // height changes with the width. Without shares the sum is 40 + 24 + 36 + 24 + 194 = 318 for
    // four nutrients.
    for (const PaperPiece& piece : chartPieces(chart, 0, 720))
        height += piece.gapBefore + piece.height;
    return height;
}

void paintMixChartPage(QPainter& painter, const QRectF& page, const MixChart& chart) {
    // The page comes in device pixels and the chart is drawn at 96 to the inch, so the rectangle
    // is divided by the scale the painter multiplies by. At 300 dpi the scale is 3.125, and a page
    // 2480 wide becomes 793.6.
    const qreal scale = painter.device()->logicalDpiX() / 96.0;
    painter.save();
    painter.scale(scale, scale);
    paintMixChart(painter, QRectF(page.topLeft() / scale, page.size() / scale), chart);
    painter.restore();
}

std::vector<PagePainter> mixChartPages(const MixChart& chart) {
    // On paper the chart keeps its size on screen, 96 pixels to the inch.
    const qreal width = kA4Width / 25.4 * 96, height = kA4Height / 25.4 * 96;
    const std::vector<PaperPage> pages =
        layOutPieces(chartPieces(chart, kChartMargin, chartWidthIn(width)), kChartMargin,
                     kChartMargin, height - kChartMargin);
    std::vector<PagePainter> painters;
    for (const PaperPage& content : pages) {
        // The page's content is copied into the painter, as the list of pages is gone once this
        // function returns.
        painters.push_back([content](QPainter& painter, const QRectF& page) {
            const qreal scale = painter.device()->logicalDpiX() / 96.0;
            painter.save();
            // Moved before scaling, because the page's corner is in device pixels while the pieces
            // are placed in chart pixels.
            painter.translate(page.topLeft());
            painter.scale(scale, scale);
            painter.setRenderHint(QPainter::Antialiasing);
            for (const PlacedPiece& piece : content.pieces) paintPlaced(painter, piece);
            painter.restore();
        });
    }
    return painters;
}

QString chartDescription(const MixChart& chart) {
    QStringList lines{qs(chart.title)};
    for (const ShareBar& bar : chart.shares)
        lines << qs(bar.label) + QStringLiteral(": ") + qs(bar.valueText);
    for (const NutrientBar& bar : chart.nutrients) {
        QString line =
            qs(bar.name) + QStringLiteral(": ") + QString::number(bar.value) + QStringLiteral(" %");
        if (bar.threshold)
            line += qs(tx(", Grenze ")) + qs(bar.thresholdText) + QStringLiteral(" %");
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// Only a reference to the chart is kept, so its owner must outlive the widget.
ChartWidget::ChartWidget(const MixChart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setObjectName("chart");
    setAccessibleName(qs(tx("Diagramm")));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    sync();
}

void ChartWidget::sync() {
    setAccessibleDescription(chartDescription(chart_));
    // As tall as the chart: the scroll area around it reaches every bar.
    setMinimumHeight(static_cast<int>(std::ceil(mixChartHeight(chart_))));
    update();
}

QRect ChartWidget::rowRect(std::size_t row) const {
    // Worked out anew from the current width, so a rectangle kept from before a resize or a
    // changed chart may no longer fit.
    const std::vector<QRectF> rows = mixChartRows(chart_, width());
    return row < rows.size() ? rows[row].toAlignedRect() : QRect();
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintMixChart(painter, QRectF(rect()), chart_);
}

}  // namespace tz
