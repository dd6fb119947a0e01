#include "playback/StreamRetry.h"

#include <array>

namespace
{

// The waits before each try; together about ten seconds.
constexpr std::array<int, 3> kWaitsMs = {1000, 3000, 6000};
// Sound heard for this long since the last opening means the connection held.
constexpr double kHeldSeconds = 10;

} // namespace

std::optional<int> StreamRetry::afterDrop(double playedSeconds)
{
    if (playedSeconds >= kHeldSeconds)
        tries_ = 0;
    if (tries_ >= static_cast<int>(kWaitsMs.size()))
        return std::nullopt;
    return kWaitsMs[static_cast<size_t>(tries_++)];
}
