#include "editor/DroppedFiles.h"

#include "playback/Transport.h"
#include "playlist/PlaylistEditing.h"

#include <cctype>

bool isPlaylistFileName(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string last = path.substr(path.size() - 4);
    for (char& c : last)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return last == ".TXT" || last == ".M3U";
}

void dropFiles(Core& core, const std::vector<std::string>& paths)
{
    armHandler(core.errors, [&] {
        if (paths.empty())
            return;
        for (const std::string& path : paths) {
            if (isPlaylistFileName(path)) {
                loadPlaylistFile(core, path);
                if (core.playlist.count() > 0)
                    playIndex(core, 1);
                return;
            }
            core.playlist.append(path);
        }
        playIndex(core, core.playlist.count());
    });
}
