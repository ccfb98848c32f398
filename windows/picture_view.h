#pragma once
// The program's SVG pictures as pixmaps, sharp on high-density screens.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tz {

// Empty pixmap when the picture cannot be read.
QPixmap svgPixmap(const QString& path, QSize size, qreal ratio);

}  // namespace tz
