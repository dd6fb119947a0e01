#include "playback/SliderTravel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{

// A position's share of the travel as an attenuation in hundredths of a decibel: the cube of
// the share as an amplitude, 20 * log10(share^3) dB.
constexpr double kHundredthsPerDecade = 6000.0;

int32_t attenuationAt(double share)
{
    if (share <= 0)
        return -kSilentLevel;
    const double hundredths = std::round(-kHundredthsPerDecade * std::log10(share));
    return static_cast<int32_t>(std::min(hundredths, double{-kSilentLevel}));
}

// The share of the travel whose attenuation is nearest to `attenuation` (0 or more).
double shareFor(int32_t attenuation)
{
    if (attenuation >= -kSilentLevel)
        return 0;
    return std::pow(10.0, -attenuation / kHundredthsPerDecade);
}

// Of the two positions around `exact`, the one whose level is nearer to `level`; the lower one
// when both are as near.
template <class LevelAt>
int nearestPosition(double exact, int32_t level, int low, int high, LevelAt levelAt)
{
    const int below = std::clamp(static_cast<int>(std::floor(exact)), low, high);
    const int above = std::clamp(below + 1, low, high);
    const auto distance = [&](int position) {
        return std::abs(static_cast<int64_t>(levelAt(position)) - level);
    };
    return distance(above) < distance(below) ? above : below;
}

} // namespace

int32_t volumeAtPosition(int position)
{
    position = std::clamp(position, 0, kTravel);
    return -attenuationAt(static_cast<double>(position) / kTravel);
}

int positionOfVolume(int32_t level)
{
    level = std::clamp(level, kSilentLevel, 0);
    return nearestPosition(shareFor(-level) * kTravel, level, 0, kTravel, volumeAtPosition);
}

int32_t balanceAtPosition(int position)
{
    position = std::clamp(position, -kTravel, kTravel);
    const int32_t attenuation =
        attenuationAt(static_cast<double>(kTravel - std::abs(position)) / kTravel);
    return position < 0 ? -attenuation : attenuation;
}

int positionOfBalance(int32_t level)
{
    level = std::clamp(level, kSilentLevel, -kSilentLevel);
    const int32_t attenuation = level < 0 ? -level : level;
    const int distance = nearestPosition((1.0 - shareFor(attenuation)) * kTravel, attenuation, 0,
                                         kTravel, balanceAtPosition);
    return level < 0 ? -distance : distance;
}
