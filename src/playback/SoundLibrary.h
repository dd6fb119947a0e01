#pragma once
#include "playback/SoundModule.h"

// The sound module, loaded on the first call (see moduleEntry) and kept for the rest of the
// run. Throws std::runtime_error when it cannot be loaded.
const SoundModule& soundModule();
