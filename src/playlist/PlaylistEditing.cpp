#include "playlist/PlaylistEditing.h"

#include "playback/Transport.h"
#include "core/FilePaths.h"

#include <utility>

namespace {

void RebuildViews(Core& core)
{
    core.views.RebuildFilesMenu();
    core.views.RefreshPlaylistView();
}

// Swaps entries a and b (both entries) and keeps the current song current, whichever of
// the two it is.
void SwapEntries(Core& core, int32_t a, int32_t b)
{
    PlaylistState& s = core.state;
    std::swap(s.Playlist[static_cast<size_t>(a)], s.Playlist[static_cast<size_t>(b)]);
    if (s.CurrentIndex == a)
        s.CurrentIndex = b;
    else if (s.CurrentIndex == b)
        s.CurrentIndex = a;
    core.views.SelectPlaylistItem(b);
    RebuildViews(core);
}

} // namespace

void ResetPlaylist(PlaylistState& state)
{
    state.Playlist.assign(1, std::string());
}

std::string EntryFileName(const PlaylistState& state, int64_t n)
{
    if (n < 0 || n >= static_cast<int64_t>(state.Playlist.size()))
        return std::string();
    return FileNameOf(state.Playlist[static_cast<size_t>(n)]);
}

void ClearPlaylist(Core& core)
{
    ResetPlaylist(core.state);
    core.views.RebuildFilesMenu();
    if (core.views.MainWindowVisible())
        core.views.RefreshPlaylistView();
}

void AddFileAndPlay(Core& core, FileDialogs& dialogs)
{
    ArmHandler(core.errors, [&] {
        const std::string path = dialogs.ShowOpenDialog(1, "Select Audio File");
        if (path.empty())
            return;
        core.state.Playlist.push_back(path);
        PlayIndex(core, core.state.Count());
        RebuildViews(core);
    });
}

void RemoveSelected(Core& core, int32_t selected)
{
    ArmHandler(core.errors, [&] {
        PlaylistState& s = core.state;
        if (!s.IsEntry(selected))
            return;
        if (s.Count() == 1) {
            ResetPlaylist(s);
            StopSong(core);
        } else {
            s.Playlist.erase(s.Playlist.begin() + selected);
        }
        if (selected < s.CurrentIndex) {
            --s.CurrentIndex;
        } else if (selected == s.CurrentIndex) {
            // The song that moved up into the removed one's place plays next, not the one after.
            if (s.PlaylistRandom)
                NextSong(core);
            else
                PlayIndex(core, s.IsEntry(selected) ? selected : 1);
        }
        RebuildViews(core);
    });
}

void MoveSelectedUp(Core& core, int32_t selected)
{
    ArmHandler(core.errors, [&] {
        if (!core.state.IsEntry(selected) || selected == 1)
            return;
        SwapEntries(core, selected, selected - 1);
    });
}

void MoveSelectedDown(Core& core, int32_t selected)
{
    ArmHandler(core.errors, [&] {
        if (!core.state.IsEntry(selected) || selected == core.state.Count())
            return;
        SwapEntries(core, selected, selected + 1);
    });
}
