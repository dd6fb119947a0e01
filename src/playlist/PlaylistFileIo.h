#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing playlist files on disk, as bytes.

enum class ReadStatus {
    Ok,
    Missing,    // nothing of that name
    NotAFile,   // a folder, FIFO, device or socket
    OpenFailed, // exists but cannot be opened
    ReadFailed, // opened, but reading failed part way
    NotText,    // holds NUL bytes: no text file, and no line of it can be a path
    TooLarge,   // more than the limit
};

struct PlaylistBytes {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes; // the whole file when status is Ok
};

// Far beyond any real playlist (a million long paths); keeps a stray huge file from
// exhausting memory.
inline constexpr size_t kMaxPlaylistBytes = size_t{512} << 20;

// Reads the file whole. Never opens anything but a regular file, so it never blocks on a
// FIFO or a device.
PlaylistBytes readPlaylistBytes(const std::string& path, size_t maxBytes = kMaxPlaylistBytes);

// Writes the bytes to a new file beside `path` and renames it over `path`, so the old file is
// whole until the new one is; an existing file keeps its permissions, and a link keeps
// pointing at it. Gives the empty text on success, else the reason, as readable text.
std::string replaceFileContents(const std::string& path, std::string_view bytes);

// Where a playlist line names an existing file: an absolute line as it stands, a relative one
// from the playlist's folder first, then from the current folder, made absolute. A file:// URI
// names the local file it encodes; any other URI names nothing that can be found.
std::optional<std::string> findPlaylistEntry(const std::string& line,
                                             const std::filesystem::path& playlistFolder);

// The line that stands for an entry in a saved playlist: the path itself, or its file:// URI
// when the path would not read back as itself (it holds a line end, begins with "#" or looks
// like a URI).
std::string playlistLineFor(const std::string& path);
