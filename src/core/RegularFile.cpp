#include "core/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;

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

std::string nodeKindName(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return "a folder";
    case S_IFIFO:
        return "a FIFO";
    case S_IFCHR:
        return "a character device";
    case S_IFBLK:
        return "a block device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a symbolic link";
    case S_IFREG:
        return "a file";
    default:
        return "not a file";
    }
}

std::string notRegularReason(const std::string& kind)
{
    return "It is " + kind + ", not a regular file";
}

FileBytes readRegularFile(const std::string& path, size_t maxBytes, bool textOnly)
{
    FileBytes result;
    if (path.empty() || path.find('\0') != std::string::npos) {
        result.status = ReadStatus::Missing;
        return result;
    }
    // Look before opening: opening some devices has effects of its own.
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0) {
        result.error = errno;
        result.status = (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
                            ? ReadStatus::Missing
                            : ReadStatus::OpenFailed;
        return result;
    }
    auto refuse = [&result](const struct stat& node) {
        result.status = ReadStatus::NotAFile;
        result.kind = nodeKindName(node.st_mode);
        return result;
    };
    if (!S_ISREG(st.st_mode))
        return refuse(st);
    // O_NONBLOCK, and the descriptor checked: the name may have become a FIFO since the look.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        result.error = errno;
        result.status = ReadStatus::OpenFailed;
        return result;
    }
    if (!S_ISREG(st.st_mode))
        return refuse(st);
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
            result.error = errno;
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
    if (textOnly && result.bytes.find('\0') != std::string::npos) {
        result.status = ReadStatus::NotText;
        result.bytes.clear();
    }
    return result;
}

std::string followLinks(const std::string& path, std::string& error)
{
    fs::path file = path;
    std::error_code ec;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        if (!fs::is_symlink(file, ec))
            return file.string();
        const fs::path target = fs::read_symlink(file, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    error = reason(ELOOP);
    return {};
}

std::string replaceRegularFile(const std::string& path, std::string_view bytes)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return reason(ENOENT);
    // Through a link, the file it points at is replaced (or made), not the link.
    std::string error;
    const std::string target = followLinks(path, error);
    if (target.empty())
        return error;
    struct stat old {
    };
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return notRegularReason(nodeKindName(old.st_mode));

    std::string tempName;
    UniqueFd fd = createBeside(target, tempName);
    if (fd.get() < 0)
        return creationFailure(errno);
    auto fail = [&](int number) {
        ::unlink(tempName.c_str());
        return reason(number);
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
