#pragma once
// The mix chart drawn with QPainter: the same drawing on screen, on paper and
// in a PDF, where its texts stay text.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

#include "platform/qt_print.h"

class QPainter;

namespace tz {

struct MixChart;

// The chart's font at a pixel size.
QFont chartFont(int pixels, bool bold = false);

// Room for a nutrient's name, and for its figures right of the scale.
inline constexpr qreal kChartNutrientLabelWidth = 140;
inline constexpr qreal kChartNutrientValueWidth = 150;

// A text the chart draws in one line and the box it is drawn in.
struct ChartText {
    QString text;
    QFont font;
    QRectF box;
    Qt::Alignment alignment;
};

// The chart's texts of fixed room (headings, the nutrients' names and figures,
// the scale's ends) as drawn in an area of areaWidth, each box at its own
// height: what must fit whatever the language.
std::vector<ChartText> mixChartFixedTexts(const MixChart& chart, qreal areaWidth);

// Draws the chart into area; sizes are in the painter's logical pixels.
void paintMixChart(QPainter& painter, const QRectF& area, const MixChart& chart);

// The chart on a page of paper or PDF at its size on screen (96 pixels per inch).
void paintMixChartPage(QPainter& painter, const QRectF& page, const MixChart& chart);

// The chart on as many A4 pages as it needs, no bar split between two.
std::vector<PagePainter> mixChartPages(const MixChart& chart);

// The height the chart takes, whatever its width.
qreal mixChartHeight(const MixChart& chart);

// Where each share bar's row lies, then the nutrient part, in a chart drawn
// from the top of an area of the given width.
std::vector<QRectF> mixChartRows(const MixChart& chart, qreal width);

// The chart's figures as plain text, for screen readers.
QString chartDescription(const MixChart& chart);

class ChartWidget : public QWidget {
public:
    ChartWidget(const MixChart& chart, QWidget* parent);
    // The chart changed: described, sized and painted anew.
    void sync();
    // The row of share bar row (0-based), or the nutrient part after the last
    // bar; empty past it.
    QRect rowRect(std::size_t row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MixChart& chart_;
};

}  // namespace tz
