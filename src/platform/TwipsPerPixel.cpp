#include "platform/TwipsPerPixel.h"

#include <QRect>
#include <QWidget>

#include <cmath>

double TwipsPerPixelX(const QWidget& widget)
{
    return 1440.0 / widget.logicalDpiX();
}

double TwipsPerPixelY(const QWidget& widget)
{
    return 1440.0 / widget.logicalDpiY();
}

QRect TwipsRect(const QWidget& widget, double left, double top, double width, double height)
{
    const double x = TwipsPerPixelX(widget);
    const double y = TwipsPerPixelY(widget);
    return QRect(int(std::lround(left / x)), int(std::lround(top / y)),
                 int(std::lround(width / x)), int(std::lround(height / y)));
}
