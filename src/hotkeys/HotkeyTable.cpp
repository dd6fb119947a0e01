#include "hotkeys/HotkeyTable.h"

#include "core/SettingValues.h"

#include <cmath>
#include <limits>
#include <optional>

const std::array<HotkeyRow, 5> kHotkeyRows{{
    {1, "Hotkeys\\Play", 'P'},
    {2, "Hotkeys\\Stop", 'S'},
    {3, "Hotkeys\\Pause", 'A'},
    {4, "Hotkeys\\Next", 'N'},
    {5, "Hotkeys\\Previous", 'R'},
}};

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
