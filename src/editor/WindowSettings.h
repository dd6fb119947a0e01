#pragma once
#include "core/PlayerEngine.h"
#include "core/Settings.h"

#include <string>

// The playlist editor's place and size in twips: the outer window's left and top edges and
// its client area's width and height.
struct WindowGeometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Reads the four stored values, each on its own: one that is missing, no number, or far
// beyond any screen keeps the value it has in `current`.
WindowGeometry readWindowGeometry(Settings& settings, const WindowGeometry& current);
// Writes all four; `withPlace` false leaves the stored left and top edges alone.
void writeWindowGeometry(Settings& settings, const WindowGeometry& geometry, bool withPlace = true);

// Gives the engine the stored volume and balance, each on its own, rounded halves to even.
// One that is missing, no number, or outside the engine's range leaves the engine's value.
void restoreSound(Settings& settings, PlayerEngine& engine);
void saveSound(Settings& settings, PlayerEngine& engine);

// A number of twips as stored: the shortest text of the single-precision number.
std::string twipsText(double twips);
