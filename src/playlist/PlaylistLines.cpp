#include "playlist/PlaylistLines.h"

std::vector<std::string> parsePlaylistLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\r', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.front() != '#')
            lines.emplace_back(line);
        start = end + 1;
        if (start < bytes.size() && bytes[start] == '\n' && end < bytes.size())
            ++start; // CR LF is one line end
    }
    return lines;
}

std::string formatPlaylist(std::span<const std::string> paths)
{
    size_t size = 0;
    for (const auto& p : paths)
        size += p.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& p : paths) {
        bytes += p;
        bytes += "\r\n";
    }
    return bytes;
}
