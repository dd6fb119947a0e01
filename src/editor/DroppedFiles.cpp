#include "editor/DroppedFiles.h"

#include "playback/Transport.h"
#include "playlist/PlaylistEditing.h"

#include <cctype>

bool IsPlaylistFileName(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string last = path.substr(path.size() - 4);
    for (char& c : last)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return last == ".TXT" || last == ".M3U";
}

void DropFiles(Core& core, const std::vector<std::string>& paths)
{
    ArmHandler(core.errors, [&] {
        if (paths.empty())
            return;
        for (const std::string& path : paths) {
            if (IsPlaylistFileName(path)) {
                LoadPlaylistFile(core, path);
                if (core.state.Count() > 0)
                    PlayIndex(core, 1);
                return;
            }
            core.state.Playlist.push_back(path);
            core.views.RebuildFilesMenu();
        }
        PlayIndex(core, core.state.Count());
        // PlayIndex shows the list again only when the last file exists: the appended
        // entries must show either way.
        core.views.RefreshPlaylistView();
    });
}
