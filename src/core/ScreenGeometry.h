#pragma once
#include <cstdint>

// The desktop's work area in Qt's logical pixels.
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

// How many of the screen's logical pixels one pixel of a design drawn at 96 DPI takes, across
// and down: the logical DPI over 96 (1.25 at 120 DPI). Qt 6 reports 96 unless its own scaling
// is switched off or a font DPI is forced, so this is usually 1.
struct ScreenScale {
    double x = 1;
    double y = 1;
};

// A length of the design in whole pixels of the screen, to the nearest.
int32_t scaledPixels(double designPixels, double scale);

// Twips (1/1440 inch) per pixel, across and down: 1440 over the logical DPI, 15 at 96 DPI.
// The settings file keeps window places and sizes in twips; they are turned into pixels
// where they are read and back where they are written, and nothing else counts in them.
struct TwipsPerPixel {
    double x = 15;
    double y = 15;
};

// Twips to whole pixels, to the nearest.
int32_t twipsToPixels(double twips, double twipsPerPixel);
// Pixels to twips, exactly: twipsToPixels gives the same pixels back.
double pixelsToTwips(int32_t pixels, double twipsPerPixel);
