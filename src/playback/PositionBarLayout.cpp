#include "playback/PositionBarLayout.h"

#include <algorithm>
#include <cmath>

double RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

namespace {

// The engine may report a position a little past the end, or before a seek settles, a
// little below 0: the bar shows the ends then.
double Percent(double position, double duration)
{
    return std::clamp(position / duration * 100, 0.0, 100.0);
}

bool HasDuration(double duration)
{
    return std::isfinite(duration) && duration > 0;
}

} // namespace

std::string PercentText(int32_t shown)
{
    return std::to_string(shown) + "%";
}

int32_t ShownPercent(double position, double duration)
{
    if (!HasDuration(duration) || !std::isfinite(position))
        return -1;
    return static_cast<int32_t>(RoundHalfEven(Percent(position, duration)));
}

PositionBarDrawing LayOutPositionBar(double position, double duration, double width,
                                     double height, double textWidth, double textHeight)
{
    PositionBarDrawing d;
    d.Shown = ShownPercent(position, duration);
    if (d.Shown < 0) {
        d.Shown = 0;
        return d;
    }
    d.Empty = false;
    d.Percent = Percent(position, duration);
    d.FillWidth = width / 100 * d.Percent;
    d.TextOnFill = d.Shown > 50;
    d.TextLeft = d.TextOnFill ? (d.FillWidth - textWidth) / 2
                              : (width - d.FillWidth - textWidth) / 2 + d.FillWidth;
    d.TextTop = (height - textHeight) / 2;
    return d;
}

double ClickSeekPosition(double duration, double x, double width)
{
    if (!HasDuration(duration) || !(width > 0))
        return -1;
    return duration / 100 * (std::clamp(x, 0.0, width) / width * 100);
}
