#pragma once
#include "core/Playlist.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The lines of a playlist file, pure over its bytes. CR, LF and CR LF each end a line, so the
// lists of every system read alike. A UTF-8 byte-order mark at the very start is skipped.
// Empty lines and "#" lines (the extended form's header and information lines) are left out;
// every other line is kept whole, untrimmed.
std::vector<std::string> parsePlaylistLines(std::string_view bytes);
// The same lines one by one, without making them all first: `take` gets each in order, and
// returns false to stop there. Gives false when stopped, true when every line was taken.
bool forEachPlaylistLine(std::string_view bytes,
                         const std::function<bool(std::string_view line)>& take);

// The written form: every path followed by CR LF. No paths give no bytes. A first path that
// itself begins with a byte-order mark gets one more written before it, since reading skips
// one.
std::string formatPlaylist(std::span<const std::string> paths);
// The same of the playlist's entries, without a copy of them first.
std::string formatPlaylist(const Playlist& playlist);
