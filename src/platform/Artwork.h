#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The project's own SVG artwork, by folder and name: ":/<folder>/<name>.svg", such as
// ("editor", "play"), ("tray", "next") or ("dialogs", "splash"). The one place that loads it.

// An icon of the artwork; a null icon when there is no such picture.
QIcon artworkIcon(const QString& folder, const QString& name);

// The picture drawn at a size in pixels, sharp on the screen's pixel ratio; transparent when
// there is no such picture.
QPixmap artworkPicture(const QString& folder, const QString& name, QSize size,
                       qreal devicePixelRatio = 1.0);
