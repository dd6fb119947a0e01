#pragma once
#include "core/PlayerEngine.h"
#include "core/ScreenGeometry.h"
#include "core/Settings.h"

#include <cstdint>
#include <string>
#include <vector>

// The playlist editor's place and size in twips: the outer window's left and top edges and
// its client area's width and height.
struct WindowGeometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The editor's designed size, its size before one is stored.
constexpr double kDesignedWidthTwips = 7245;
constexpr double kDesignedHeightTwips = 5580;

// Reads the four stored values, each on its own: one that is missing, no number, or far
// beyond any screen keeps the value it has in `current`.
WindowGeometry readWindowGeometry(Settings& settings, const WindowGeometry& current);
// Writes all four; `withPlace` false leaves the stored left and top edges alone.
void writeWindowGeometry(Settings& settings, const WindowGeometry& geometry, bool withPlace = true);

// Gives the engine the stored volume and balance, each on its own, rounded halves to even.
// One outside the engine's range gives its nearest end; one that is missing or no number
// leaves the engine's value.
void restoreSound(Settings& settings, PlayerEngine& engine);
void saveSound(Settings& settings, PlayerEngine& engine);

// What the editor saves when it was never made: its size as stored (the designed size for a
// value it would not have taken), volume and balance. The stored place stays as it is.
void saveUnmadeEditorSettings(Settings& settings, PlayerEngine& engine);

// Where a window restored at `window` goes so the user can reach it: where it is when it meets
// any of the screens' available areas; else inside the primary screen's `primary`, as near its
// stored place as it fits (monitors get unplugged).
PixelRect keepOnScreen(const PixelRect& window, const std::vector<PixelRect>& areas,
                       const PixelRect& primary);

// A number of twips as stored: the shortest text of the single-precision number.
std::string twipsText(double twips);
