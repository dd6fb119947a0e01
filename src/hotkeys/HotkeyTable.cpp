#include "hotkeys/HotkeyTable.h"

const std::array<HotkeyRow, 5> kHotkeyRows{{
    {HotkeyId::Play, setting::kPlayMod, setting::kPlayKey},
    {HotkeyId::Stop, setting::kStopMod, setting::kStopKey},
    {HotkeyId::Pause, setting::kPauseMod, setting::kPauseKey},
    {HotkeyId::Next, setting::kNextMod, setting::kNextKey},
    {HotkeyId::Previous, setting::kPreviousMod, setting::kPreviousKey},
}};

std::optional<HotkeyId> hotkeyIdOf(int32_t backendId)
{
    for (const HotkeyRow& row : kHotkeyRows)
        if (::backendId(row.id) == backendId)
            return row.id;
    return std::nullopt;
}
