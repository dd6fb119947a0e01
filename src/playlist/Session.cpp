/*
 * Keeps the playlist and the place in it across runs. The playlist is written in formatPlaylist's
 * form, and the place as a marks text of Entry, Position and Path lines, both through a
 * SessionStore. readKeptSession needs only the store, and it reads both files into a KeptSession.
 * finishRestore then applies that to the stream names, playlist and transport, or sets damaged
 * files aside and tells the user. A failure to save is told at most once per Session.
 */
#include "playlist/Session.h"

#include "core/FilePaths.h"
#include "core/StreamUrl.h"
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
        return "a file of it is " + file.kind + ", not a regular file";
    case ReadStatus::OpenFailed:
        return "a file of it could not be opened";
    case ReadStatus::ReadFailed:
        return "a file of it could not be read";
    case ReadStatus::NotText:
    case ReadStatus::TooLarge:
        return "it is damaged";
    case ReadStatus::Ok:
    case ReadStatus::Missing:
        break;
    }
    return "a file of it could not be read";
}

template <typename Number> std::optional<Number> numberOf(std::string_view text)
{
    Number value{};
    const char* end = text.data() + text.size();
    // The number must fill the whole value, so "12 " or "12x" give nothing.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string formatSessionMarks(const SessionMarks& marks)
{
    char position[64];
    // to_chars without a format writes the shortest text that reads back as the same double, so
    // the position survives a round trip through numberOf<double>.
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
        // Lines end at LF only, as formatSessionMarks writes them, and the last needs none. Keys
        // match exactly, and a repeated key counts as given last. Only the first "=" splits, so
        // "Path=/a=b.ogg" gives the path "/a=b.ogg".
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
    // from_chars also reads "inf" and "nan", hence the finite, non-negative check. A missing Path
    // only leaves the path empty, and Entry is checked against the playlist later.
    if (!entry || !position || !std::isfinite(*position) || *position < 0)
        return std::nullopt;
    return SessionMarks{*entry, *position, std::move(path)};
}

std::string sessionFolderFor(const char* xdgStateHome, const char* home)
{
    // The XDG base directory rules ask to ignore a relative path.
    if (xdgStateHome && xdgStateHome[0] == '/')
        return std::string(xdgStateHome) + "/tamboro";
    // A relative or unset XDG_STATE_HOME falls back to the home folder. With neither one absolute
    // the result is empty.
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/tamboro";
    return {};
}

KeptSession readKeptSession(SessionStore& store)
{
    KeptSession kept;
    FileBytes list = store.read(SessionFile::Playlist);
    kept.playlistFile = {list.status, {}, list.kind, list.error};
    // Marks are not read at all when the playlist cannot be.
    if (list.status != ReadStatus::Ok)
        return kept;

    std::optional<SessionMarks> marks;
    const FileBytes marksFile = store.read(SessionFile::Marks);
    kept.marksFile = {marksFile.status, {}, marksFile.kind, marksFile.error};
    if (marksFile.status == ReadStatus::Ok) {
        marks = parseSessionMarks(marksFile.bytes);
        // Only marks that were read but would not parse count as damaged. A failed read stays in
        // marksFile instead.
        kept.marksDamaged = !marks;
    }

    // Entries whose files are missing stay (a drive not plugged in yet): playing passes them
    // over, and only the user removes them.
    forEachTitledPlaylistLine(list.bytes, [&kept](const TitledLine& line) {
        std::string entry(line.text);
        if (isStreamUrl(entry)) {
            if (!line.title.empty())
                kept.titles.push_back({entry, std::string(line.title)});
        } else if (!kept.missing && !fileExists(entry)) {
            kept.missing = true;
        }
        kept.entries.push_back(std::move(entry));
        return true;
    });
    // The marks are written after the playlist: a crash in between leaves marks of an older
    // playlist, which the path tells apart.
    const auto size = static_cast<int32_t>(kept.entries.size());
    // Example: marks Entry=3, Path=/m/b.ogg restore only when entry 3 of the list is /m/b.ogg.
    // Otherwise current stays unset and finishRestore starts at entry 1.
    if (marks && marks->entry >= 1 && marks->entry <= size &&
        kept.entries[static_cast<size_t>(marks->entry - 1)] == marks->path) {
        kept.current = marks->entry;
        kept.position = marks->position;
    }
    return kept;
}

void Session::finishRestore(KeptSession kept)
{
    // The obstacle is told before restoring. Since tellSaveFailure tells only once, a later
    // failing save adds no second notice.
    if (const std::string obstacle = store_.writeObstacle(); !obstacle.empty())
        tellSaveFailure(obstacle);
    if (kept.playlistFile.status == ReadStatus::Missing)
        return; // nothing kept yet
    if (kept.playlistFile.status != ReadStatus::Ok) {
        setAside(SessionFile::Playlist, kept.playlistFile);
        return;
    }
    if (kept.marksDamaged)
        setAside(SessionFile::Marks, "it is damaged", true);
    else if (kept.marksFile.status != ReadStatus::Ok &&
             kept.marksFile.status != ReadStatus::Missing)
        setAside(SessionFile::Marks, kept.marksFile);

    // The stream names are replaced before the entries are assigned, the same order a load's first
    // batch uses.
    core_.streamNames.forgetListed();
    core_.streamNames.set(std::move(kept.titles));
    core_.playlist.assign(std::move(kept.entries));
    // Always an entry that waits for Play, the first when the marks name none: the end of the
    // start-up theme must never move on to a song by itself.
    if (kept.current > 0)
        core_.transport.restoreEntry(kept.current, kept.position);
    else
        core_.transport.restoreEntry(1, 0);
    if (kept.missing)
        core_.notifier.notify("One or more of the files of the last session could not be "
                              "found. They stay in the playlist and are passed over until they "
                              "are back.");
}

void Session::save()
{
    // The whole playlist is formatted on the calling thread here, unlike later().
    const Bytes written = bytes();
    const std::string reason = store_.write(written.playlist, written.marks);
    if (!reason.empty())
        tellSaveFailure(reason);
}

Session::Bytes Session::bytes()
{
    return {formatPlaylist(core_.playlist, streamTitles(core_.streamNames)),
            formatSessionMarks(currentMarks())};
}

Session::Later Session::later()
{
    // The snapshot and the titles function let the playlist be formatted later, on another thread.
    // The marks are formatted now because they read the current index and the transport's
    // position.
    return {[entries = core_.playlist.snapshot(), titles = streamTitles(core_.streamNames)] {
                return formatPlaylist(*entries, titles);
            },
            formatSessionMarks(currentMarks())};
}

void Session::tellSaveFailure(const std::string& reason)
{
    // Once per Session: repeated failures give a single notice.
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
    // Without a current entry only the index is filled in; the path and position keep
    // SessionMarks' defaults.
    if (!playlist.isEntry(marks.entry))
        return marks;
    marks.path = playlist.entry(marks.entry);
    marks.position = core_.transport.resumePosition();
    return marks;
}

void Session::setAside(SessionFile file, const FileBytes& read)
{
    // Read failures are moved aside unless the name is no regular file.
    setAside(file, readFailureReason(read), read.status != ReadStatus::NotAFile);
}

void Session::setAside(SessionFile file, const std::string& reason, bool move)
{
    // A FIFO or device is no damaged file of ours: it stays, and saving will refuse it too. A
    // damaged file is kept aside for whoever wants to look; the user hears of the session.
    if (move)
        store_.setAside(file);
    if (file == SessionFile::Playlist)
        core_.notifier.notify("The last session could not be brought back because " + reason +
                              ". Tamboro starts with an empty playlist.");
    else
        core_.notifier.notify("The place in the last session could not be brought back "
                              "because " +
                              reason + ". Its playlist is back, from the first song.");
}
