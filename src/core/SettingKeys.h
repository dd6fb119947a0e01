#pragma once
// Every setting the program stores: its section and name, the default a reader takes, and the
// numbers it accepts. Readers and writers name a setting only through this table, and the
// first run makes the sections listed here.
#include "core/PlayerEngine.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// What a number outside a setting's range reads as.
enum class OutOfRange {
    Default, // the default, as a damaged value does
    Nearest, // the nearer end of the range
};

struct SettingKey {
    const char* section;
    const char* name;
    // The text a reader takes when nothing usable is stored; empty where the reader keeps the
    // value it has (the editor's place, the engine's levels).
    const char* def;
    double low;
    double high;
    bool whole = false; // rounded half to even before the range applies
    OutOfRange outOfRange = OutOfRange::Default;
};

namespace setting
{

inline constexpr double kAnyLow = std::numeric_limits<double>::lowest();
inline constexpr double kAnyHigh = std::numeric_limits<double>::max();
// Ten million twips are some 7000 inches: no screen is that large, so such a value is damage.
inline constexpr double kFarestTwips = 1e7;
inline constexpr double kInt32Low = std::numeric_limits<int32_t>::min();
inline constexpr double kInt32High = std::numeric_limits<int32_t>::max();

// Any number: what it means is the reader's business.
constexpr SettingKey number(const char* section, const char* name, const char* def)
{
    return {section, name, def, kAnyLow, kAnyHigh};
}
// A place or size in twips, far from which lies damage; no default, the reader keeps its value.
constexpr SettingKey twips(const char* section, const char* name)
{
    return {section, name, "", -kFarestTwips, kFarestTwips};
}
// A level of the engine, whole; one beyond the engine's range means the nearer end, so -10000
// is silence rather than damage. No default: the engine keeps its level.
constexpr SettingKey level(const char* section, const char* name, double low, double high)
{
    return {section, name, "", low, high, true, OutOfRange::Nearest};
}
// A signed 32-bit whole number.
constexpr SettingKey wholeNumber(const char* section, const char* name, const char* def)
{
    return {section, name, def, kInt32Low, kInt32High, true};
}

// Shown at start when it reads 1; the splash window stores "1" or "0".
inline constexpr SettingKey kSplash = number("Global", "Splash", "1");

// The playlist editor's outer left and top edges and its client area's width and height.
inline constexpr SettingKey kWindowLeft = twips("Window", "Window Left");
inline constexpr SettingKey kWindowTop = twips("Window", "Window Top");
inline constexpr SettingKey kWindowWidth = twips("Window", "Window Width");
inline constexpr SettingKey kWindowHeight = twips("Window", "Window Height");

inline constexpr SettingKey kVolume = level("Options", "Volume", kSilentLevel, 0);
inline constexpr SettingKey kBalance = level("Options", "Balance", kSilentLevel, -kSilentLevel);
// A truth value: 0 playlist order, any other number random; stored as "0" or "-1".
inline constexpr SettingKey kPlaylistRandom = number("Options", "Playlist Random", "0");

// The hotkeys are on only when this reads 1; 2 is kept as a greyed check box.
inline constexpr SettingKey kHotkeysEnabled = number("Hotkeys", "Enabled", "1");
// 1 once the user was told that this desktop offers no global hotkeys; not in kAll.
inline constexpr SettingKey kHotkeysNoticeShown = number("Hotkeys", "Unavailable Notice", "0");
// Each hotkey's modifier flags (Alt) and the character code of its letter.
inline constexpr SettingKey kPlayMod = wholeNumber("Hotkeys\\Play", "Mod", "1");
inline constexpr SettingKey kPlayKey = wholeNumber("Hotkeys\\Play", "Key", "80");
inline constexpr SettingKey kStopMod = wholeNumber("Hotkeys\\Stop", "Mod", "1");
inline constexpr SettingKey kStopKey = wholeNumber("Hotkeys\\Stop", "Key", "83");
inline constexpr SettingKey kPauseMod = wholeNumber("Hotkeys\\Pause", "Mod", "1");
inline constexpr SettingKey kPauseKey = wholeNumber("Hotkeys\\Pause", "Key", "65");
inline constexpr SettingKey kNextMod = wholeNumber("Hotkeys\\Next", "Mod", "1");
inline constexpr SettingKey kNextKey = wholeNumber("Hotkeys\\Next", "Key", "78");
inline constexpr SettingKey kPreviousMod = wholeNumber("Hotkeys\\Previous", "Mod", "1");
inline constexpr SettingKey kPreviousKey = wholeNumber("Hotkeys\\Previous", "Key", "82");

// The folder the open and save dialogs start in: the one a file was last chosen in. A text, the
// folder's path as the system's bytes; not in kAll, whose entries are numbers. Its section is.
inline constexpr SettingKey kLastFolder = {"Options", "Last Folder", "", 0, 0};

// The whole table, in the order the store lists the sections.
// clang-format off
inline constexpr std::array<const SettingKey*, 19> kAll{
    &kSplash,
    &kWindowLeft, &kWindowTop, &kWindowWidth, &kWindowHeight,
    &kVolume, &kBalance, &kPlaylistRandom,
    &kHotkeysEnabled,
    &kPlayMod, &kPlayKey,
    &kStopMod, &kStopKey,
    &kPauseMod, &kPauseKey,
    &kNextMod, &kNextKey,
    &kPreviousMod, &kPreviousKey,
};
// clang-format on

} // namespace setting

// Every section of the table, once each, in the table's order: the sections the first run makes.
const std::vector<std::string>& settingsSections();
