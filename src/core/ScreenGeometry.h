#pragma once
#include <cstdint>

// The desktop's work area. The notification fills it in pixels and then turns `right` and
// `bottom` into twips; `left` and `top` stay in pixels and are not read.
struct WorkArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;  // one past the last column, as the system gives it
    int32_t bottom = 0; // one past the last row
};

// A window's or a screen area's place and size in pixels.
struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Twips per pixel of the screen, horizontal and vertical (1440 / logical DPI).
struct ScreenScale {
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};

// Twips to whole pixels, to the nearest.
int32_t twipsToPixels(double twips, double twipsPerPixel);
