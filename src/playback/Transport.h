#pragma once
#include "core/Core.h"

#include <cstdint>

// The transport: the one way into playback. All on the UI thread.

// Resumes a paused song; while stopped, starts the current entry, else the one the last stop
// left, else the first. With an empty playlist it does nothing.
void playSong(Core& core);
void pauseSong(Core& core);
// Asks for a stop that the engine's next stopped report consumes; an engine that is stopped
// already reports none, so then no request is left behind.
void stopSong(Core& core);
void nextSong(Core& core);
void previousSong(Core& core);
// Plays entry n when its file exists, from startAt seconds, else tells the user; n outside
// 1..count does nothing.
void playIndex(Core& core, int32_t n, double startAt = 0);

// What the transport does when the engine announces a change or a failure. After a song
// ends or fails, an entry whose file vanished is told and skipped like a damaged one, until
// every entry has failed in a row.
void onPlayStateChange(Core& core, PlayState oldState, PlayState newState);
void onEngineError(Core& core);
// Gapless playback: near a song's end the transport picks the entry that follows by the
// rules of the advance and queues it in the engine; when it takes over, it becomes the
// current entry. Where nothing can be queued, the song ends and the advance runs as ever.
void onNearingEnd(Core& core);
void onQueuedStarted(Core& core);

// The transport following the engine's announcements while it lives.
class TransportFollower
{
  public:
    explicit TransportFollower(Core& core);

  private:
    Signal<PlayState, PlayState>::Connection stateChanged_;
    Signal<>::Connection failed_, nearingEnd_, queuedStarted_;
};
