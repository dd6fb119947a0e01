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

// Sets `pixels` from the stored twips; true when they differ from the twips `pixels` had.
bool readOne(Settings& settings, const char* name, double twipsPerPixel, int32_t& pixels)
{
    bool differs = false;
    ignoreFailure([&] {
        if (auto stored = storedNumber(settings, kWindow, name, -kFarestTwips, kFarestTwips)) {
            differs = *stored != pixelsToTwips(pixels, twipsPerPixel);
            pixels = twipsToPixels(*stored, twipsPerPixel);
        }
    });
    return differs;
}

// A level beyond the engine's range means its nearest end: -10000 is silence, not full volume.
void restoreOne(Settings& settings, const char* name, int32_t low, int32_t high,
                const std::function<void(int32_t)>& set)
{
    ignoreFailure([&] {
        const auto stored = parseNumber(settings.readSetting(kOptions, name, std::string()));
        if (!stored)
            return;
        set(static_cast<int32_t>(std::clamp(roundHalfEven(*stored), double(low), double(high))));
    });
}

bool meets(const PixelRect& a, const PixelRect& b)
{
    const int64_t aWidth = std::max<int64_t>(a.width, 1), aHeight = std::max<int64_t>(a.height, 1);
    const int64_t bWidth = std::max<int64_t>(b.width, 1), bHeight = std::max<int64_t>(b.height, 1);
    return a.x < b.x + bWidth && b.x < a.x + aWidth && a.y < b.y + bHeight && b.y < a.y + aHeight;
}

// The start of a span of `length` inside [areaStart, areaStart + areaLength), as near `start`
// as fits; the area's start when the span is longer than the area.
int32_t placeInside(int32_t start, int32_t length, int32_t areaStart, int32_t areaLength)
{
    const int64_t last = int64_t(areaStart) + areaLength - length;
    return static_cast<int32_t>(std::max<int64_t>(areaStart, std::min<int64_t>(start, last)));
}

} // namespace

StoredWindowGeometry readWindowGeometry(Settings& settings, const WindowGeometry& current,
                                        const TwipsPerPixel& twips)
{
    StoredWindowGeometry stored{current};
    WindowGeometry& g = stored.geometry;
    const bool left = readOne(settings, "Window Left", twips.x, g.left);
    const bool top = readOne(settings, "Window Top", twips.y, g.top);
    readOne(settings, "Window Width", twips.x, g.width);
    readOne(settings, "Window Height", twips.y, g.height);
    stored.placeStored = left || top;
    return stored;
}

void writeWindowGeometry(Settings& settings, const WindowGeometry& g, const TwipsPerPixel& twips,
                         bool withPlace)
{
    const auto text = [](int32_t pixels, double twipsPerPixel) {
        return twipsText(pixelsToTwips(pixels, twipsPerPixel));
    };
    if (withPlace) {
        settings.writeSetting(kWindow, "Window Left", text(g.left, twips.x));
        settings.writeSetting(kWindow, "Window Top", text(g.top, twips.y));
    }
    settings.writeSetting(kWindow, "Window Width", text(g.width, twips.x));
    settings.writeSetting(kWindow, "Window Height", text(g.height, twips.y));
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

void saveUnmadeEditorSettings(Settings& settings, PlayerEngine& engine, const ScreenScale& scale,
                              const TwipsPerPixel& twips)
{
    const WindowGeometry designed{0, 0, scaledPixels(kDesignedWidth, scale.x),
                                  scaledPixels(kDesignedHeight, scale.y)};
    writeWindowGeometry(settings, readWindowGeometry(settings, designed, twips).geometry, twips,
                        false);
    saveSound(settings, engine);
}

PixelRect keepOnScreen(const PixelRect& window, const std::vector<PixelRect>& areas,
                       const PixelRect& primary)
{
    if (std::any_of(areas.begin(), areas.end(),
                    [&](const PixelRect& area) { return meets(window, area); }))
        return window;
    PixelRect kept = window;
    kept.x = placeInside(window.x, window.width, primary.x, primary.width);
    kept.y = placeInside(window.y, window.height, primary.y, primary.height);
    return kept;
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
