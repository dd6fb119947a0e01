#include "core/SettingValues.h"

#include "core/Rounding.h"

#include <algorithm>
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

namespace
{

// A number as the setting takes it, or nothing.
std::optional<double> taken(const SettingKey& key, std::optional<double> number)
{
    if (!number)
        return std::nullopt;
    const double value = key.whole ? roundHalfEven(*number) : *number;
    if (value >= key.low && value <= key.high)
        return value;
    if (key.outOfRange == OutOfRange::Nearest)
        return std::clamp(value, key.low, key.high);
    return std::nullopt;
}

} // namespace

std::optional<double> readStoredNumber(Settings& settings, const SettingKey& key)
{
    // The empty default reads as no number, so a missing value is told from a stored one.
    return taken(key, parseNumber(settings.readSetting(key.section, key.name, std::string())));
}

double readNumber(Settings& settings, const SettingKey& key)
{
    if (auto stored = readStoredNumber(settings, key))
        return *stored;
    return taken(key, parseNumber(key.def)).value_or(0);
}

int32_t readWhole(Settings& settings, const SettingKey& key)
{
    const double value = readNumber(settings, key);
    // Only a whole setting with a range inside 32 bits is read this way.
    return static_cast<int32_t>(
        std::clamp(roundHalfEven(value), setting::kInt32Low, setting::kInt32High));
}

bool readBool(Settings& settings, const SettingKey& key)
{
    return readNumber(settings, key) != 0;
}

std::string readText(Settings& settings, const SettingKey& key)
{
    return settings.readSetting(key.section, key.name, key.def);
}

void writeText(Settings& settings, const SettingKey& key, const std::string& text)
{
    settings.writeSetting(key.section, key.name, text);
}

void writeWhole(Settings& settings, const SettingKey& key, int32_t value)
{
    writeText(settings, key, std::to_string(value));
}

void writeBool(Settings& settings, const SettingKey& key, bool value)
{
    writeText(settings, key, value ? "-1" : "0");
}
