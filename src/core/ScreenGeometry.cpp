#include "core/ScreenGeometry.h"

#include <cmath>

int32_t twipsToPixels(double twips, double twipsPerPixel)
{
    return static_cast<int32_t>(std::lround(twips / twipsPerPixel));
}
