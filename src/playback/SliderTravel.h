#pragma once
// Where a volume or balance slider's position puts the engine's level, and back. The travel
// follows loudness as people hear it: the slider sets the sound's amplitude as the cube of its
// position, as desktop volume controls do, so its middle is some 18 dB down rather than at
// the middle of the decibel scale, where nothing is heard. The engine's levels (hundredths of a
// decibel) are not touched: only the slider's positions are new.
#include "core/PlayerEngine.h"

#include <cstdint>

// The volume slider runs 0..kTravel, the balance slider -kTravel..kTravel.
inline constexpr int kTravel = 1000;
// An arrow key moves a slider by 2 % of its travel, Page Up and Page Down by 10 %.
inline constexpr int kArrowStep = 20;
inline constexpr int kPageStep = 100;

// The volume at a position: 0 is silence, kTravel the full level. The lowest positions, whose
// cube lies below the engine's quietest level, are silence too.
int32_t volumeAtPosition(int position);
// The position nearest to a volume level; levels outside the scale go to its ends.
int positionOfVolume(int32_t level);

// The balance at a position: 0 centred; towards either end the other side is attenuated as the
// volume slider attenuates both, down to silence at the end.
int32_t balanceAtPosition(int position);
int positionOfBalance(int32_t level);
