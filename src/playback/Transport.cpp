#include "playback/Transport.h"

#include "core/FilePaths.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace
{

// Opens entry n when its file exists, else tells the user; whether the engine got a file.
// A start past 0 seconds resumes the entry there.
bool openEntry(Core& core, int32_t n, double startAt = 0)
{
    Playlist& s = core.playlist;
    if (!s.isEntry(n))
        return false;
    s.resumeAt.reset(); // another entry chosen: the one brought back is let go
    const std::string path = s.entry(n);
    if (!fileExists(path)) {
        core.notifier.notify("Could not play the file " + displayName(s.entryFileName(n)) +
                             " because it could not be found!");
        return false;
    }
    s.setCurrentIndex(n);
    s.themeSoundPlaying = false;
    s.queued.clear(); // a new file replaces whatever the engine had queued
    core.engine.setFileName(path);
    if (startAt > 0)
        core.engine.setCurrentPosition(startAt);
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

// Entry n's number now: the same when it still holds the path, else the first entry with
// that path (the playlist was edited meanwhile), else n.
int32_t findAgain(const Playlist& s, int32_t n, const std::string& path)
{
    if (s.isEntry(n) && s.entry(n) == path)
        return n;
    const auto& entries = s.entries();
    const auto found = std::find(entries.begin(), entries.end(), path);
    return found == entries.end() ? n : static_cast<int32_t>(found - entries.begin()) + 1;
}

// The entry that follows the current song (or the last one queued) by the rules of the
// advance, when it can be queued now: not after a stop request, nor when a round of
// failures would end playback, nor for a file that cannot be opened, nor for a random pick
// that fails. In those cases the song ends as ever and the advance after it runs, telling
// the user what it meets.
std::optional<Playlist::QueuedEntry> entryToQueue(Core& core)
{
    Playlist& s = core.playlist;
    const int32_t count = s.count();
    if (count <= 0 || s.stopRequested || s.themeSoundPlaying)
        return std::nullopt;
    Playlist::QueuedEntry next;
    if (s.random()) {
        next.index = core.random.pickIndex(count);
        if (!s.isEntry(next.index) || !fileExists(s.entry(next.index)))
            return std::nullopt;
    } else {
        int32_t failures = s.failedInARow;
        int64_t n = s.currentIndex();
        for (const Playlist::QueuedEntry& ahead : s.queued) {
            failures += static_cast<int32_t>(ahead.skipped.size());
            n = findAgain(s, ahead.index, ahead.path);
        }
        for (;;) {
            n = s.isEntry(n + 1) ? n + 1 : 1;
            if (fileExists(s.entry(n)))
                break;
            next.skipped.push_back(displayName(s.entryFileName(n)));
            if (++failures >= count)
                return std::nullopt;
        }
        next.index = static_cast<int32_t>(n);
    }
    next.path = s.entry(next.index);
    if (!std::ifstream(next.path, std::ios::binary).is_open())
        return std::nullopt;
    return next;
}

// The queued entry became the current one: the vanished entries skipped on the way are
// told, as the advance tells them, and the entry carries the play mark.
void takeQueued(Core& core)
{
    Playlist& s = core.playlist;
    const Playlist::QueuedEntry queued = std::move(s.queued.front());
    s.queued.pop_front();
    for (const std::string& name : queued.skipped)
        core.notifier.notify("Could not play the file " + name + " because it could not be found!");
    s.failedInARow += static_cast<int32_t>(queued.skipped.size());
    s.themeSoundPlaying = false;
    s.setCurrentIndex(findAgain(s, queued.index, queued.path));
}

// The entry Play starts while nothing plays: the current one, else the one the last stop
// left (found again by its path when the playlist changed since), else the first.
int32_t entryToStart(const Playlist& s)
{
    if (s.isEntry(s.currentIndex()))
        return s.currentIndex();
    const int32_t stopped = findAgain(s, s.stoppedIndex, s.stoppedPath);
    return s.isEntry(stopped) && s.entry(stopped) == s.stoppedPath ? stopped : 1;
}

} // namespace

void playSong(Core& core)
{
    Playlist& s = core.playlist;
    if (s.count() <= 0)
        return;
    if (const auto resumeAt = std::exchange(s.resumeAt, std::nullopt);
        resumeAt && s.isEntry(s.currentIndex())) {
        playIndex(core, s.currentIndex(), *resumeAt);
        return;
    }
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
    s.queued.clear();
    core.engine.stop();
    core.engine.setCurrentPosition(0);
    if (s.isEntry(s.currentIndex())) {
        s.stoppedIndex = s.currentIndex();
        s.stoppedPath = s.entry(s.currentIndex());
    }
    s.setCurrentIndex(-1);
}

void playIndex(Core& core, int32_t n, double startAt)
{
    armHandler(core.errors, [&] { openEntry(core, n, startAt); });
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
            s.queued.clear(); // the engine ended the song without taking the queued one
            // The stop report consumes a stop request even with an empty playlist (the last
            // entry was removed): left standing it would swallow a later song's end. An entry
            // brought back from the last run waits for Play: the theme sound's end moves
            // nothing on.
            if (s.stopRequested)
                s.stopRequested = false;
            else if (s.count() > 0 && !s.resumeAt)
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
        if (!s.queued.empty()) {
            takeQueued(core); // the failure is the queued file's; the engine dropped the rest
            s.queued.clear();
        }
        if (s.isEntry(s.currentIndex()))
            core.notifier.notify("Could not play the file " +
                                 displayName(s.entryFileName(s.currentIndex())) +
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

void onNearingEnd(Core& core)
{
    armHandler(core.errors, [&] {
        Playlist& s = core.playlist;
        if (auto next = entryToQueue(core)) {
            core.engine.queueNext(next->path);
            s.queued.push_back(std::move(*next));
        }
    });
}

void onQueuedStarted(Core& core)
{
    armHandler(core.errors, [&] {
        Playlist& s = core.playlist;
        if (s.queued.empty())
            return;
        takeQueued(core);
        s.failedInARow = 0; // it plays
    });
}

TransportFollower::TransportFollower(Core& core)
    : stateChanged_(
          core.engine.stateChanged.connect([&core](PlayState oldState, PlayState newState) {
              onPlayStateChange(core, oldState, newState);
          })),
      failed_(core.engine.failed.connect([&core] { onEngineError(core); })),
      nearingEnd_(core.engine.nearingEnd.connect([&core] { onNearingEnd(core); })),
      queuedStarted_(core.engine.queuedStarted.connect([&core] { onQueuedStarted(core); }))
{
}
