#pragma once
#include "playback/SoundModule.h"

// The sound module, loaded on the first call and kept for the rest of the run. It is looked
// for where it is installed (TAMBORO_SOUND_MODULE_FROM_BIN, relative to the executable), then
// beside the executable, as in the build tree.
// Throws std::runtime_error naming the places tried when it cannot be loaded.
const SoundModule& soundModule();
