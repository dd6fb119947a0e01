#pragma once
#include "core/Core.h"

#include <cstdint>

// The transport: the one way into playback. All on the UI thread.

void PlaySong(Core& core);
void PauseSong(Core& core);
void StopSong(Core& core);
void NextSong(Core& core);
void PreviousSong(Core& core);
// Plays entry n when its file exists, else tells the user; n outside 1..count does nothing.
void PlayIndex(Core& core, int32_t n);

// The engine's two events, forwarded by the owner of the engine.
void OnPlayStateChange(Core& core, int32_t oldState, int32_t newState);
void OnEngineError(Core& core);
