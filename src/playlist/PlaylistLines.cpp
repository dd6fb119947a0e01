#include "playlist/PlaylistLines.h"

namespace
{

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.front() != '#' && !take(line))
            return false;
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() &&
            bytes[start] == '\n')
            ++start; // CR LF is one line end
    }
    return true;
}

std::string formatPlaylist(const Playlist& playlist)
{
    // Sized first: a million entries' bytes are copied once, never regrown.
    size_t size = kByteOrderMark.size();
    playlist.forEach([&size](std::string_view folder, std::string_view name) {
        size += folder.size() + name.size() + 2;
    });
    std::string bytes;
    bytes.reserve(size);
    if (playlist.count() > 0 && playlist.entry(1).starts_with(kByteOrderMark))
        bytes += kByteOrderMark;
    playlist.forEach([&bytes](std::string_view folder, std::string_view name) {
        bytes.append(folder).append(name).append("\r\n");
    });
    return bytes;
}

std::string formatPlaylist(std::span<const std::string> paths)
{
    size_t size = kByteOrderMark.size();
    for (const auto& p : paths)
        size += p.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    if (!paths.empty() && paths.front().starts_with(kByteOrderMark))
        bytes += kByteOrderMark;
    for (const auto& p : paths) {
        bytes += p;
        bytes += "\r\n";
    }
    return bytes;
}
