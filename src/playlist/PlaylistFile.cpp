// The playlist file commands: load, save, and the two that choose the file in a dialog.
#include "playback/Transport.h"
#include "playlist/PlaylistFileIo.h"
#include "playlist/PlaylistLines.h"
#include "core/FilePaths.h"
#include "playlist/PlaylistEditing.h"

#include <span>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string ReadFailureMessage(ReadStatus status, const std::string& name)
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

// Gives true when the file's entries replaced the playlist. Any other outcome leaves the
// playlist as it was, except a missing file, which empties it.
bool Load(Core& core, const std::string& path)
{
    PlaylistBytes file = ReadPlaylistBytes(path);
    const std::string name = FileNameOf(path);
    if (file.status != ReadStatus::Ok) {
        core.notifier.Animate(ReadFailureMessage(file.status, name));
        if (file.status == ReadStatus::Missing)
            ClearPlaylist(core);
        return false;
    }
    const std::vector<std::string> lines = ParsePlaylistLines(file.bytes);
    file.bytes = std::string(); // the lines hold it all now

    std::error_code ec;
    fs::path folder = fs::absolute(path, ec).parent_path();
    if (ec)
        folder = fs::path(path).parent_path();

    // Built aside: the playlist changes only once the whole file was read.
    std::vector<std::string> entries(1);
    entries.reserve(lines.size() + 1);
    bool missing = false;
    for (const std::string& line : lines) {
        if (auto found = FindPlaylistEntry(line, folder))
            entries.push_back(std::move(*found));
        else
            missing = true;
    }
    core.state.Playlist = std::move(entries);

    core.views.RebuildFilesMenu();
    if (core.views.MainWindowVisible())
        core.views.RefreshPlaylistView();
    if (missing)
        core.notifier.Animate("One or more of the files in " + name +
                              " could not be found. The file(s) have not been added to the "
                              "playlist.");
    return true;
}

} // namespace

void LoadPlaylistFile(Core& core, const std::string& path)
{
    ArmHandler(core.errors, [&] { Load(core, path); });
}

void SavePlaylistFile(Core& core, const std::string& path)
{
    ArmHandler(core.errors, [&] {
        const auto& playlist = core.state.Playlist;
        const std::string reason =
            ReplaceFileContents(path, FormatPlaylist(std::span(playlist).subspan(1)));
        if (!reason.empty())
            core.notifier.Animate("Could not save the playlist " + FileNameOf(path) + ": " +
                                  reason + ".");
    });
}

void OpenPlaylist(Core& core, FileDialogs& dialogs)
{
    const std::string path = dialogs.ShowOpenDialog(2, "Select Playlist");
    if (path.empty())
        return;
    bool loaded = false;
    ArmHandler(core.errors, [&] { loaded = Load(core, path); });
    // A playlist that could not be read was kept: its song plays on undisturbed.
    if (loaded && core.state.Count() >= 1)
        PlayIndex(core, 1);
}

void SavePlaylist(Core& core, FileDialogs& dialogs)
{
    const std::string path = dialogs.ShowSaveDialog(2, "Select Playlist");
    if (path.empty())
        return;
    SavePlaylistFile(core, path);
}
