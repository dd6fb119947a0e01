#pragma once
#include "core/Settings.h"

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

// One of the five fixed hotkeys: its id and where its combination is stored.
struct HotkeyRow {
    HotkeyId id;
    const char* section;
    char defaultLetter;
};

// Play, Stop, Pause, Next, Previous, in this order.
extern const std::array<HotkeyRow, 5> kHotkeyRows;

constexpr int32_t kModAlt = 1;
constexpr int32_t kModControl = 2;
constexpr int32_t kModShift = 4;

// The "Mod" and "Key" defaults of a row: Alt, and the character code of its letter.
inline std::string defaultMod()
{
    return "1";
}
inline std::string defaultKey(const HotkeyRow& row)
{
    return std::to_string(static_cast<int>(row.defaultLetter));
}

// A stored number rounded half to even, as a signed 32-bit integer; a text that is no number,
// or a number outside that range, gives the default.
int32_t readHotkeyNumber(Settings& settings, const std::string& section, const std::string& name,
                         const std::string& def);
