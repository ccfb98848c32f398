#pragma once
// The mix chart drawn with QPainter: the same drawing on screen, on paper and
// in a PDF, where its texts stay text.
#include <QWidget>

class QPainter;
class QRectF;

namespace tz {

struct MixChart;

// Draws the chart into area; sizes are in the painter's logical pixels.
void paintMixChart(QPainter& painter, const QRectF& area, const MixChart& chart);

// The chart on a page of paper or PDF at its size on screen (96 pixels per inch).
void paintMixChartPage(QPainter& painter, const QRectF& page, const MixChart& chart);

// The chart's figures as plain text, for screen readers.
QString chartDescription(const MixChart& chart);

class ChartWidget : public QWidget {
public:
    ChartWidget(const MixChart& chart, QWidget* parent);
    // The chart changed: described and painted anew.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MixChart& chart_;
};

}  // namespace tz
