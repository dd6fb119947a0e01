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

namespace {

constexpr char kWindow[] = "Window";
constexpr char kOptions[] = "Options";
// Ten million twips are some 7000 inches: no screen is that large, so such a value is damage.
constexpr double kFarestTwips = 1e7;

// The stored value when it is a number within [low, high], else nothing.
std::optional<double> StoredNumber(Settings& settings, const char* section, const char* name,
                                   double low, double high)
{
    const auto value = ParseNumber(settings.ReadSetting(section, name, std::string()));
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

void ReadOne(Settings& settings, const char* name, double& value)
{
    IgnoreFailure([&] {
        if (auto stored = StoredNumber(settings, kWindow, name, -kFarestTwips, kFarestTwips))
            value = *stored;
    });
}

void RestoreOne(Settings& settings, const char* name, int32_t low, int32_t high,
                const std::function<void(int32_t)>& set)
{
    IgnoreFailure([&] {
        const auto stored = StoredNumber(settings, kOptions, name, low - 0.5, high + 0.5);
        if (!stored)
            return;
        set(static_cast<int32_t>(std::clamp(RoundHalfEven(*stored), double(low), double(high))));
    });
}

} // namespace

WindowGeometry ReadWindowGeometry(Settings& settings, const WindowGeometry& current)
{
    WindowGeometry g = current;
    ReadOne(settings, "Window Left", g.Left);
    ReadOne(settings, "Window Top", g.Top);
    ReadOne(settings, "Window Width", g.Width);
    ReadOne(settings, "Window Height", g.Height);
    return g;
}

void WriteWindowGeometry(Settings& settings, const WindowGeometry& g, bool withPlace)
{
    if (withPlace) {
        settings.WriteSetting(kWindow, "Window Left", TwipsText(g.Left));
        settings.WriteSetting(kWindow, "Window Top", TwipsText(g.Top));
    }
    settings.WriteSetting(kWindow, "Window Width", TwipsText(g.Width));
    settings.WriteSetting(kWindow, "Window Height", TwipsText(g.Height));
}

void RestoreSound(Settings& settings, PlayerEngine& engine)
{
    RestoreOne(settings, "Volume", -9640, 0, [&](int32_t v) { engine.SetVolume(v); });
    RestoreOne(settings, "Balance", -9640, 9640, [&](int32_t b) { engine.SetBalance(b); });
}

void SaveSound(Settings& settings, PlayerEngine& engine)
{
    settings.WriteSetting(kOptions, "Volume", std::to_string(engine.Volume()));
    settings.WriteSetting(kOptions, "Balance", std::to_string(engine.Balance()));
}

std::string TwipsText(double twips)
{
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<float>(twips),
                                   std::chars_format::fixed);
    if (ec != std::errc())
        return "0";
    return std::string(text, end);
}
