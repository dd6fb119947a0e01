/*
 * Turns a drop on the playlist into playlist changes, all inside armHandler, so a failure reaches
 * the error window and not the code that passed the drop on.
 */
#include "editor/DroppedFiles.h"

#include "core/FilePaths.h"
#include "core/StreamUrl.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFile.h"

void dropFiles(Core& core, const std::vector<std::string>& paths)
{
    armHandler(core.errors, [&] {
        if (paths.empty())
            return;
        bool added = false;
        for (const std::string& path : paths) {
            if (isPlaylistFileName(path)) {
                loadPlaylistFile(core, path, [core] { core.transport.playEntry(1); });
                return;
            }
            // A folder's cover picture or notes dropped along with its songs stay out.
            if (!isStreamUrl(path) && !isPlayableFileName(path))
                continue;
            core.playlist.append(path);
            added = true;
        }
        if (added)
            core.transport.playEntry(core.playlist.count());
        else
            core.notifier.notify("Tamboro does not play " + displayName(fileNameOf(paths.front())) +
                                 ": none of the dropped files is a song.");
    });
}
