/*
 * Turns hundredths of a decibel into GStreamer's scales. Each function clamps its input first, and
 * kSilentLevel means silence, not a finite cut.
 */
#include "playback/EngineLevels.h"

#include <algorithm>
#include <cmath>

int32_t clampVolume(int32_t volume)
{
    return std::clamp(volume, kSilentLevel, 0);
}

double volumeToGain(int32_t volume)
{
    volume = clampVolume(volume);
    if (volume == kSilentLevel)
        return 0.0;
    // Hundredths of a decibel over 2000 gives the amplitude exponent; for example, -2000 gives a
    // gain of 0.1 and -600 gives about 0.501.
    return std::pow(10.0, volume / 2000.0);
}

int32_t clampBalance(int32_t balance)
{
    return std::clamp(balance, kSilentLevel, -kSilentLevel);
}

double balanceToPanorama(int32_t balance)
{
    balance = clampBalance(balance);
    if (balance == 0)
        return 0.0;
    int32_t magnitude = balance < 0 ? -balance : balance;
    // The attenuated side keeps 1 - |panorama| of its level.
    double attenuation =
        magnitude == -kSilentLevel ? 1.0 : 1.0 - std::pow(10.0, -magnitude / 2000.0);
    return balance < 0 ? -attenuation : attenuation;
}

SideLevels sideLevels(int32_t volume, int32_t balance)
{
    volume = clampVolume(volume);
    balance = clampBalance(balance);
    auto side = [volume](int32_t attenuation) {
        if (volume == kSilentLevel || attenuation == -kSilentLevel)
            return kSilentLevel;
        return std::max(volume - attenuation, kSilentLevel);
    };
    // A positive balance lowers the left side; for example, volume -1000 with balance 600 gives
    // left -1600 and right -1000.
    return {side(std::max(balance, 0)), side(std::max(-balance, 0))};
}
