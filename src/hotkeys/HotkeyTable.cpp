#include "hotkeys/HotkeyTable.h"

const std::array<HotkeyRow, 5> kHotkeyRows{{
    {1, setting::kPlayMod, setting::kPlayKey},
    {2, setting::kStopMod, setting::kStopKey},
    {3, setting::kPauseMod, setting::kPauseKey},
    {4, setting::kNextMod, setting::kNextKey},
    {5, setting::kPreviousMod, setting::kPreviousKey},
}};
