#include "playback/Transport.h"

#include "core/FilePaths.h"
#include "playlist/PlaylistEditing.h"

namespace {

// The step of NextSong and PreviousSong: +1 or -1 in order, a random pick in random mode.
void Step(Core& core, int32_t direction)
{
    PlaylistState& s = core.state;
    const int32_t count = s.Count();
    if (count <= 0)
        return;
    if (s.PlaylistRandom) {
        PlayIndex(core, core.random.PickIndex(count));
        // Opens the same file again when the pick existed, so it starts from its beginning;
        // after a missing pick, restarts the entry that was current.
        PlayIndex(core, s.CurrentIndex);
        return;
    }
    int64_t next = static_cast<int64_t>(s.CurrentIndex) + direction;
    if (direction > 0 && !s.IsEntry(next))
        next = 1;
    else if (direction < 0 && next < 1)
        next = count;
    else if (!s.IsEntry(next))
        next = count; // a stale index past the end steps back to the last entry
    s.CurrentIndex = static_cast<int32_t>(next);
    PlayIndex(core, s.CurrentIndex);
}

} // namespace

void PlaySong(Core& core)
{
    core.engine.Play();
    if (core.views.MainWindowVisible())
        core.views.RefreshPlaylistView();
}

void PauseSong(Core& core)
{
    core.engine.Pause();
}

void StopSong(Core& core)
{
    // Set before Stop, so the flag is in place whenever the engine reports the stop.
    core.state.StopRequested = true;
    core.engine.Stop();
    core.engine.SetCurrentPosition(0);
    core.state.CurrentIndex = -1;
}

void PlayIndex(Core& core, int32_t n)
{
    ArmHandler(core.errors, [&] {
        PlaylistState& s = core.state;
        if (!s.IsEntry(n))
            return;
        const std::string& path = s.Playlist[static_cast<size_t>(n)];
        if (FileExists(path)) {
            s.CurrentIndex = n;
            s.ThemeSoundPlaying = false;
            core.engine.SetFileName(path);
            core.views.RefreshPlaylistView();
        } else {
            core.notifier.Animate("Could not play the file " + EntryFileName(s, n) +
                                  " because it could not be found!");
        }
    });
}

void NextSong(Core& core)
{
    ArmHandler(core.errors, [&] { Step(core, +1); });
}

void PreviousSong(Core& core)
{
    ArmHandler(core.errors, [&] { Step(core, -1); });
}

void OnPlayStateChange(Core& core, int32_t /*oldState*/, int32_t newState)
{
    ArmHandler(core.errors, [&] {
        PlaylistState& s = core.state;
        switch (newState) {
        case PlayerEngine::Playing:
            s.FailedInARow = 0;
            core.views.SetMenuState(0);
            break;
        case PlayerEngine::Paused:
            core.views.SetMenuState(2);
            break;
        case PlayerEngine::Stopped:
            core.views.SetMenuState(1);
            if (s.Count() > 0) {
                if (s.StopRequested)
                    s.StopRequested = false;
                else
                    NextSong(core);
            }
            break;
        default:
            break;
        }
    });
}

// A damaged or unsupported file must not end the program and lose the playlist: tell the
// user and go on as if the song had ended, until every entry has failed in a row.
void OnEngineError(Core& core)
{
    ArmHandler(core.errors, [&] {
        PlaylistState& s = core.state;
        if (s.ThemeSoundPlaying) {
            s.ThemeSoundPlaying = false;
            return;
        }
        if (s.IsEntry(s.CurrentIndex))
            core.notifier.Animate("Could not play the file " + EntryFileName(s, s.CurrentIndex) +
                                  " because it is damaged or its format is not supported.");
        core.views.SetMenuState(1);
        if (s.Count() <= 0)
            return;
        if (++s.FailedInARow >= s.Count()) {
            s.FailedInARow = 0;
            return;
        }
        if (s.StopRequested)
            s.StopRequested = false;
        else
            NextSong(core);
    });
}
