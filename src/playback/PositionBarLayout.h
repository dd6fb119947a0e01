#pragma once
#include "core/Rounding.h"

#include <cstdint>
#include <string>

// The arithmetic of one drawing of the position bar, in the bar's pixels.

struct PositionBarDrawing {
    bool empty = true;       // no duration known: the back colour alone, no text
    double percent = 0;      // unrounded, clamped to 0..100
    int32_t shown = 0;       // the percentage written on the bar
    double fillWidth = 0;    // pixels filled from the left in the highlight colour
    bool textOnFill = false; // over 50: in the back colour, centred in the filled part
    double textLeft = 0;
    double textTop = 0;
};

// The text written on the bar for a drawing: "42%".
std::string percentText(int32_t shown);

// The percentage a position shows, or nothing (-1) when the duration is 0 or unknown.
int32_t shownPercent(double position, double duration);

// Lays out a drawing whose text (percentText of shownPercent) measures textWidth x textHeight.
PositionBarDrawing layOutPositionBar(double position, double duration, double width, double height,
                                     double textWidth, double textHeight);

// A stream's time played, as written on its bar: "0:42", "12:05", "1:02:03".
std::string elapsedText(double seconds);

// Where a click at x on a bar `width` pixels wide seeks to, in seconds; -1 when the click
// cannot name a place (no duration known, or a bar without width).
double clickSeekPosition(double duration, double x, double width);
