#include "dialogs/PopupMotion.h"

#include <algorithm>
#include <cmath>

void PopupMotion::start(const WorkArea& area, const ScreenScale& scale)
{
    area_ = area;
    scale_ = scale;
    steps_ = 0;
}

PixelRect PopupMotion::placement() const
{
    // The corner is fixed and the size rounded on its own, so the window's edge meets the
    // work area's edge exactly whatever the rounding does.
    PixelRect r;
    r.width = scaledPixels(kWidth, scale_.x);
    r.height = std::max(0, static_cast<int32_t>(std::lround(height())));
    r.x = area_.right - r.width;
    r.y = area_.bottom - r.height;
    return r;
}

int32_t PopupMotion::border() const
{
    return scaledPixels(kBorder, scale_.y);
}

int32_t PopupMotion::innerHeight() const
{
    return std::max(0, placement().height - 2 * border());
}

int32_t PopupMotion::stepsToRise() const
{
    // The first step count at which risen() holds, counted the way height() counts.
    const double rise = fullHeight() - kStartHeight;
    auto steps = static_cast<int32_t>(std::max(0.0, std::ceil(rise / kStep)));
    while (steps > 0 && kStartHeight + (steps - 1) * kStep >= fullHeight())
        --steps;
    while (kStartHeight + steps * kStep < fullHeight())
        ++steps;
    return std::max<int32_t>(1, steps);
}

std::chrono::nanoseconds PopupMotion::stepDue(int32_t step,
                                              std::chrono::nanoseconds motionTime) const
{
    return motionTime * step / stepsToRise();
}
