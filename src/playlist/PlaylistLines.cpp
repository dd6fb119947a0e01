/*
 * Splits playlist bytes into lines, reading #EXTINF titles on the way, and writes paths back as CR
 * LF text. Reading strips a leading UTF-8 byte order mark, drops empty lines and skips "#" lines,
 * an #EXTINF line's title going to the next path line. formatPaths calls its ForEach up to three
 * times (titles, size, bytes), so every call must visit the same paths in the same order.
 */
#include "playlist/PlaylistLines.h"

#include "core/StreamUrl.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace
{

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kInfoTag = "#EXTINF:";

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Only spaces and tabs are trimmed: "  a b\t" becomes "a b", and an all-blank text becomes
    // empty.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isInfoLine(std::string_view line)
{
    return line.size() >= kInfoTag.size() &&
           std::equal(kInfoTag.begin(), kInfoTag.end(), line.begin(), [](char a, char b) {
               // The tag is matched regardless of case by upper-casing the line's ASCII letters,
               // so "#extinf:" matches too.
               return a == (b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : b);
           });
}

// "#EXTINF:<seconds> <attributes>,<title>": attributes may quote commas.
std::string_view infoTitle(std::string_view line)
{
    bool quoted = false;
    // The first comma outside double quotes ends the attributes: in "#EXTINF:-1 tvg="a,b",Song"
    // the title is "Song"; with no such comma there is no title.
    for (size_t i = kInfoTag.size(); i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            return trimmed(line.substr(i + 1));
    }
    return {};
}

// Every line, "#" lines included, without empty ones.
template <class Take> bool forEachRawLine(std::string_view bytes, Take&& take)
{
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && !take(line))
            return false;
        start = end + 1;
        // A CR directly followed by LF counts as one end, so "a\r\nb" gives a and b; "a\n\rb"
        // gives two ends, and the empty line between them is dropped.
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() &&
            bytes[start] == '\n')
            ++start; // CR LF is one line end
    }
    return true;
}

} // namespace

std::vector<std::string> parsePlaylistLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    forEachPlaylistLine(bytes, [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

bool forEachPlaylistLine(std::string_view bytes,
                         const std::function<bool(std::string_view line)>& take)
{
    // Lines starting with "#" never reach take and count as accepted, so they never stop the walk.
    return forEachRawLine(bytes,
                          [&](std::string_view line) { return line.front() == '#' || take(line); });
}

bool forEachTitledPlaylistLine(std::string_view bytes,
                               const std::function<bool(const TitledLine& line)>& take)
{
    std::string_view title;
    return forEachRawLine(bytes, [&](std::string_view line) {
        if (line.front() == '#') {
            if (isInfoLine(line))
                title = infoTitle(line);
            return true;
        }
        // The title is handed over and reset, so it belongs only to the very next path line; of
        // two #EXTINF lines in a row only the later title is kept.
        return take(TitledLine{line, std::exchange(title, {})});
    });
}

namespace
{

// Writes the paths that `forEach` visits, `count` of them, the first being `first`. Each path
// comes in two parts, folder and name, written one after the other.
template <class ForEach>
std::string formatPaths(size_t count, std::string_view first, ForEach&& forEach,
                        const TitleOf& titleOf)
{
    // Titles are asked once per path, and kept only when some path has one.
    std::vector<std::string> titles;
    if (titleOf) {
        titles.reserve(count);
        bool any = false;
        std::string path;
        forEach([&](std::string_view folder, std::string_view name) {
            path.assign(folder).append(name);
            titles.push_back(titleOf(path));
            // One non-empty title keeps them all; otherwise the text is written without the
            // #EXTM3U header.
            any = any || !titles.back().empty();
        });
        if (!any)
            titles.clear();
    }
    // Sized first: a million entries' bytes are copied once, never regrown.
    size_t size = kByteOrderMark.size();
    forEach([&size](std::string_view folder, std::string_view name) {
        // Each path's bytes plus two for its CR LF, added to the room already counted for the
        // mark.
        size += folder.size() + name.size() + 2;
    });
    std::string bytes;
    bytes.reserve(size);
    // With titles the #EXTM3U header leads; without them, a first path that begins with the mark
    // gets one more in front, because reading strips one, so the path reads back whole.
    if (!titles.empty())
        bytes += "#EXTM3U\r\n";
    else if (count > 0 && first.starts_with(kByteOrderMark))
        bytes += kByteOrderMark;
    size_t i = 0;
    forEach([&](std::string_view folder, std::string_view name) {
        if (!titles.empty() && !titles[i].empty()) {
            bytes += kInfoTag;
            bytes += "-1,";
            // A line end in a title would make a line of its own.
            std::replace_if(
                titles[i].begin(), titles[i].end(), [](char c) { return c == '\r' || c == '\n'; },
                ' ');
            bytes += titles[i];
            bytes += "\r\n";
        }
        bytes.append(folder).append(name).append("\r\n");
        ++i;
    });
    return bytes;
}

} // namespace

std::string formatPlaylist(std::span<const std::string> paths, const TitleOf& titleOf)
{
    return formatPaths(
        paths.size(), paths.empty() ? std::string_view() : std::string_view(paths.front()),
        [paths](const auto& visit) {
            for (const auto& p : paths)
                visit(std::string_view(), std::string_view(p));
        },
        titleOf);
}

std::string formatPlaylist(const PlaylistEntries& entries, const TitleOf& titleOf)
{
    const std::string first = entries.size() > 0 ? entries.path(0) : std::string();
    return formatPaths(
        entries.size(), first, [&entries](const auto& visit) { entries.forEach(visit); }, titleOf);
}

std::string formatPlaylist(const Playlist& playlist, const TitleOf& titleOf)
{
    // Formats a snapshot of the entries rather than the live list.
    return formatPlaylist(*playlist.snapshot(), titleOf);
}

TitleOf streamTitles(const StreamNames& names)
{
    auto listed = names.allListed();
    // No listed names gives an empty TitleOf, so formatPaths asks for no titles and writes no
    // header.
    if (listed.empty())
        return {};
    // A copy: the titles may be asked for on a worker while the names change.
    return [listed = std::make_shared<const std::unordered_map<std::string, std::string>>(
                std::move(listed))](std::string_view path) {
        // Only stream URLs have titles; file paths get none.
        if (!isStreamUrl(path))
            return std::string();
        const auto it = listed->find(std::string(path));
        return it == listed->end() ? std::string() : it->second;
    };
}
