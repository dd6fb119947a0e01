/*
 * Turns design lengths and stored twips into whole screen pixels, rounded to the nearest, and
 * whole pixels back into twips.
 */
#include "core/ScreenGeometry.h"

#include <cmath>

int32_t scaledPixels(double designPixels, double scale)
{
    return static_cast<int32_t>(std::lround(designPixels * scale));
}

int32_t twipsToPixels(double twips, double twipsPerPixel)
{
    // std::lround takes halves away from zero: 1500 twips at 15 per pixel give 100 pixels, and
    // 1507.5 give 101.
    return static_cast<int32_t>(std::lround(twips / twipsPerPixel));
}

double pixelsToTwips(int32_t pixels, double twipsPerPixel)
{
    return pixels * twipsPerPixel;
}
