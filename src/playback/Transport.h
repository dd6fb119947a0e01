#pragma once
#include "core/Core.h"

#include <cstdint>

// The transport: the one way into playback. All on the UI thread.

void playSong(Core& core);
void pauseSong(Core& core);
void stopSong(Core& core);
void nextSong(Core& core);
void previousSong(Core& core);
// Plays entry n when its file exists, from startAt seconds, else tells the user; n outside
// 1..count does nothing.
void playIndex(Core& core, int32_t n, double startAt = 0);

// What the transport does when the engine announces a change or a failure.
void onPlayStateChange(Core& core, PlayState oldState, PlayState newState);
void onEngineError(Core& core);

// The transport following the engine's announcements while it lives.
class TransportFollower
{
  public:
    explicit TransportFollower(Core& core);

  private:
    Signal<PlayState, PlayState>::Connection stateChanged_;
    Signal<>::Connection failed_;
};
