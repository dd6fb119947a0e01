/*
 * Ties each of the five hotkeys to its setting keys, name and description, and maps backend ids
 * back to hotkeys by searching this table.
 */
#include "hotkeys/HotkeyTable.h"

const std::array<HotkeyRow, 5> kHotkeyRows{{
    {HotkeyId::Play, setting::kPlayMod, setting::kPlayKey, "play", "Play"},
    {HotkeyId::Stop, setting::kStopMod, setting::kStopKey, "stop", "Stop"},
    {HotkeyId::Pause, setting::kPauseMod, setting::kPauseKey, "pause", "Pause"},
    {HotkeyId::Next, setting::kNextMod, setting::kNextKey, "next", "Next song"},
    {HotkeyId::Previous, setting::kPreviousMod, setting::kPreviousKey, "previous", "Previous song"},
}};

std::optional<HotkeyId> hotkeyIdOf(int32_t backendId)
{
    // A linear search over the rows. The global backendId is named with :: because the parameter
    // of the same name hides it.
    for (const HotkeyRow& row : kHotkeyRows)
        if (::backendId(row.id) == backendId)
            return row.id;
    return std::nullopt;
}
