/*
 * Keeps the session's two files in one folder. Paths come from the folder, and reads go through
 * readRegularFile with a size cap. Writes create the folder, then replace the playlist and then
 * the marks. An empty folder turns each call into one that gives empty text or Missing.
 */
#include "app/SessionFiles.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

SessionFiles::SessionFiles(std::string folder) : folder_(std::move(folder)) {}

std::string SessionFiles::path(SessionFile file) const
{
    if (folder_.empty())
        return {};
    return folder_ + (file == SessionFile::Playlist ? "/session.m3u" : "/session.marks");
}

FileBytes SessionFiles::read(SessionFile file)
{
    if (folder_.empty())
        return {ReadStatus::Missing, {}};
    return readRegularFile(path(file), kMaxPlaylistBytes);
}

std::string SessionFiles::write(std::string_view playlist, std::string_view marks)
{
    if (folder_.empty())
        return {};
    // Private to the user, as the XDG base directory rules ask of a folder it creates.
    if (g_mkdir_with_parents(folder_.c_str(), 0700) != 0)
        return std::strerror(errno);
    // The marks are tried only once the playlist was replaced, and the first failure's reason is
    // what is returned.
    std::string reason = replaceRegularFile(path(SessionFile::Playlist), playlist);
    if (reason.empty())
        reason = replaceRegularFile(path(SessionFile::Marks), marks);
    return reason;
}

std::string SessionFiles::writeObstacle() const
{
    if (folder_.empty())
        return {};
    // The folder is made at the first save: what matters is the nearest part that exists.
    std::string existing = folder_;
    struct stat st {
    };
    // Walks up one part at a time until something exists: for a/b/c with only a present, it stops
    // at a. Missing parts and a part that is a file (ENOTDIR) keep the walk going; any other error
    // is reported.
    while (::stat(existing.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return std::strerror(errno);
        const auto slash = existing.find_last_of('/');
        // The root, or a name with no slash, is reached without finding an obstacle.
        if (slash == std::string::npos || slash == 0)
            return {};
        existing.resize(slash);
    }
    if (!S_ISDIR(st.st_mode))
        return existing + " is " + nodeKindName(st.st_mode) + ", not a folder";
    if (::access(existing.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    return {};
}

std::string SessionFiles::setAside(SessionFile file)
{
    const std::string from = path(file);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp has the form YYYYmmdd-HHMMSS and is appended after ".damaged-". An empty path or a
    // failed rename gives empty text.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string to = from + ".damaged-" + stamp;
    if (from.empty() || g_rename(from.c_str(), to.c_str()) != 0)
        return {};
    return to;
}

std::string defaultSessionFolder()
{
    return sessionFolderFor(g_getenv("XDG_STATE_HOME"), g_get_home_dir());
}
