#pragma once
// The program's SVG pictures as pixmaps, sharp on high-density screens.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tz {

// Empty pixmap when the picture cannot be read. A picture with words on it has
// an English twin beside it ("x_en.svg" for "x.svg"), taken when English is spoken.
QPixmap svgPixmap(const QString& path, QSize size, qreal ratio);

}  // namespace tz
