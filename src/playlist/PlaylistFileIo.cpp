/*
 * Maps playlist lines to existing files, and paths back to lines, using GLib's URI helpers.
 * findPlaylistEntry tries, in order, stream URLs, URIs, absolute paths, paths beside the playlist
 * and paths from the current folder. playlistLineFor writes a path as a file URI only when the
 * plain path would not read back as itself.
 */
#include "playlist/PlaylistFileIo.h"

#include "core/FilePaths.h"
#include "core/GlibHandles.h"
#include "core/StreamUrl.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// The scheme of a line that is a URI: "scheme://..." or any "file:" line. A path such as
// "Track: 1.mp3" or "C:\x" has no "//" after its colon and stays a path.
std::optional<std::string> uriScheme(const std::string& line)
{
    const GCharsPtr scheme(g_uri_parse_scheme(line.c_str()));
    if (!scheme)
        return std::nullopt;
    const std::string text = scheme.get();
    if (g_ascii_strcasecmp(text.c_str(), "file") == 0)
        return "file";
    if (line.compare(text.size(), 3, "://") == 0)
        return text;
    return std::nullopt;
}

} // namespace

std::optional<std::string> findPlaylistEntry(const std::string& line,
                                             const fs::path& playlistFolder)
{
    // An embedded NUL would cut the path short in the C string calls.
    if (line.empty() || line.find('\0') != std::string::npos)
        return std::nullopt;
    if (isStreamUrl(line))
        return line; // fetched when played, never looked for
    if (const auto scheme = uriScheme(line)) {
        const auto path = *scheme == "file" ? fileUriPath(line) : std::nullopt;
        return path && fileExists(*path) ? path : std::nullopt;
    }
    if (line.front() == '/')
        return fileExists(line) ? std::optional<std::string>(line) : std::nullopt;
    const std::string beside = (playlistFolder / line).string();
    if (fileExists(beside))
        return beside;
    if (fileExists(line)) {
        std::error_code ec;
        const fs::path full = fs::absolute(line, ec);
        // If making the path absolute fails, the relative line is returned as it stands.
        return ec ? line : full.string();
    }
    return std::nullopt;
}

std::string playlistLineFor(const std::string& path)
{
    if (isStreamUrl(path) || (path.find_first_of("\r\n") == std::string::npos &&
                              !path.starts_with('#') && !uriScheme(path)))
        return path;
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    // A path that cannot be made absolute or encoded as a URI is written as it stands.
    const GCharsPtr uri(ec ? nullptr : g_filename_to_uri(full.c_str(), nullptr, nullptr));
    return uri ? std::string(uri.get()) : path;
}
