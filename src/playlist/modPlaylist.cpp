/*
 * Clears the playlist down to one empty slot, and reads an entry's file name with bounds checked.
 */
#include "playlist/modPlaylist.h"

#include "playlist/modFiles.h"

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
