#pragma once
#include "core/ScreenGeometry.h"

#include <QRect>

// Places and sizes of a window designed in twips, turned into pixels at the screen's scale.
class TwipLayout {
public:
    explicit TwipLayout(const ScreenScale& scale) : scale_(scale) {}
    int X(int twips) const { return TwipsToPixels(twips, scale_.twipsPerPixelX); }
    int Y(int twips) const { return TwipsToPixels(twips, scale_.twipsPerPixelY); }
    QRect Rect(int left, int top, int width, int height) const
    {
        return QRect(X(left), Y(top), X(width), Y(height));
    }
    // A figure the design gives in pixels at 15 twips per pixel, kept at the same place on
    // finer screens.
    int DesignPixelsY(int pixels) const { return Y(pixels * 15); }

private:
    ScreenScale scale_;
};
