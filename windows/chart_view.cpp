#include "windows/chart_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/qt_widgets.h"
#include "windows/chart.h"

namespace tz {

namespace {

QFont chartFont(int pixels, bool bold = false) {
    // Pixel sizes scale with the painter, so paper and screen agree.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

constexpr int kChartRowHeight = 18;
const QColor kShareColour(70, 110, 160);
const QColor kNutrientColour(150, 150, 150);
const QColor kReachedColour(164, 9, 9);

}  // namespace

void paintMixChart(QPainter& painter, const QRectF& area, const MixChart& chart) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal left = area.left() + 20;
    const qreal width = std::min<qreal>(area.width() - 40, 720);
    qreal y = area.top() + 20;

    painter.setPen(Qt::black);
    painter.setFont(chartFont(16, true));
    painter.drawText(QRectF(left, y, width, 24), Qt::AlignLeft | Qt::AlignVCenter, qs(chart.title));
    y += 40;

    // Shares: one bar per ingredient, the longest bar is the largest share.
    painter.setFont(chartFont(13, true));
    painter.drawText(QRectF(left, y, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Anteile am Mix"));
    y += 26;
    const qreal labelWidth = 240;
    const qreal barLeft = left + labelWidth + 8;
    const qreal barSpace = width - labelWidth - 8 - 70;
    painter.setFont(chartFont(11));
    if (chart.shares.empty()) {
        painter.drawText(QRectF(left, y, width, kChartRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Keine Zutaten mit Menge"));
        y += kChartRowHeight;
    }
    double largest = 0;
    for (const ShareBar& bar : chart.shares) largest = std::max(largest, bar.percent);
    for (const ShareBar& bar : chart.shares) {
        const QRectF label(left, y, labelWidth, kChartRowHeight);
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(qs(bar.label), Qt::ElideRight,
                                                          static_cast<int>(labelWidth)));
        const qreal length = largest > 0 ? barSpace * bar.percent / largest : 0;
        painter.fillRect(QRectF(barLeft, y + 3, length, kChartRowHeight - 6), kShareColour);
        painter.drawText(QRectF(barLeft + length + 6, y, 70, kChartRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, qs(bar.valueText));
        y += kChartRowHeight;
    }
    y += 24;

    // Nutrients on a 0..100 % scale with the hint threshold as a mark.
    painter.setFont(chartFont(13, true));
    painter.drawText(QRectF(left, y, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Nährwerte und Hinweisgrenzen"));
    y += 26;
    painter.setFont(chartFont(11));
    const qreal nutrientLabel = 140;
    const qreal scaleLeft = left + nutrientLabel + 8;
    const qreal scaleWidth = width - nutrientLabel - 8 - 150;
    const auto xOf = [&](double percent) {
        return scaleLeft + scaleWidth * std::clamp(percent, 0.0, 100.0) / 100.0;
    };
    for (const NutrientBar& bar : chart.nutrients) {
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, y, nutrientLabel, 24), Qt::AlignLeft | Qt::AlignVCenter,
                         qs(bar.name));
        painter.setPen(QColor(120, 120, 120));
        painter.drawRect(QRectF(scaleLeft, y + 4, scaleWidth, 16));
        painter.fillRect(
            QRectF(scaleLeft, y + 5, xOf(static_cast<double>(bar.value)) - scaleLeft, 14),
            bar.reached ? kReachedColour : kNutrientColour);
        QString value = QString::number(bar.value) + QStringLiteral(" %");
        if (bar.threshold) {
            const qreal x = xOf(*bar.threshold);
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(QPointF(x, y), QPointF(x, y + 24));
            value += QStringLiteral(" (Grenze ") + qs(bar.thresholdText) + QStringLiteral(" %)");
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(scaleLeft + scaleWidth + 8, y, 150, 24),
                         Qt::AlignLeft | Qt::AlignVCenter, value);
        y += 32;
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(scaleLeft, y, scaleWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("0 %"));
    painter.drawText(QRectF(scaleLeft, y, scaleWidth, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("100 %"));
    painter.restore();
}

void paintMixChartPage(QPainter& painter, const QRectF& page, const MixChart& chart) {
    const qreal scale = painter.device()->logicalDpiX() / 96.0;
    painter.save();
    painter.scale(scale, scale);
    paintMixChart(painter, QRectF(page.topLeft() / scale, page.size() / scale), chart);
    painter.restore();
}

QString chartDescription(const MixChart& chart) {
    QStringList lines{qs(chart.title)};
    for (const ShareBar& bar : chart.shares)
        lines << qs(bar.label) + QStringLiteral(": ") + qs(bar.valueText);
    for (const NutrientBar& bar : chart.nutrients) {
        QString line =
            qs(bar.name) + QStringLiteral(": ") + QString::number(bar.value) + QStringLiteral(" %");
        if (bar.threshold)
            line += QStringLiteral(", Grenze ") + qs(bar.thresholdText) + QStringLiteral(" %");
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

ChartWidget::ChartWidget(const MixChart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setObjectName("chart");
    setAccessibleName(QStringLiteral("Diagramm"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    sync();
}

void ChartWidget::sync() {
    setAccessibleDescription(chartDescription(chart_));
    update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintMixChart(painter, QRectF(rect()), chart_);
}

}  // namespace tz
