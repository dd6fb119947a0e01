#pragma once
#include "core/PlayerEngine.h"

#include <cstdint>

// The engine's level scales, in hundredths of a decibel, turned into GStreamer's.

// Volume kSilentLevel..0 (clamped) as a linear gain; kSilentLevel and below is silence.
double volumeToGain(int32_t volume);
int32_t clampVolume(int32_t volume);

// Balance kSilentLevel..-kSilentLevel (clamped) as a panorama position -1..1. Positive attenuates
// the left channel by balance/100 dB; the ends silence that channel.
double balanceToPanorama(int32_t balance);
int32_t clampBalance(int32_t balance);

// The level of each side after volume and balance, hundredths of a decibel; kSilentLevel is
// silence. For outputs that set channel levels themselves (the sound server's stream volume).
struct SideLevels {
    int32_t left = 0;
    int32_t right = 0;
};
SideLevels sideLevels(int32_t volume, int32_t balance);
