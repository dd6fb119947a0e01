#include "dialogs/PopupMotion.h"

#include <algorithm>
#include <cmath>

void PopupMotion::start(const WorkArea& pixels, const ScreenScale& scale)
{
    scale_ = scale;
    area_ = pixels;
    area_.right = static_cast<int32_t>(std::lround(pixels.right * scale.twipsPerPixelX));
    area_.bottom = static_cast<int32_t>(std::lround(pixels.bottom * scale.twipsPerPixelY));
    // Half a pixel, by integer division of the whole twips per pixel (7 at 15). Screens finer
    // than about 1000 DPI would give 0, and the loops would never end: one twip at least.
    step_ = std::max<int32_t>(1, static_cast<int32_t>(std::lround(scale.twipsPerPixelY)) / 2);
    heightTwips_ = static_cast<int32_t>(std::lround(kStartPixels * scale.twipsPerPixelY));
}

PixelRect PopupMotion::placement() const
{
    // The corner is fixed in pixels and the size rounded on its own, so the window's edge
    // meets the work area's edge exactly whatever the rounding does.
    PixelRect r;
    r.width = twipsToPixels(kWidthTwips, scale_.twipsPerPixelX);
    r.height = std::max(0, twipsToPixels(heightTwips_, scale_.twipsPerPixelY));
    r.x = twipsToPixels(area_.right, scale_.twipsPerPixelX) - r.width;
    r.y = twipsToPixels(area_.bottom, scale_.twipsPerPixelY) - r.height;
    return r;
}

int32_t PopupMotion::borderPixels() const
{
    return twipsToPixels(kBorderTwips, scale_.twipsPerPixelY);
}

int32_t PopupMotion::innerHeightPixels() const
{
    return std::max(0, placement().height - 2 * borderPixels());
}

int32_t PopupMotion::stepsToRise() const
{
    const int32_t start = static_cast<int32_t>(std::lround(kStartPixels * scale_.twipsPerPixelY));
    return std::max<int32_t>(1, (kFullHeightTwips - start + step_ - 1) / step_);
}

std::chrono::nanoseconds PopupMotion::stepDue(int32_t step,
                                              std::chrono::nanoseconds motionTime) const
{
    return motionTime * step / stepsToRise();
}
