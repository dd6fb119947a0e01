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
