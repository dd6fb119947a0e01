#pragma once
#include <cstdint>

// The engine's level scales: hundredths of a decibel.
inline constexpr int32_t kSilentLevel = -9640; // quietest volume; the strongest balance

// Volume -9640..0 (clamped) as a linear gain; -9640 and below is silence.
double volumeToGain(int32_t volume);
int32_t clampVolume(int32_t volume);

// Balance -9640..9640 (clamped) as a panorama position -1..1. Positive attenuates the
// left channel by balance/100 dB; the ends silence that channel.
double balanceToPanorama(int32_t balance);
int32_t clampBalance(int32_t balance);
