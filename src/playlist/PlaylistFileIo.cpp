#include "playlist/PlaylistFileIo.h"

#include "core/FilePaths.h"
#include "core/GlibHandles.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Owns one file descriptor.
class UniqueFd
{
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: a failed close can be a lost write.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

std::string reason(int error)
{
    return std::strerror(error);
}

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

// Why a new file could not be made beside the chosen one, for the user: "No such file or
// directory" would point at the file, which is not meant to exist yet.
std::string creationFailure(int error)
{
    return error == ENOENT ? "The folder does not exist" : reason(error);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A fresh file beside `target`, created with 0666 so the umask applies as for any new file.
UniqueFd createBeside(const fs::path& target, std::string& tempName)
{
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += ".tamboro-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        tempName = (folder / name).string();
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return UniqueFd(fd);
    }
    return UniqueFd(-1);
}

} // namespace

PlaylistBytes readPlaylistBytes(const std::string& path, size_t maxBytes)
{
    PlaylistBytes result;
    if (path.empty() || path.find('\0') != std::string::npos) {
        result.status = ReadStatus::Missing;
        return result;
    }
    // Look before opening: opening a FIFO for reading waits for a writer.
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0) {
        result.status = (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
                            ? ReadStatus::Missing
                            : ReadStatus::OpenFailed;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    // O_NONBLOCK still, in case the name was replaced by a FIFO since the look.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        result.status = ReadStatus::OpenFailed;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    result.bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.status = ReadStatus::ReadFailed;
            result.bytes.clear();
            return result;
        }
        if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) { // grew while read
            result.status = ReadStatus::TooLarge;
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    if (result.bytes.find('\0') != std::string::npos) {
        result.status = ReadStatus::NotText;
        result.bytes.clear();
    }
    return result;
}

std::string replaceFileContents(const std::string& path, std::string_view bytes)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return reason(ENOENT);
    // Through a link, the file it points at is replaced, not the link.
    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    struct stat old {
    };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return reason(EISDIR);
    if (exists && !S_ISREG(old.st_mode))
        return "Not a regular file";

    std::string tempName;
    UniqueFd fd = createBeside(target, tempName);
    if (fd.get() < 0)
        return creationFailure(errno);
    auto fail = [&](int error) {
        ::unlink(tempName.c_str());
        return reason(error);
    };
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0)
        return fail(errno);
    if (exists) {
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0)
            return fail(errno);
        // Only root may give a file away; anyone else keeps their own ownership.
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0 && errno != EPERM)
            return fail(errno);
    }
    if (!fd.close())
        return fail(errno);
    if (::rename(tempName.c_str(), target.c_str()) != 0)
        return fail(errno);
    return std::string();
}

std::optional<std::string> findPlaylistEntry(const std::string& line,
                                             const fs::path& playlistFolder)
{
    if (line.empty() || line.find('\0') != std::string::npos)
        return std::nullopt;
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
        return ec ? line : full.string();
    }
    return std::nullopt;
}

std::string playlistLineFor(const std::string& path)
{
    if (path.find_first_of("\r\n") == std::string::npos && !path.starts_with('#') &&
        !uriScheme(path))
        return path;
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    const GCharsPtr uri(ec ? nullptr : g_filename_to_uri(full.c_str(), nullptr, nullptr));
    return uri ? std::string(uri.get()) : path;
}
