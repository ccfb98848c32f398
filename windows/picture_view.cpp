/*
 * Renders an SVG onto a transparent pixmap, after swapping in the English file if there is one.
 */
#include "windows/picture_view.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/text.h"

namespace tz {

QPixmap svgPixmap(const QString& path, QSize size, qreal ratio) {
    QString shown = path;
    if (currentLanguage() == Language::English && path.endsWith(".svg")) {
        const QString english = path.chopped(4) + "_en.svg";
        if (QFile::exists(english)) shown = english;
    }
    QSvgRenderer renderer(shown);
    if (!renderer.isValid()) return {};
    // The pixmap is sized in device pixels: 527 by 130 at ratio 2 becomes 1054 by 260, while
    // painting keeps logical coordinates.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

}  // namespace tz
