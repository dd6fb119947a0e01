#pragma once
#include "core/PlayerEngine.h"
#include "core/ScreenGeometry.h"
#include "core/Settings.h"

#include <cstdint>
#include <string>
#include <vector>

// The playlist editor's place and size in pixels: the outer window's left and top edges and
// its client area's width and height. The settings keep them in twips.
struct WindowGeometry {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct StoredWindowGeometry {
    WindowGeometry geometry;
    // A stored left or top edge other than the window's own: the place is one the user gave it.
    bool placeStored = false;
};

// Reads the four stored values, each on its own, in pixels: one that is missing, no number,
// or far beyond any screen keeps the value it has in `current`.
StoredWindowGeometry readWindowGeometry(Settings& settings, const WindowGeometry& current,
                                        const TwipsPerPixel& twips);
// Writes all four in twips; `withPlace` false leaves the stored left and top edges alone.
// What is written reads back as the same pixels.
void writeWindowGeometry(Settings& settings, const WindowGeometry& geometry,
                         const TwipsPerPixel& twips, bool withPlace = true);

// The editor's size as designed, in pixels of a design drawn at 96 DPI: its size until one
// is stored.
constexpr int32_t kDesignedWidth = 483;
constexpr int32_t kDesignedHeight = 372;

// Gives the engine the stored volume and balance, each on its own, rounded halves to even.
// One outside the engine's range gives its nearest end; one that is missing or no number
// leaves the engine's value.
void restoreSound(Settings& settings, PlayerEngine& engine);
void saveSound(Settings& settings, PlayerEngine& engine);

// What the editor saves when it was never made: its size as stored (the designed size for a
// value it would not have taken), volume and balance. The stored place stays as it is.
// `scale` and `twips` are the screen's it would have been shown on.
void saveUnmadeEditorSettings(Settings& settings, PlayerEngine& engine, const ScreenScale& scale,
                              const TwipsPerPixel& twips);

// Where a window restored at `window` goes so the user can reach it: where it is when it meets
// any of the screens' available areas; else inside the primary screen's `primary`, as near its
// stored place as it fits (monitors get unplugged).
PixelRect keepOnScreen(const PixelRect& window, const std::vector<PixelRect>& areas,
                       const PixelRect& primary);

// A number of twips as stored: the shortest text of the single-precision number.
std::string twipsText(double twips);
