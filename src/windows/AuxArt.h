#pragma once
#include <QPixmap>
#include <QString>

// A picture of the splash and About windows ("splash", "tamboro"), drawn from the
// project's SVG artwork at a size in pixels, sharp on the screen's pixel ratio.
QPixmap AuxPicture(const QString& name, QSize size, qreal devicePixelRatio = 1.0);
