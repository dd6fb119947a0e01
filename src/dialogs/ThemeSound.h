#pragma once
#include "core/Core.h"

#include <string>

// The theme sound, in the program folder.
inline constexpr const char* kThemeSoundName = "Tamboro.mp3";

// When the theme sound is in the program folder, puts it into the engine, which starts
// playing it in place of whatever played; otherwise leaves the engine alone. True when
// the theme was put in.
bool playThemeSound(Core& core, const std::string& programFolder);
