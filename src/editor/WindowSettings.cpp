#include "editor/WindowSettings.h"

#include "core/SettingValues.h"
#include "core/UnexpectedError.h"
#include "playback/PositionBarLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

namespace
{

constexpr char kWindow[] = "Window";
constexpr char kOptions[] = "Options";
// Ten million twips are some 7000 inches: no screen is that large, so such a value is damage.
constexpr double kFarestTwips = 1e7;

// The stored value when it is a number within [low, high], else nothing.
std::optional<double> storedNumber(Settings& settings, const char* section, const char* name,
                                   double low, double high)
{
    const auto value = parseNumber(settings.readSetting(section, name, std::string()));
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

void readOne(Settings& settings, const char* name, double& value)
{
    ignoreFailure([&] {
        if (auto stored = storedNumber(settings, kWindow, name, -kFarestTwips, kFarestTwips))
            value = *stored;
    });
}

void restoreOne(Settings& settings, const char* name, int32_t low, int32_t high,
                const std::function<void(int32_t)>& set)
{
    ignoreFailure([&] {
        const auto stored = storedNumber(settings, kOptions, name, low - 0.5, high + 0.5);
        if (!stored)
            return;
        set(static_cast<int32_t>(std::clamp(roundHalfEven(*stored), double(low), double(high))));
    });
}

} // namespace

WindowGeometry readWindowGeometry(Settings& settings, const WindowGeometry& current)
{
    WindowGeometry g = current;
    readOne(settings, "Window Left", g.left);
    readOne(settings, "Window Top", g.top);
    readOne(settings, "Window Width", g.width);
    readOne(settings, "Window Height", g.height);
    return g;
}

void writeWindowGeometry(Settings& settings, const WindowGeometry& g, bool withPlace)
{
    if (withPlace) {
        settings.writeSetting(kWindow, "Window Left", twipsText(g.left));
        settings.writeSetting(kWindow, "Window Top", twipsText(g.top));
    }
    settings.writeSetting(kWindow, "Window Width", twipsText(g.width));
    settings.writeSetting(kWindow, "Window Height", twipsText(g.height));
}

void restoreSound(Settings& settings, PlayerEngine& engine)
{
    restoreOne(settings, "Volume", kSilentLevel, 0, [&](int32_t v) { engine.setVolume(v); });
    restoreOne(settings, "Balance", kSilentLevel, -kSilentLevel,
               [&](int32_t b) { engine.setBalance(b); });
}

void saveSound(Settings& settings, PlayerEngine& engine)
{
    settings.writeSetting(kOptions, "Volume", std::to_string(engine.volume()));
    settings.writeSetting(kOptions, "Balance", std::to_string(engine.balance()));
}

std::string twipsText(double twips)
{
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<float>(twips),
                                   std::chars_format::fixed);
    if (ec != std::errc())
        return "0";
    return std::string(text, end);
}
