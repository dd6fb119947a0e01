#include "playback/Transport.h"

#include "core/FilePaths.h"

#include <utility>

namespace
{

// The step of nextSong and previousSong: +1 or -1 in order, a random pick in random mode.
void step(Core& core, int32_t direction)
{
    Playlist& s = core.playlist;
    const int32_t count = s.count();
    if (count <= 0)
        return;
    if (s.random()) {
        playIndex(core, core.random.pickIndex(count));
        // Opens the same file again when the pick existed, so it starts from its beginning;
        // after a missing pick, restarts the entry that was current.
        playIndex(core, s.currentIndex());
        return;
    }
    int64_t next = static_cast<int64_t>(s.currentIndex()) + direction;
    if (direction > 0 && !s.isEntry(next))
        next = 1;
    else if (direction < 0 && next < 1)
        next = count;
    else if (!s.isEntry(next))
        next = count; // a stale index past the end steps back to the last entry
    s.setCurrentIndex(static_cast<int32_t>(next));
    playIndex(core, s.currentIndex());
}

} // namespace

void playSong(Core& core)
{
    Playlist& s = core.playlist;
    if (const auto resumeAt = std::exchange(s.resumeAt, std::nullopt);
        resumeAt && s.isEntry(s.currentIndex())) {
        playIndex(core, s.currentIndex(), *resumeAt);
        return;
    }
    core.engine.play();
}

void pauseSong(Core& core)
{
    core.engine.pause();
}

void stopSong(Core& core)
{
    // Set before stop, so the flag is in place whenever the engine reports the stop.
    core.playlist.stopRequested = true;
    core.engine.stop();
    core.engine.setCurrentPosition(0);
    core.playlist.setCurrentIndex(-1);
}

void playIndex(Core& core, int32_t n, double startAt)
{
    armHandler(core.errors, [&] {
        Playlist& s = core.playlist;
        if (!s.isEntry(n))
            return;
        s.resumeAt.reset(); // another entry chosen: the one brought back is let go
        const std::string path = s.entry(n);
        if (fileExists(path)) {
            s.setCurrentIndex(n);
            s.themeSoundPlaying = false;
            core.engine.setFileName(path);
            if (startAt > 0)
                core.engine.setCurrentPosition(startAt);
        } else {
            core.notifier.animate("Could not play the file " + s.entryFileName(n) +
                                  " because it could not be found!");
        }
    });
}

void nextSong(Core& core)
{
    armHandler(core.errors, [&] { step(core, +1); });
}

void previousSong(Core& core)
{
    armHandler(core.errors, [&] { step(core, -1); });
}

void onPlayStateChange(Core& core, PlayState /*oldState*/, PlayState newState)
{
    armHandler(core.errors, [&] {
        Playlist& s = core.playlist;
        core.status.set(newState);
        switch (newState) {
        case PlayState::Playing:
            s.failedInARow = 0;
            break;
        case PlayState::Paused:
            break;
        case PlayState::Stopped:
            if (s.count() > 0) {
                if (s.stopRequested)
                    s.stopRequested = false;
                else if (!s.resumeAt)
                    nextSong(core);
            }
            break;
        }
    });
}

// A damaged or unsupported file must not end the program and lose the playlist: tell the
// user and go on as if the song had ended, until every entry has failed in a row.
void onEngineError(Core& core)
{
    armHandler(core.errors, [&] {
        Playlist& s = core.playlist;
        if (s.themeSoundPlaying) {
            s.themeSoundPlaying = false;
            return;
        }
        if (s.isEntry(s.currentIndex()))
            core.notifier.animate("Could not play the file " + s.entryFileName(s.currentIndex()) +
                                  " because it is damaged or its format is not supported.");
        core.status.set(PlayState::Stopped);
        if (s.count() <= 0)
            return;
        if (++s.failedInARow >= s.count()) {
            s.failedInARow = 0;
            return;
        }
        if (s.stopRequested)
            s.stopRequested = false;
        else
            nextSong(core);
    });
}

TransportFollower::TransportFollower(Core& core)
    : stateChanged_(
          core.engine.stateChanged.connect([&core](PlayState oldState, PlayState newState) {
              onPlayStateChange(core, oldState, newState);
          })),
      failed_(core.engine.failed.connect([&core] { onEngineError(core); }))
{
}
