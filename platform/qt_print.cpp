// Printing a window as the desktop did: its client-area image on one page.
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include "platform/errors.h"
#include "platform/qt_view.h"

namespace tz {

void printWidgetImage(QWidget* widget, QPrinter& printer) {
    const QPixmap image = widget->grab();
    // The sheet is as wide as A4 at screen size: print from the printer's own
    // minimum margin (Qt clamps zero to it) rather than a generous default.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) throw AppError("Der Druckauftrag konnte nicht gestartet werden.");
    // Same physical size as on screen: printer dots per screen pixel.
    const qreal scale = static_cast<qreal>(printer.resolution()) / widget->logicalDpiX();
    const QSizeF size = image.deviceIndependentSize() * scale;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter's origin is the top left of the page's printable area.
    painter.drawPixmap(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
    // The page is only written out at the end; a failure there is a failed print.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw AppError("Der Druckauftrag konnte nicht abgeschlossen werden.");
}

}  // namespace tz
