/*
 * Pure arithmetic behind PositionBar's drawing and clicks. percent clamps position over duration
 * to 0..100, and shownPercent rounds it half to even, or returns -1 without a usable duration.
 * layOutPositionBar turns that into a fill width and a text origin, elapsedText formats a stream's
 * time, and clickSeekPosition maps a click to seconds.
 */
#include "playback/PositionBarLayout.h"

#include <algorithm>
#include <cmath>

namespace
{

// The engine may report a position a little past the end, or before a seek settles, a
// little below 0: the bar shows the ends then.
double percent(double position, double duration)
{
    return std::clamp(position / duration * 100, 0.0, 100.0);
}

bool hasDuration(double duration)
{
    return std::isfinite(duration) && duration > 0;
}

} // namespace

std::string percentText(int32_t shown)
{
    return std::to_string(shown) + "%";
}

int32_t shownPercent(double position, double duration)
{
    // A non-finite position gives -1 as well, so the bar is left empty rather than drawn from NaN.
    if (!hasDuration(duration) || !std::isfinite(position))
        return -1;
    return static_cast<int32_t>(roundHalfEven(percent(position, duration)));
}

PositionBarDrawing layOutPositionBar(double position, double duration, double width, double height,
                                     double textWidth, double textHeight)
{
    PositionBarDrawing d;
    d.shown = shownPercent(position, duration);
    if (d.shown < 0) {
        d.shown = 0;
        return d;
    }
    d.empty = false;
    d.percent = percent(position, duration);
    d.fillWidth = width / 100 * d.percent;
    // For example, position 30 of 60 gives 50, which is not over 50; with width 200, fill 100 and
    // text 20 wide, textLeft is (200-100-20)/2+100 = 140.
    d.textOnFill = d.shown > 50;
    d.textLeft = d.textOnFill ? (d.fillWidth - textWidth) / 2
                              : (width - d.fillWidth - textWidth) / 2 + d.fillWidth;
    d.textTop = (height - textHeight) / 2;
    return d;
}

std::string elapsedText(double seconds)
{
    // A negative or non-finite time shows as 0:00, and fractions are cut off, not rounded.
    const auto whole = static_cast<int64_t>(std::isfinite(seconds) ? std::max(seconds, 0.0) : 0);
    const auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const std::string minutesAndSeconds = two(whole / 60 % 60) + ":" + two(whole % 60);
    if (whole >= 3600)
        return std::to_string(whole / 3600) + ":" + minutesAndSeconds;
    // Under an hour the minutes are not padded: 725 seconds gives 12:05.
    return std::to_string(whole / 60) + ":" + two(whole % 60);
}

double clickSeekPosition(double duration, double x, double width)
{
    if (!hasDuration(duration) || !(width > 0))
        return -1;
    // x is clamped to the bar, so a click past the right edge seeks to the duration; duration 200,
    // x 50 and width 100 give 100 seconds.
    return duration / 100 * (std::clamp(x, 0.0, width) / width * 100);
}
