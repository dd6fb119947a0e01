#include "platform/TwipsPerPixel.h"

#include <QRect>
#include <QWidget>

#include <cmath>

double twipsPerPixelX(const QWidget& widget)
{
    return 1440.0 / widget.logicalDpiX();
}

double twipsPerPixelY(const QWidget& widget)
{
    return 1440.0 / widget.logicalDpiY();
}

QRect twipsRect(const QWidget& widget, double left, double top, double width, double height)
{
    const double x = twipsPerPixelX(widget);
    const double y = twipsPerPixelY(widget);
    return QRect(int(std::lround(left / x)), int(std::lround(top / y)),
                 int(std::lround(width / x)), int(std::lround(height / y)));
}
