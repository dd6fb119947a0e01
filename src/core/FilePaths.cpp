#include "core/FilePaths.h"

#include "core/GlibHandles.h"
#include "core/MediaFormats.h"
#include "core/StreamUrl.h"

#include <filesystem>
#include <memory>
#include <system_error>

bool fileExists(const std::string& path)
{
    // A NUL ends the name the system sees: "a.mp3\0junk" would test "a.mp3".
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    std::error_code ec;
    // The error_code overload turns a missing file or a denied lookup into false instead of an
    // exception; links are followed.
    return std::filesystem::is_regular_file(path, ec);
}

std::string buildPath(const std::string& folder, const std::string& name)
{
    // An empty folder takes the other branch and yields "/name".
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isPlaylistFileName(const std::string& path)
{
    if (isStreamUrl(path))
        return false;
    for (const PlaylistFormat& format : playlistFormats()) {
        const size_t length = std::char_traits<char>::length(format.extension);
        // Compares only the path's tail of the extension's length, ignoring ASCII case: "A.M3U"
        // matches ".m3u".
        if (path.size() >= length &&
            g_ascii_strcasecmp(path.c_str() + path.size() - length, format.extension) == 0)
            return true;
    }
    return false;
}

bool isPlayableFileName(const std::string& path)
{
    return mediaFormatOf(path) != nullptr;
}

std::optional<std::string> fileUriPath(const std::string& uri)
{
    // A NUL would cut the URI short at c_str().
    if (uri.find('\0') != std::string::npos)
        return std::nullopt;
    GCharsPtr hostName;
    const GCharsPtr path(g_filename_from_uri(uri.c_str(), outPtr(hostName), nullptr));
    if (!path)
        return std::nullopt;
    // No host, "localhost" in any ASCII case, or this machine's exact name pass; any other host is
    // refused.
    if (hostName && g_ascii_strcasecmp(hostName.get(), "localhost") != 0 &&
        g_strcmp0(hostName.get(), g_get_host_name()) != 0)
        return std::nullopt;
    return std::string(path.get());
}

std::string displayName(const std::string& path)
{
    if (g_utf8_validate_len(path.data(), path.size(), nullptr))
        return path;
    // Names that are not UTF-8 come mostly from older systems' Latin-1, in which every byte
    // is a character, so the conversion cannot fail.
    gsize written = 0;
    const GCharsPtr text(g_convert(path.data(), static_cast<gssize>(path.size()), "UTF-8",
                                   "ISO-8859-1", nullptr, &written, nullptr));
    return text ? std::string(text.get(), written) : path;
}
