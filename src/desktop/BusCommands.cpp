/*
 * Carries out the desktop bus's playback requests on the core. It converts between engine levels
 * and a linear 0 to 1 volume, guards play, pause and stop by the current state, and moves between
 * entries with or without playing. It also seeks in microseconds, stores shuffle, and opens
 * handed-over files and playlists. Each transport command reads core.status first, so a request
 * that would not change the state never reaches the transport. Seeks are measured against the
 * engine's duration and position and are refused while no length is known.
 */
#include "desktop/BusCommands.h"

#include "core/FilePaths.h"
#include "core/MediaFormats.h"
#include "core/SettingValues.h"
#include "core/StreamUrl.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistLoad.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kMicroseconds = 1e6;

bool isOneOf(std::optional<PlayState> state, PlayState a, PlayState b)
{
    return state == a || state == b;
}

} // namespace

double desktopVolume(int32_t level)
{
    // The level is read as hundredths of a decibel: -2000 gives 0.1, -6000 gives 0.001, and any
    // level above 0 gives 1.
    if (level <= kSilentLevel)
        return 0;
    return std::pow(10.0, std::min(level, 0) / 2000.0);
}

std::optional<int32_t> levelForDesktopVolume(double volume)
{
    // NaN would slip past both comparisons below and make the rounding meaningless, so it gives no
    // level.
    if (std::isnan(volume))
        return std::nullopt;
    if (volume >= 1)
        return 0;
    if (volume <= 0)
        return kSilentLevel;
    // The inverse of desktopVolume: 0.5 gives 2000 × log10(0.5) ≈ -602. A tiny volume such as
    // 1e-10 gives -20000, which the clamp raises to kSilentLevel.
    const double level = std::round(2000 * std::log10(volume));
    return static_cast<int32_t>(std::clamp(level, double{kSilentLevel}, 0.0));
}

const char* playbackStatusName(std::optional<PlayState> state)
{
    if (state == PlayState::Playing)
        return "Playing";
    if (state == PlayState::Paused)
        return "Paused";
    // An unknown state (nullopt) also reads as stopped.
    return "Stopped";
}

const std::vector<std::string>& supportedMimeTypes()
{
    // The list is built on the first call and shared by every call after it.
    static const std::vector<std::string> kTypes = openableMimeTypes();
    return kTypes;
}

void busPlay(Core& core)
{
    // Play is not repeated while already playing.
    if (core.status.state() != PlayState::Playing)
        core.transport.play();
}

void busPause(Core& core)
{
    if (core.status.state() == PlayState::Playing)
        core.transport.pause();
}

void busPlayPause(Core& core)
{
    if (core.status.state() == PlayState::Playing)
        core.transport.pause();
    else
        core.transport.play();
}

void busStop(Core& core)
{
    // A stop while stopped would leave the stop request set and swallow the next song's end.
    if (isOneOf(core.status.state(), PlayState::Playing, PlayState::Paused))
        core.transport.stop();
}

bool canSeek(const Core& core)
{
    return isOneOf(core.status.state(), PlayState::Playing, PlayState::Paused);
}

bool busCanPlay(const Core& core)
{
    // Play and pause are offered whenever the playlist holds an entry, whatever the state.
    return core.playlist.count() > 0;
}

bool busCanPause(const Core& core)
{
    return core.playlist.count() > 0;
}

bool busCanSeek(const Core& core)
{
    // A stream plays live, from where the station is.
    const int32_t track = core.transport.trackEntry();
    // When the transport's track is no entry, seeking is offered on a non-empty list alone.
    return core.playlist.count() > 0 &&
           !(core.playlist.isEntry(track) && isStreamUrl(core.playlist.entry(track)));
}

namespace
{

// Moves the current entry without playing it, as that many single steps would: without a
// current entry the first step lands on entry 1.
void stepWithoutPlaying(Core& core, int32_t steps)
{
    const int32_t count = core.playlist.count();
    if (count <= 0)
        return;
    int64_t from = core.playlist.currentIndex();
    int64_t rest = steps;
    // Without a current entry, the first step is spent landing on entry 1. With 5 entries, one
    // step forward or back both give 1.
    if (!core.playlist.isEntry(static_cast<int32_t>(from))) {
        from = 1;
        rest -= steps > 0 ? 1 : -1;
    }
    // The sum is taken in 64 bits and brought into 1..count, wrapping both ways. With 5 entries,
    // from 4 with 3 steps gives 2 (4→5→1→2). From 2 with -3 steps gives 4 (2→1→5→4).
    const auto target = static_cast<int32_t>(((from - 1 + rest) % count + count) % count + 1);
    if (core.status.state() == PlayState::Paused)
        core.transport.stop();
    core.transport.restoreEntry(target, 0);
}

} // namespace

