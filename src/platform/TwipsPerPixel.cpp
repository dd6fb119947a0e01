#include "platform/TwipsPerPixel.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace
{

constexpr double kTwipsPerInch = 1440.0;

double twipsPerPixel(double dpi, double fallback)
{
    return dpi > 0 ? kTwipsPerInch / dpi : fallback;
}

} // namespace

ScreenScale primaryScreenScale()
{
    ScreenScale scale;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        scale.twipsPerPixelX = twipsPerPixel(screen->logicalDotsPerInchX(), scale.twipsPerPixelX);
        scale.twipsPerPixelY = twipsPerPixel(screen->logicalDotsPerInchY(), scale.twipsPerPixelY);
    }
    return scale;
}

double twipsPerPixelX(const QWidget& widget)
{
    return twipsPerPixel(widget.logicalDpiX(), ScreenScale{}.twipsPerPixelX);
}

double twipsPerPixelY(const QWidget& widget)
{
    return twipsPerPixel(widget.logicalDpiY(), ScreenScale{}.twipsPerPixelY);
}

QRect twipsRect(const QWidget& widget, double left, double top, double width, double height)
{
    const double x = twipsPerPixelX(widget);
    const double y = twipsPerPixelY(widget);
    return QRect(twipsToPixels(left, x), twipsToPixels(top, y), twipsToPixels(width, x),
                 twipsToPixels(height, y));
}
