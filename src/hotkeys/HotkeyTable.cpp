#include "hotkeys/HotkeyTable.h"

#include "core/SettingValues.h"

#include <cmath>
#include <limits>

const std::array<HotkeyRow, 5> kHotkeyRows{{
    {HotkeyId::Play, "Hotkeys\\Play", 'P'},
    {HotkeyId::Stop, "Hotkeys\\Stop", 'S'},
    {HotkeyId::Pause, "Hotkeys\\Pause", 'A'},
    {HotkeyId::Next, "Hotkeys\\Next", 'N'},
    {HotkeyId::Previous, "Hotkeys\\Previous", 'R'},
}};

std::optional<HotkeyId> hotkeyIdOf(int32_t backendId)
{
    for (const HotkeyRow& row : kHotkeyRows)
        if (::backendId(row.id) == backendId)
            return row.id;
    return std::nullopt;
}

namespace
{

std::optional<int32_t> toInt32(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode: half to even
    if (rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

} // namespace

int32_t readHotkeyNumber(Settings& settings, const std::string& section, const std::string& name,
                         const std::string& def)
{
    if (auto value = toInt32(readNumberSetting(settings, section, name, def)))
        return *value;
    return toInt32(parseNumber(def).value_or(0)).value_or(0);
}
