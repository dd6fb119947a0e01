#pragma once
#include "core/Settings.h"
#include "core/PlayerEngine.h"

#include <string>

// The playlist editor's place and size in twips: the outer window's left and top edges and
// its client area's width and height.
struct WindowGeometry {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// Reads the four stored values, each on its own: one that is missing, no number, or far
// beyond any screen keeps the value it has in `current`.
WindowGeometry ReadWindowGeometry(Settings& settings, const WindowGeometry& current);
// Writes all four; `withPlace` false leaves the stored left and top edges alone.
void WriteWindowGeometry(Settings& settings, const WindowGeometry& geometry, bool withPlace = true);

// Gives the engine the stored volume and balance, each on its own, rounded halves to even.
// One that is missing, no number, or outside the engine's range leaves the engine's value.
void RestoreSound(Settings& settings, PlayerEngine& engine);
void SaveSound(Settings& settings, PlayerEngine& engine);

// A number of twips as stored: the shortest text of the single-precision number.
std::string TwipsText(double twips);