void busSkip(Core& core, int32_t steps)
{
    // Zero steps change nothing, so they are not passed on.
    if (steps == 0)
        return;
    // While playing, the transport skips and plays the new entry; otherwise the current entry only
    // moves.
    if (core.status.state() == PlayState::Playing)
        core.transport.skip(steps);
    else
        stepWithoutPlaying(core, steps);
}

void busNext(Core& core)
{
    busSkip(core, +1);
}

void busPrevious(Core& core)
{
    busSkip(core, -1);
}

// The song's length in seconds, when the engine knows it yet (just after a change it does
// not, and a seek then has nothing to be measured against).
std::optional<double> knownLength(const Core& core)
{
    const double length = core.engine.duration();
    // NaN, infinity and zero all mean the engine does not know the length yet.
    if (!std::isfinite(length) || length <= 0)
        return std::nullopt;
    return length;
}

// Where the song is, within 0 and its length; 0 while the engine cannot say.
double knownPosition(const Core& core)
{
    const double position = core.engine.currentPosition();
    if (!std::isfinite(position) || position < 0)
        return 0;
    const auto length = knownLength(core);
    // The position is kept within the known length, so a report never runs past the song's end.
    return length ? std::min(position, *length) : position;
}

int64_t positionMicroseconds(const Core& core)
{
    // Stopped, there is no position to report.
    if (!canSeek(core))
        return 0;
    return std::llround(knownPosition(core) * kMicroseconds);
}

std::optional<int64_t> seekBy(Core& core, int64_t offsetMicroseconds)
{
    const auto length = knownLength(core);
    if (!canSeek(core) || !length)
        return std::nullopt;
    // A backward seek stops at 0: 10 s with an offset of -15000000 µs lands at 0.
    const double target = std::max(
        0.0, knownPosition(core) + static_cast<double>(offsetMicroseconds) / kMicroseconds);
    // A seek reaching the end moves to the next entry, as the song's end would, and reports no
    // position.
    if (target >= *length) {
        core.transport.next();
        return std::nullopt;
    }
    core.engine.seek(target);
    return std::llround(target * kMicroseconds);
}

std::optional<int64_t> seekTo(Core& core, int64_t positionMicroseconds)
{
    const auto length = knownLength(core);
    if (!canSeek(core) || !length || positionMicroseconds < 0)
        return std::nullopt;
    const double target = static_cast<double>(positionMicroseconds) / kMicroseconds;
    // A target past the length is ignored; one exactly at the length is still sought, unlike in
    // seekBy.
    if (target > *length)
        return std::nullopt;
    core.engine.seek(target);
    return positionMicroseconds;
}

void setShuffle(Core& core, bool random)
{
    core.playlist.setRandom(random);
    // The choice is also written to the settings, as "-1" or "0".
    writeBool(core.settings, setting::kPlaylistRandom, random);
}

void openHandedOverPlaylist(Core& core, const std::string& path)
{
    // Entry 1 plays once it is known; a load that yields nothing leaves the song playing.
    loadPlaylistFile(core, path, [&core] { core.transport.playEntry(1); });
}

void openMediaFiles(Core& core, const std::vector<std::string>& paths)
{
    // Any failure inside ends in the unexpected-error window rather than escaping the bus call.
    armHandler(core.errors, [&] {
        int32_t first = 0;
        for (const std::string& path : paths) {
            // A stream URL is appended without any look at the disk; a missing file is reported
            // and skipped, and the rest go on.
            if (!isStreamUrl(path) && !fileExists(path)) {
                core.notifier.notify("Could not play the file " + displayName(fileNameOf(path)) +
                                     " because it could not be found!");
                continue;
            }
            core.playlist.append(path);
            // After an append the count is the new entry's number: with 3 entries, the first
            // appended path becomes 4.
            if (first == 0)
                first = core.playlist.count();
        }
        // Only the first path found plays; if none was found, nothing starts.
        if (first > 0)
            core.transport.playEntry(first);
    });
}

bool opensOntoKeptSession(const std::vector<std::string>& paths)
{
    // Only the first path decides the case: any non-playlist first path opens onto the kept
    // session.
    return !paths.empty() && !isPlaylistFileName(paths.front());
}

std::string handOverProblem(const std::string& path)
{
    // Checked in this order: a stream URL passes untested, a playlist gets the playlist loader's
    // own problem, then the name must be playable and the file must exist.
    if (isStreamUrl(path))
        return {}; // reached when played, not now
    if (isPlaylistFileName(path))
        return playlistOpenProblem(path);
    if (!isPlayableFileName(path))
        return "Tamboro does not play " + displayName(fileNameOf(path)) + ".";
    if (!fileExists(path))
        return "Could not play the file " + displayName(fileNameOf(path)) +
               " because it could not be found!";
    return {};
}
