#include "core/SettingValues.h"

#include <charconv>
#include <cmath>

std::optional<double> parseNumber(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t'))
        --last;
    if (first < last && *first == '+')
        ++first;
    double value = 0;
    // from_chars ignores the locale; the fixed format takes no exponent.
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (first == last || ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double readNumberSetting(Settings& settings, const std::string& section, const std::string& name,
                         const std::string& def)
{
    if (auto stored = parseNumber(settings.readSetting(section, name, def)))
        return *stored;
    return parseNumber(def).value_or(0);
}

bool readTruthSetting(Settings& settings, const std::string& section, const std::string& name,
                      const std::string& def)
{
    return readNumberSetting(settings, section, name, def) != 0;
}
