#include "app/SessionFiles.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace
{

// Creates or replaces the file whole; the empty text on success, else the reason.
std::string replaceWhole(const std::string& path, std::string_view bytes)
{
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit())
        return file.errorString().toStdString();
    return {};
}

} // namespace

SessionFiles::SessionFiles(std::string folder) : folder_(std::move(folder)) {}

std::string SessionFiles::path(SessionFile file) const
{
    if (folder_.empty())
        return {};
    return folder_ + (file == SessionFile::Playlist ? "/session.m3u" : "/session.marks");
}

PlaylistBytes SessionFiles::read(SessionFile file)
{
    if (folder_.empty())
        return {ReadStatus::Missing, {}};
    return readPlaylistBytes(path(file));
}

std::string SessionFiles::write(std::string_view playlist, std::string_view marks)
{
    if (folder_.empty())
        return {};
    // Private to the user, as the base directory specification asks of a folder it creates.
    if (g_mkdir_with_parents(folder_.c_str(), 0700) != 0)
        return std::strerror(errno);
    std::string reason = replaceWhole(path(SessionFile::Playlist), playlist);
    if (reason.empty())
        reason = replaceWhole(path(SessionFile::Marks), marks);
    return reason;
}

std::string SessionFiles::setAside(SessionFile file)
{
    const std::string from = path(file);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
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
