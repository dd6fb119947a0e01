#pragma once
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// File system nodes that are no regular file, made in a test's own folder, to stand where a
// file of the program's belongs.
struct SpecialNode {
    const char* what; // for the test's trace
    const char* kind; // as the user is told of it; empty when it is no node (a link loop)
    bool (*make)(const std::filesystem::path& at);
};

// Whether the node at `at` is still what `make` left: its type and, for a device, its number.
struct NodeStamp {
    mode_t type = 0;
    dev_t device = 0;
    static NodeStamp of(const std::filesystem::path& at)
    {
        struct stat st {
        };
        if (::lstat(at.c_str(), &st) != 0)
            return {};
        return {static_cast<mode_t>(st.st_mode & S_IFMT), st.st_rdev};
    }
    bool operator==(const NodeStamp&) const = default;
};

inline bool makeFifo(const std::filesystem::path& at)
{
    return ::mkfifo(at.c_str(), 0600) == 0;
}

inline bool makeFolder(const std::filesystem::path& at)
{
    return std::filesystem::create_directory(at);
}

// A device node of our own, the same as /dev/null: only root may make one.
inline bool makeDevice(const std::filesystem::path& at)
{
    return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

inline bool makeSocket(const std::filesystem::path& at)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = at.string();
    if (name.size() >= sizeof address.sun_path)
        return false;
    name.copy(address.sun_path, name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool made =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

inline bool makeLinkLoop(const std::filesystem::path& at)
{
    std::error_code ec;
    std::filesystem::create_symlink(at.filename(), at, ec);
    return !ec;
}

// A link to a device node beside it: a write through it would replace the device.
inline bool makeLinkToDevice(const std::filesystem::path& at)
{
    std::filesystem::path device = at;
    device += ".device";
    std::error_code ec;
    return makeDevice(device) && (std::filesystem::create_symlink(device.filename(), at, ec), !ec);
}

inline const std::vector<SpecialNode>& specialNodes()
{
    static const std::vector<SpecialNode> kNodes = {
        {"fifo", "a FIFO", makeFifo},
        {"folder", "a folder", makeFolder},
        {"device", "a character device", makeDevice},
        {"socket", "a socket", makeSocket},
        {"link loop", "", makeLinkLoop},
        {"link to a device", "a character device", makeLinkToDevice},
    };
    return kNodes;
}
