#include "playlist/Session.h"

#include "core/FilePaths.h"
#include "playlist/PlaylistLines.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace
{

std::string readFailureReason(const FileBytes& file)
{
    switch (file.status) {
    case ReadStatus::NotAFile:
        return "it is " + file.kind + ", not a regular file";
    case ReadStatus::OpenFailed:
        return "it could not be opened";
    case ReadStatus::ReadFailed:
        return "it could not be read";
    case ReadStatus::NotText:
        return "it is not a text file";
    case ReadStatus::TooLarge:
        return "it is too large";
    case ReadStatus::Ok:
    case ReadStatus::Missing:
        break;
    }
    return "it could not be read";
}

template <typename Number> std::optional<Number> numberOf(std::string_view text)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string formatSessionMarks(const SessionMarks& marks)
{
    char position[64];
    const auto written = std::to_chars(position, position + sizeof position, marks.position);
    return "Entry=" + std::to_string(marks.entry) +
           "\nPosition=" + std::string(position, written.ptr) + "\nPath=" + marks.path + "\n";
}

std::optional<SessionMarks> parseSessionMarks(std::string_view bytes)
{
    std::optional<int32_t> entry;
    std::optional<double> position;
    std::string path;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "Entry")
            entry = numberOf<int32_t>(value);
        else if (key == "Position")
            position = numberOf<double>(value);
        else if (key == "Path")
            path = value;
    }
    if (!entry || !position || !std::isfinite(*position) || *position < 0)
        return std::nullopt;
    return SessionMarks{*entry, *position, std::move(path)};
}

std::string sessionFolderFor(const char* xdgStateHome, const char* home)
{
    // The base directory specification asks to ignore a relative path.
    if (xdgStateHome && xdgStateHome[0] == '/')
        return std::string(xdgStateHome) + "/tamboro";
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/tamboro";
    return {};
}

KeptSession readKeptSession(SessionStore& store)
{
    KeptSession kept;
    FileBytes list = store.read(SessionFile::Playlist);
    kept.playlistFile = {list.status, {}, list.kind, list.error};
    if (list.status != ReadStatus::Ok)
        return kept;

    std::optional<SessionMarks> marks;
    const FileBytes marksFile = store.read(SessionFile::Marks);
    kept.marksFile = {marksFile.status, {}, marksFile.kind, marksFile.error};
    if (marksFile.status == ReadStatus::Ok) {
        marks = parseSessionMarks(marksFile.bytes);
        kept.marksDamaged = !marks;
    }

    int32_t number = 0;
    for (std::string& line : parsePlaylistLines(list.bytes)) {
        ++number;
        if (!fileExists(line)) {
            kept.missing = true;
            continue;
        }
        // The marks are written after the playlist: a crash in between leaves marks of an
        // older playlist, which the path tells apart.
        if (marks && marks->entry == number && marks->path == line) {
            kept.current = static_cast<int32_t>(kept.entries.size()) + 1;
            kept.position = marks->position;
        }
        kept.entries.push_back(std::move(line));
    }
    return kept;
}

void Session::finishRestore(KeptSession kept)
{
    if (const std::string obstacle = store_.writeObstacle(); !obstacle.empty())
        tellSaveFailure(obstacle);
    if (kept.playlistFile.status == ReadStatus::Missing)
        return; // nothing kept yet
    if (kept.playlistFile.status != ReadStatus::Ok) {
        setAside(SessionFile::Playlist, kept.playlistFile);
        return;
    }
    if (kept.marksDamaged)
        setAside(SessionFile::Marks, "its contents are damaged", true);
    else if (kept.marksFile.status != ReadStatus::Ok &&
             kept.marksFile.status != ReadStatus::Missing)
        setAside(SessionFile::Marks, kept.marksFile);

    core_.playlist.assign(std::move(kept.entries));
    if (kept.current > 0)
        core_.transport.restoreEntry(kept.current, kept.position);
    if (kept.missing)
        core_.notifier.notify("One or more of the files in " +
                              fileNameOf(store_.path(SessionFile::Playlist)) +
                              " could not be found. The file(s) have not been added to the "
                              "playlist.");
}

void Session::save()
{
    const std::string reason =
        store_.write(formatPlaylist(core_.playlist.entries()), formatSessionMarks(currentMarks()));
    if (!reason.empty())
        tellSaveFailure(reason);
}

void Session::tellSaveFailure(const std::string& reason)
{
    if (toldSaveFailure_)
        return;
    toldSaveFailure_ = true;
    core_.notifier.notify("Could not keep the playlist for the next start in " +
                          store_.path(SessionFile::Playlist) + ": " + reason + ".");
}

SessionMarks Session::currentMarks()
{
    const Playlist& playlist = core_.playlist;
    SessionMarks marks;
    marks.entry = playlist.currentIndex();
    if (!playlist.isEntry(marks.entry))
        return marks;
    marks.path = playlist.entry(marks.entry);
    marks.position = core_.transport.resumePosition();
    return marks;
}

void Session::setAside(SessionFile file, const FileBytes& read)
{
    setAside(file, readFailureReason(read), read.status != ReadStatus::NotAFile);
}

void Session::setAside(SessionFile file, const std::string& reason, bool move)
{
    const std::string path = store_.path(file);
    // A FIFO or device is no damaged file of ours: it stays, and saving will refuse it too.
    const std::string aside = move ? store_.setAside(file) : std::string();
    std::string message =
        "The kept session file " + path + " could not be used because " + reason + ". ";
    message += aside.empty() ? "It was left where it is." : "It was moved to " + aside + ".";
    core_.notifier.notify(message);
}
