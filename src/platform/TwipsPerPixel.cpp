#include "platform/TwipsPerPixel.h"

#include <QWidget>

namespace
{

constexpr double kTwipsPerInch = 1440.0;

double twipsPerPixel(double dpi, double fallback)
{
    return dpi > 0 ? kTwipsPerInch / dpi : fallback;
}

} // namespace

TwipsPerPixel twipsPerPixel(const QWidget& widget)
{
    return {twipsPerPixelX(widget), twipsPerPixelY(widget)};
}

double twipsPerPixelX(const QWidget& widget)
{
    return twipsPerPixel(widget.logicalDpiX(), TwipsPerPixel{}.x);
}

double twipsPerPixelY(const QWidget& widget)
{
    return twipsPerPixel(widget.logicalDpiY(), TwipsPerPixel{}.y);
}
