#pragma once
#include "core/SettingKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The five fixed hotkeys, by the command each runs; the number is the id at the backend.
enum class HotkeyId : int32_t {
    Play = 1,
    Stop = 2,
    Pause = 3,
    Next = 4,
    Previous = 5,
};

// The hotkey a backend id stands for; nothing for an id that is none of ours.
std::optional<HotkeyId> hotkeyIdOf(int32_t backendId);
inline int32_t backendId(HotkeyId id)
{
    return static_cast<int32_t>(id);
}

// One of the five fixed hotkeys: its id, the settings of its combination, and the name and
// description the desktop's shortcut settings show.
struct HotkeyRow {
    HotkeyId id;
    const SettingKey& mod;
    const SettingKey& key;
    const char* name;
    const char* description;
};

// Play, Stop, Pause, Next, Previous, in this order.
extern const std::array<HotkeyRow, 5> kHotkeyRows;

constexpr int32_t kModAlt = 1;
constexpr int32_t kModControl = 2;
constexpr int32_t kModShift = 4;
