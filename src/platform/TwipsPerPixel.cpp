/*
 * Converts logical DPI into twips per pixel for the primary screen or a widget, keeping
 * TwipsPerPixel's default where the DPI is not positive.
 */
#include "platform/TwipsPerPixel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace
{

constexpr double kTwipsPerInch = 1440.0;

double twipsPerPixel(double dpi, double fallback)
{
    // 1440 / 96 gives 15 and 1440 / 120 gives 12; a DPI of 0 or less keeps the fallback.
    return dpi > 0 ? kTwipsPerInch / dpi : fallback;
}

} // namespace

TwipsPerPixel primaryTwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {twipsPerPixel(screen->logicalDotsPerInchX(), TwipsPerPixel{}.x),
            twipsPerPixel(screen->logicalDotsPerInchY(), TwipsPerPixel{}.y)};
}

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
