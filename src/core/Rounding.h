#pragma once
#include <cmath>

// Rounds to the nearest whole number, halves to the even neighbour (50.5 -> 50, 51.5 -> 52),
// whatever rounding mode is set.
inline double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}
