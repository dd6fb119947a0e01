/*
 * Maps each PlayState to a fixed name, which the stream operator writes out.
 */
#include "core/PlayState.h"

#include <ostream>

const char* playStateName(PlayState state)
{
    switch (state) {
    case PlayState::Stopped:
        return "Stopped";
    case PlayState::Paused:
        return "Paused";
    case PlayState::Playing:
        return "Playing";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "?";
}

std::ostream& operator<<(std::ostream& out, PlayState state)
{
    return out << playStateName(state);
}
