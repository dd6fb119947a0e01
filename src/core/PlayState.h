#pragma once
#include <iosfwd>

// What the engine is doing with its file.
enum class PlayState { Stopped, Paused, Playing };

// "Stopped", "Paused", "Playing": for messages and test output.
const char* playStateName(PlayState state);
std::ostream& operator<<(std::ostream& out, PlayState state);
