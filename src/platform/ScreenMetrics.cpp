/*
 * Reads the primary screen's work area and logical DPI through Qt, and turns a DPI into a scale
 * against a 96 DPI design.
 */
#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace
{

constexpr double kDesignDpi = 96.0;

double scaleOf(double dpi, double fallback)
{
    // A zero or negative DPI keeps the fallback; 144 DPI gives 1.5.
    return dpi > 0 ? dpi / kDesignDpi : fallback;
}

} // namespace

WorkArea primaryWorkArea()
{
    WorkArea area;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        area.left = r.x();
        area.top = r.y();
        // Right and bottom are one past the last pixel: x 0 with width 1920 gives right 1920.
        area.right = r.x() + r.width();
        area.bottom = r.y() + r.height();
    }
    return area;
}

ScreenScale primaryScreenScale()
{
    ScreenScale scale;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        scale.x = scaleOf(screen->logicalDotsPerInchX(), scale.x);
        scale.y = scaleOf(screen->logicalDotsPerInchY(), scale.y);
    }
    return scale;
}

ScreenScale screenScale(const QWidget& widget)
{
    const ScreenScale none;
    return {scaleOf(widget.logicalDpiX(), none.x), scaleOf(widget.logicalDpiY(), none.y)};
}
