#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Reading and replacing the files the program keeps and loads (settings, session, playlists):
// only regular files, so a FIFO never blocks a read and a device is never written through.

enum class ReadStatus {
    Ok,
    Missing,    // nothing of that name
    NotAFile,   // a folder, FIFO, device or socket
    OpenFailed, // exists but cannot be opened
    ReadFailed, // opened, but reading failed part way
    NotText,    // holds NUL bytes: no text file, and no line of it can be a path
    TooLarge,   // more than the limit
};

struct FileBytes {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes{}; // the whole file when status is Ok
    std::string kind{};  // what the name is when status is NotAFile ("a FIFO")
    int error = 0;       // the system's error number when opening or reading failed
};

// What a file system node that is not a regular file is, for a message: "a folder",
// "a FIFO", "a character device", "a block device", "a socket".
std::string nodeKindName(unsigned mode);

// "It is a FIFO, not a regular file": the reason told when a node is refused.
std::string notRegularReason(const std::string& kind);

// Reads the file whole, up to `maxBytes`. Opens nothing but a regular file, without blocking,
// and checks the opened descriptor, so a name swapped for a FIFO after the look is still
// refused. With `textOnly`, a file holding NUL bytes is NotText.
FileBytes readRegularFile(const std::string& path, size_t maxBytes, bool textOnly = true);

// The name a write to `path` lands on: symbolic links followed (also one that names a file not
// there yet). Gives the empty text and sets `error` on a link loop.
std::string followLinks(const std::string& path, std::string& error);

// Writes the bytes to a new file beside the file `path` names (through links) and renames it
// over that file, so the old file is whole until the new one is; an existing file keeps its
// permissions. Refuses a name that is anything but a regular file or nothing yet, so nothing is
// ever written through to a device. Gives the empty text on success, else the reason.
std::string replaceRegularFile(const std::string& path, std::string_view bytes);
