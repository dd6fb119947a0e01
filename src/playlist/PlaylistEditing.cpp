/*
 * Playlist editing commands, each run under the core's error handler; entry numbers count from 1,
 * and for removing and moving, a selection that names no entry changes nothing.
 */
#include "playlist/PlaylistEditing.h"

#include "core/FilePaths.h"

#include <utility>

namespace
{

// Swaps entries a and b and keeps the current song current, whichever of the two it is.
void swapEntries(Core& core, int32_t a, int32_t b)
{
    Playlist& s = core.playlist;
    // With current 3, swapping 3 and 4 moves the current mark to 4.
    s.swap(a, b);
    if (s.currentIndex() == a)
        s.setCurrentIndex(b);
    else if (s.currentIndex() == b)
        s.setCurrentIndex(a);
}

} // namespace

void clearPlaylist(Core& core)
{
    core.playlist.clear();
}

void addFileAndPlay(Core& core, FileDialogs& dialogs)
{
    armHandler(core.errors, [&] {
        const std::string path =
            dialogs.showOpenDialog(DialogKind::MediaFiles, "Select Audio File");
        if (path.empty())
            return;
        core.playlist.append(path);
        // The appended entry is the last one, so its number is the new count.
        core.transport.playEntry(core.playlist.count());
    });
}

void removeSelected(Core& core, int32_t selected)
{
    armHandler(core.errors, [&] {
        Playlist& s = core.playlist;
        if (!s.isEntry(selected))
            return;
        s.remove(selected);
        // An emptied list stops playback; the index checks below still run.
        if (s.count() == 0)
            core.transport.stop();
        // A removal above the current entry shifts it up: current 5, removing 2, gives 4. Removing
        // the current entry without the random option plays the entry now at its number, or entry
        // 1 when the last entry was removed.
        if (selected < s.currentIndex()) {
            s.setCurrentIndex(s.currentIndex() - 1);
        } else if (selected == s.currentIndex()) {
            // The song that moved up into the removed one's place plays next, not the one after.
            if (s.random())
                core.transport.next();
            else
                core.transport.playEntry(s.isEntry(selected) ? selected : 1);
        }
    });
}

void moveSelectedUp(Core& core, int32_t selected)
{
    armHandler(core.errors, [&] {
        if (!core.playlist.isEntry(selected) || selected == 1)
            return;
        swapEntries(core, selected, selected - 1);
    });
}

void moveSelectedDown(Core& core, int32_t selected)
{
    armHandler(core.errors, [&] {
        if (!core.playlist.isEntry(selected) || selected == core.playlist.count())
            return;
        swapEntries(core, selected, selected + 1);
    });
}
