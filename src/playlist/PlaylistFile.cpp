/*
 * Loads and saves playlist files for the core and links them to file dialogs. A load goes through
 * the core's loader when one is set; otherwise it scans the file on the calling thread and feeds
 * each batch to a PlaylistLoad, which finishes with the scan's outcome. A save turns each entry
 * into its playlist line, writes the whole text in one replacement and tells the user the reason
 * if that fails.
 */
#include "playlist/PlaylistFile.h"

#include "core/FilePaths.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFileIo.h"
#include "playlist/PlaylistLines.h"
#include "playlist/PlaylistLoad.h"

#include <utility>

namespace
{

std::string saveFailureMessage(const std::string& path, const std::string& reason)
{
    return "Could not save the playlist " + displayName(path) + ": " + reason + ".";
}

} // namespace

void loadPlaylistFile(Core& core, const std::string& path, std::function<void()> firstEntryIn)
{
    armHandler(core.errors, [&] {
        if (core.loader) {
            core.loader->load(core, path, std::move(firstEntryIn));
            return;
        }
        // Here on the caller's thread, which waits on no other.
        PlaylistLoad load(core, path, std::move(firstEntryIn));
        // One thread, and a default stop token that can never be asked to stop, so the scan runs
        // to its end before the call returns.
        scanPlaylistFile(
            path, kPlaylistBatchSize, std::stop_token(),
            [&](PlaylistBatch batch) { load.add(std::move(batch)); },
            [&](const PlaylistScanEnd& outcome) { load.finish(outcome); },
            PlaylistScanSpread{.threads = 1});
    });
}

void savePlaylistFile(Core& core, const std::string& path)
{
    armHandler(core.errors, [&] {
        std::vector<std::string> lines;
        // Reserved to the entry count: one line per entry.
        lines.reserve(static_cast<size_t>(core.playlist.count()));
        for (const std::string& entry : core.playlist.entries())
            lines.push_back(playlistLineFor(entry));
        const std::string reason =
            replaceRegularFile(path, formatPlaylist(lines, streamTitles(core.streamNames)));
        if (!reason.empty())
            core.notifier.notify(saveFailureMessage(path, reason));
    });
}

void openPlaylist(Core& core, FileDialogs& dialogs)
{
    const std::string path = dialogs.showOpenDialog(DialogKind::Playlists, "Select Playlist");
    if (path.empty())
        return;
    // A playlist that could not be read, or gave nothing, was kept: its song plays on.
    loadPlaylistFile(core, path, [core] { core.transport.playEntry(1); });
}

void savePlaylist(Core& core, FileDialogs& dialogs)
{
    const std::string path = dialogs.showSaveDialog(DialogKind::Playlists, "Select Playlist");
    if (path.empty())
        return;
    savePlaylistFile(core, path);
}
