/*
 * Moves the playlist editor's size and place, and the engine's volume and balance, between live
 * values and the settings. Sizes and places are stored in twips, converted per axis with the
 * screen's twips-per-pixel factors. Each stored value is read inside its own ignoreFailure call
 * through readOne or restoreOne, so the values are taken one by one. keepOnScreen decides where a
 * restored window may go, and twipsText gives the text every twips value is written as.
 */
#include "editor/WindowSettings.h"

#include "core/SettingValues.h"
#include "core/UnexpectedError.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>

namespace
{

// Sets `pixels` from the stored twips; true when they differ from the twips `pixels` had.
bool readOne(Settings& settings, const SettingKey& key, double twipsPerPixel, int32_t& pixels)
{
    // Starts false, so a value that is not stored reports no difference and leaves `pixels` as it
    // was.
    bool differs = false;
    ignoreFailure([&] {
        if (auto stored = readStoredNumber(settings, key)) {
            // The comparison has to come before `pixels` is overwritten, because it measures the
            // stored twips against what the window's current pixels convert to; readWindowGeometry
            // uses this for placeStored.
            differs = *stored != pixelsToTwips(pixels, twipsPerPixel);
            pixels = twipsToPixels(*stored, twipsPerPixel);
        }
    });
    return differs;
}

// Calls `set` only when a number is stored, passing it through static_cast to int32_t; a missing
// value makes no call, so the engine keeps its own.
void restoreOne(Settings& settings, const SettingKey& key, const std::function<void(int32_t)>& set)
{
    ignoreFailure([&] {
        if (auto stored = readStoredNumber(settings, key))
            set(static_cast<int32_t>(*stored));
    });
}

// Overlap of two rectangles as half-open spans, with width and height each raised to at least 1 so
// that an empty rectangle still counts as its corner point. For example, a at x 0 with width 0
// spans [0,1) and b at x 1 gives 1 < 0 + 1 false, so they do not meet. The sums are done in 64
// bits so x + width cannot overflow.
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
    // The furthest start that still fits. With area 0 and 1920, a 500-wide span starting at 1800
    // gives last 1420 and the result 1420. A 2000-wide span gives last -80, and the max picks the
    // area's start, 0.
    const int64_t last = int64_t(areaStart) + areaLength - length;
    return static_cast<int32_t>(std::max<int64_t>(areaStart, std::min<int64_t>(start, last)));
}

} // namespace

StoredWindowGeometry readWindowGeometry(Settings& settings, const WindowGeometry& current,
                                        const TwipsPerPixel& twips)
{
    // Starts from `current`, so every value that is not stored keeps the window's own.
    StoredWindowGeometry stored{current};
    WindowGeometry& g = stored.geometry;
    const bool left = readOne(settings, setting::kWindowLeft, twips.x, g.left);
    const bool top = readOne(settings, setting::kWindowTop, twips.y, g.top);
    readOne(settings, setting::kWindowWidth, twips.x, g.width);
    readOne(settings, setting::kWindowHeight, twips.y, g.height);
    // Only the edges count here; a stored width or height that differs does not mark the place as
    // stored.
    stored.placeStored = left || top;
    return stored;
}

void writeWindowGeometry(Settings& settings, const WindowGeometry& g, const TwipsPerPixel& twips,
                         bool withPlace)
{
    const auto text = [](int32_t pixels, double twipsPerPixel) {
        return twipsText(pixelsToTwips(pixels, twipsPerPixel));
    };
    // Width and height are always written; the edges only when asked.
    if (withPlace) {
        writeText(settings, setting::kWindowLeft, text(g.left, twips.x));
        writeText(settings, setting::kWindowTop, text(g.top, twips.y));
    }
    writeText(settings, setting::kWindowWidth, text(g.width, twips.x));
    writeText(settings, setting::kWindowHeight, text(g.height, twips.y));
}

void restoreSound(Settings& settings, PlayerEngine& engine)
{
    // Volume first, then balance; each is restored whether or not the other was stored.
    restoreOne(settings, setting::kVolume, [&](int32_t v) { engine.setVolume(v); });
    restoreOne(settings, setting::kBalance, [&](int32_t b) { engine.setBalance(b); });
}

void saveSound(Settings& settings, PlayerEngine& engine)
{
    // Stores the engine's present values as whole numbers.
    writeWhole(settings, setting::kVolume, engine.volume());
    writeWhole(settings, setting::kBalance, engine.balance());
}

void saveUnmadeEditorSettings(Settings& settings, PlayerEngine& engine, const ScreenScale& scale,
                              const TwipsPerPixel& twips)
{
    // A size that is stored stays exactly as it is (no round trip through pixels); one the
    // window would not have taken becomes the designed one.
    const auto keepOrDesign = [&](const SettingKey& key, int32_t designedPixels, double perPixel) {
        ignoreFailure([&] {
            // Only a value that is absent, or that readStoredNumber gives nothing for, is written;
            // any stored number stays untouched.
            if (!readStoredNumber(settings, key))
                writeText(settings, key, twipsText(pixelsToTwips(designedPixels, perPixel)));
        });
    };
    // The designed size is scaled by this screen's factor for each axis, then converted with that
    // same axis's twips factor.
    keepOrDesign(setting::kWindowWidth, scaledPixels(kDesignedWidth, scale.x), twips.x);
    keepOrDesign(setting::kWindowHeight, scaledPixels(kDesignedHeight, scale.y), twips.y);
    // Volume and balance are saved as well; the stored left and top are never touched here.
    saveSound(settings, engine);
}

PixelRect keepOnScreen(const PixelRect& window, const std::vector<PixelRect>& areas,
                       const PixelRect& primary)
{
    // A window that meets any area comes back unchanged. With an empty `areas` list, it is always
    // moved into `primary`. Only x and y ever change, never the size.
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
    // Without a precision argument, to_chars gives the shortest text that reads back as the same
    // float; 1440.0 becomes "1440".
    auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<float>(twips),
                                   std::chars_format::fixed);
    // A float too large for 32 characters in fixed notation makes to_chars fail, and the stored
    // text becomes "0".
    if (ec != std::errc())
        return "0";
    return std::string(text, end);
}
