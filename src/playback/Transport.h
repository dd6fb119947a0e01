#pragma once
#include "core/Core.h"

#include <cstdint>

// The transport: the one way into playback. All on the UI thread.

void playSong(Core& core);
void pauseSong(Core& core);
void stopSong(Core& core);
void nextSong(Core& core);
void previousSong(Core& core);
// Plays entry n when its file exists, else tells the user; n outside 1..count does nothing.
void playIndex(Core& core, int32_t n);

// The engine's two events, forwarded by the owner of the engine.
void onPlayStateChange(Core& core, int32_t oldState, int32_t newState);
void onEngineError(Core& core);
