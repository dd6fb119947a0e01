#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

WorkArea primaryWorkArea()
{
    WorkArea area;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        area.left = r.x();
        area.top = r.y();
        area.right = r.x() + r.width();
        area.bottom = r.y() + r.height();
    }
    return area;
}

ScreenScale primaryScreenScale()
{
    ScreenScale scale;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        if (screen->logicalDotsPerInchX() > 0)
            scale.twipsPerPixelX = 1440.0 / screen->logicalDotsPerInchX();
        if (screen->logicalDotsPerInchY() > 0)
            scale.twipsPerPixelY = 1440.0 / screen->logicalDotsPerInchY();
    }
    return scale;
}
