#pragma once
#include "core/SettingKeys.h"

#include <array>
#include <cstdint>

// One of the five fixed hotkeys: its id at the backend and the settings of its combination.
struct HotkeyRow {
    int32_t id;
    const SettingKey& mod;
    const SettingKey& key;
};

// Play, Stop, Pause, Next, Previous, in this order.
extern const std::array<HotkeyRow, 5> kHotkeyRows;

constexpr int32_t kModAlt = 1;
constexpr int32_t kModControl = 2;
constexpr int32_t kModShift = 4;
