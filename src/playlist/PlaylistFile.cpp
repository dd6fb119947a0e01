// The playlist file commands: load, save, and the two that choose the file in a dialog.
#include "core/FilePaths.h"
#include "playback/Transport.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFileIo.h"
#include "playlist/PlaylistLines.h"

#include <span>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

std::string readFailureMessage(ReadStatus status, const std::string& name)
{
    const std::string start = "Could not read the playlist " + name;
    switch (status) {
    case ReadStatus::Missing:
        return start + " because it could not be found!";
    case ReadStatus::NotAFile:
        return start + " because it is not a file.";
    case ReadStatus::OpenFailed:
        return start + " because it could not be opened.";
    case ReadStatus::ReadFailed:
        return start + " because it could not be read.";
    case ReadStatus::NotText:
        return start + " because it is not a text file.";
    case ReadStatus::TooLarge:
        return start + " because it is too large.";
    case ReadStatus::Ok:
        break;
    }
    return start + ".";
}

// Gives true when the file's entries replaced the playlist. Only a load that found at least
// one entry replaces it; any other outcome leaves the playlist as it was, except a missing
// file, which empties it.
bool load(Core& core, const std::string& path)
{
    PlaylistBytes file = readPlaylistBytes(path);
    const std::string name = displayName(fileNameOf(path));
    if (file.status != ReadStatus::Ok) {
        core.notifier.animate(readFailureMessage(file.status, name));
        if (file.status == ReadStatus::Missing)
            clearPlaylist(core);
        return false;
    }
    const std::vector<std::string> lines = parsePlaylistLines(file.bytes);
    file.bytes = std::string(); // the lines hold it all now

    std::error_code ec;
    fs::path folder = fs::absolute(path, ec).parent_path();
    if (ec)
        folder = fs::path(path).parent_path();

    // Built aside: the playlist changes only once the whole file was read.
    std::vector<std::string> entries;
    entries.reserve(lines.size());
    for (const std::string& line : lines) {
        if (auto found = findPlaylistEntry(line, folder))
            entries.push_back(std::move(*found));
    }
    // Nothing to play would only cost the user the playlist they had.
    if (lines.empty()) {
        core.notifier.animate("The playlist " + name +
                              " lists no files. The playlist has not been changed.");
        return false;
    }
    if (entries.empty()) {
        core.notifier.animate("None of the files in " + name +
                              " could be found. The playlist has not been changed.");
        return false;
    }
    const bool missing = entries.size() < lines.size();
    core.playlist.assign(std::move(entries));
    if (missing)
        core.notifier.animate("One or more of the files in " + name +
                              " could not be found. The file(s) have not been added to the "
                              "playlist.");
    return true;
}

std::string saveFailureMessage(const std::string& path, const std::string& reason)
{
    return "Could not save the playlist " + displayName(path) + ": " + reason + ".";
}

} // namespace

bool loadPlaylistFile(Core& core, const std::string& path)
{
    bool loaded = false;
    armHandler(core.errors, [&] { loaded = load(core, path); });
    return loaded;
}

void savePlaylistFile(Core& core, const std::string& path)
{
    armHandler(core.errors, [&] {
        std::vector<std::string> lines;
        lines.reserve(static_cast<size_t>(core.playlist.count()));
        for (const std::string& entry : core.playlist.entries())
            lines.push_back(playlistLineFor(entry));
        const std::string reason = replaceFileContents(path, formatPlaylist(lines));
        if (!reason.empty())
            core.notifier.animate(saveFailureMessage(path, reason));
    });
}

void openPlaylist(Core& core, FileDialogs& dialogs)
{
    const std::string path = dialogs.showOpenDialog(2, "Select Playlist");
    if (path.empty())
        return;
    // A playlist that could not be read, or gave nothing, was kept: its song plays on.
    if (loadPlaylistFile(core, path) && core.playlist.count() >= 1)
        playIndex(core, 1);
}

void savePlaylist(Core& core, FileDialogs& dialogs)
{
    const std::string path = dialogs.showSaveDialog(2, "Select Playlist");
    if (path.empty())
        return;
    savePlaylistFile(core, path);
}
