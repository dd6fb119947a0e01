#include "playlist/PlaylistEditing.h"

#include "playback/Transport.h"
#include "core/FilePaths.h"

#include <utility>

namespace {

void rebuildViews(Core& core)
{
    core.views.rebuildFilesMenu();
    core.views.refreshPlaylistView();
}

// Swaps entries a and b (both entries) and keeps the current song current, whichever of
// the two it is.
void swapEntries(Core& core, int32_t a, int32_t b)
{
    PlaylistState& s = core.state;
    std::swap(s.playlist[static_cast<size_t>(a)], s.playlist[static_cast<size_t>(b)]);
    if (s.currentIndex == a)
        s.currentIndex = b;
    else if (s.currentIndex == b)
        s.currentIndex = a;
    core.views.selectPlaylistItem(b);
    rebuildViews(core);
}

} // namespace

void resetPlaylist(PlaylistState& state)
{
    state.playlist.assign(1, std::string());
}

std::string entryFileName(const PlaylistState& state, int64_t n)
{
    if (n < 0 || n >= static_cast<int64_t>(state.playlist.size()))
        return std::string();
    return fileNameOf(state.playlist[static_cast<size_t>(n)]);
}

void clearPlaylist(Core& core)
{
    resetPlaylist(core.state);
    core.views.rebuildFilesMenu();
    if (core.views.mainWindowVisible())
        core.views.refreshPlaylistView();
}

void addFileAndPlay(Core& core, FileDialogs& dialogs)
{
    armHandler(core.errors, [&] {
        const std::string path = dialogs.showOpenDialog(1, "Select Audio File");
        if (path.empty())
            return;
        core.state.playlist.push_back(path);
        playIndex(core, core.state.count());
        rebuildViews(core);
    });
}

void removeSelected(Core& core, int32_t selected)
{
    armHandler(core.errors, [&] {
        PlaylistState& s = core.state;
        if (!s.isEntry(selected))
            return;
        if (s.count() == 1) {
            resetPlaylist(s);
            stopSong(core);
        } else {
            s.playlist.erase(s.playlist.begin() + selected);
        }
        if (selected < s.currentIndex) {
            --s.currentIndex;
        } else if (selected == s.currentIndex) {
            // The song that moved up into the removed one's place plays next, not the one after.
            if (s.playlistRandom)
                nextSong(core);
            else
                playIndex(core, s.isEntry(selected) ? selected : 1);
        }
        rebuildViews(core);
    });
}

void moveSelectedUp(Core& core, int32_t selected)
{
    armHandler(core.errors, [&] {
        if (!core.state.isEntry(selected) || selected == 1)
            return;
        swapEntries(core, selected, selected - 1);
    });
}

void moveSelectedDown(Core& core, int32_t selected)
{
    armHandler(core.errors, [&] {
        if (!core.state.isEntry(selected) || selected == core.state.count())
            return;
        swapEntries(core, selected, selected + 1);
    });
}
