#include "playback/Transport.h"

#include "core/FilePaths.h"

#include <algorithm>

namespace
{

// Opens entry n when its file exists, else tells the user; whether the engine got a file.
bool openEntry(Core& core, int32_t n)
{
    Playlist& s = core.playlist;
    if (!s.isEntry(n))
        return false;
    const std::string path = s.entry(n);
    if (!fileExists(path)) {
        core.notifier.animate("Could not play the file " + s.entryFileName(n) +
                              " because it could not be found!");
        return false;
    }
    s.setCurrentIndex(n);
    s.themeSoundPlaying = false;
    core.engine.setFileName(path);
    return true;
}

// The step of nextSong and previousSong: +1 or -1 in order, a random pick in random mode.
// Whether the engine got a file.
bool step(Core& core, int32_t direction)
{
    Playlist& s = core.playlist;
    const int32_t count = s.count();
    if (count <= 0)
        return false;
    if (s.random()) {
        const bool picked = openEntry(core, core.random.pickIndex(count));
        // Opens the same file again when the pick existed, so it starts from its beginning;
        // after a missing pick, restarts the entry that was current.
        const bool restarted = openEntry(core, s.currentIndex());
        return picked || restarted;
    }
    int64_t next = static_cast<int64_t>(s.currentIndex()) + direction;
    if (direction > 0 && !s.isEntry(next))
        next = 1;
    else if (direction < 0 && next < 1)
        next = count;
    else if (!s.isEntry(next))
        next = count; // a stale index past the end steps back to the last entry
    s.setCurrentIndex(static_cast<int32_t>(next));
    return openEntry(core, s.currentIndex());
}

// Moves on after a song ended or failed. A file that vanished since it was added fails like
// a damaged one: the next entry is tried, until every entry has failed in a row.
void advance(Core& core)
{
    Playlist& s = core.playlist;
    while (s.count() > 0 && !step(core, +1)) {
        if (++s.failedInARow >= s.count()) {
            s.failedInARow = 0;
            return;
        }
    }
}

// The entry Play starts while nothing plays: the current one, else the one the last stop
// left (found again by its path when the playlist changed since), else the first.
int32_t entryToStart(const Playlist& s)
{
    if (s.isEntry(s.currentIndex()))
        return s.currentIndex();
    if (s.isEntry(s.stoppedIndex) && s.entry(s.stoppedIndex) == s.stoppedPath)
        return s.stoppedIndex;
    const auto& entries = s.entries();
    const auto found = std::find(entries.begin(), entries.end(), s.stoppedPath);
    if (!s.stoppedPath.empty() && found != entries.end())
        return static_cast<int32_t>(found - entries.begin()) + 1;
    return 1;
}

} // namespace

void playSong(Core& core)
{
    Playlist& s = core.playlist;
    if (s.count() <= 0)
        return;
    // Resumes a pause; from a stop, the entry starts again as a chosen one does, so it
    // carries the play mark and the song after it follows.
    if (core.engine.playState() != PlayState::Stopped)
        core.engine.play();
    else
        playIndex(core, entryToStart(s));
}

void pauseSong(Core& core)
{
    core.engine.pause();
}

void stopSong(Core& core)
{
    Playlist& s = core.playlist;
    // Set before stop, so the flag is in place whenever the engine reports the stop. An
    // engine that is stopped already reports nothing, and a flag left standing would
    // swallow the end of a later song.
    s.stopRequested = core.engine.playState() != PlayState::Stopped;
    core.engine.stop();
    core.engine.setCurrentPosition(0);
    if (s.isEntry(s.currentIndex())) {
        s.stoppedIndex = s.currentIndex();
        s.stoppedPath = s.entry(s.currentIndex());
    }
    s.setCurrentIndex(-1);
}

void playIndex(Core& core, int32_t n)
{
    armHandler(core.errors, [&] { openEntry(core, n); });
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
            // The stop report consumes a stop request even with an empty playlist (the last
            // entry was removed): left standing it would swallow a later song's end.
            if (s.stopRequested)
                s.stopRequested = false;
            else if (s.count() > 0)
                advance(core);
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
            advance(core);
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
