#include "editor/DroppedFiles.h"

#include "core/FilePaths.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFile.h"

void dropFiles(Core& core, const std::vector<std::string>& paths)
{
    armHandler(core.errors, [&] {
        if (paths.empty())
            return;
        for (const std::string& path : paths) {
            if (isPlaylistFileName(path)) {
                loadPlaylistFile(core, path, [core] { core.transport.playEntry(1); });
                return;
            }
            core.playlist.append(path);
        }
        core.transport.playEntry(core.playlist.count());
    });
}
