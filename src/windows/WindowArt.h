#pragma once
#include <QPixmap>
#include <QString>

// An SVG file (a resource path such as ":/windows/error.svg") drawn at a size in pixels,
// sharp on the screen's pixel ratio.
QPixmap RenderSvg(const QString& file, QSize size, qreal devicePixelRatio = 1.0);

// One of the windows' pictures ("information", "error", "popup-background"), drawn from
// the project's SVG artwork at a size in pixels, sharp on the screen's pixel ratio.
QPixmap WindowPicture(const QString& name, QSize size, qreal devicePixelRatio = 1.0);
