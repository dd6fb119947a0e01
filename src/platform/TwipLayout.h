#pragma once
#include "core/ScreenGeometry.h"

#include <QRect>

// Places and sizes of a window designed in twips, turned into pixels at the screen's scale.
class TwipLayout {
public:
    explicit TwipLayout(const ScreenScale& scale) : scale_(scale) {}
    int x(int twips) const { return twipsToPixels(twips, scale_.twipsPerPixelX); }
    int y(int twips) const { return twipsToPixels(twips, scale_.twipsPerPixelY); }
    QRect rect(int left, int top, int width, int height) const
    {
        return QRect(x(left), y(top), x(width), y(height));
    }
    // A figure the design gives in pixels at 15 twips per pixel, kept at the same place on
    // finer screens.
    int designPixelsY(int pixels) const { return y(pixels * 15); }

private:
    ScreenScale scale_;
};
