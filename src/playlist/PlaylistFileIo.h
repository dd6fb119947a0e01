#pragma once
#include "core/RegularFile.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Playlist files on disk: their size limit and how their lines name files.

// Far beyond any real playlist (a million long paths); keeps a stray huge file from
// exhausting memory.
inline constexpr size_t kMaxPlaylistBytes = size_t{512} << 20;

// Where a playlist line names an existing file: an absolute line as it stands, a relative one
// from the playlist's folder first, then from the current folder, made absolute. A stream's
// http(s) URL is itself, unlooked-for; a file:// URI names the local file it encodes; any
// other URI names nothing that can be found.
std::optional<std::string> findPlaylistEntry(const std::string& line,
                                             const std::filesystem::path& playlistFolder);

// The line that stands for an entry in a saved playlist: a stream's URL or the path itself,
// or the path's file:// URI when it would not read back as itself (it holds a line end,
// begins with "#" or looks like a URI).
std::string playlistLineFor(const std::string& path);
