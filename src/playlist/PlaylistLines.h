#pragma once
#include "core/Playlist.h"
#include "core/StreamNames.h"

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

// A line of a playlist with the title its #EXTINF line gave it: the text after that line's
// first comma outside quotes, trimmed; empty when no #EXTINF line came since the line before.
struct TitledLine {
    std::string_view text;
    std::string_view title;
};
// The lines as forEachPlaylistLine gives them, each with its title.
bool forEachTitledPlaylistLine(std::string_view bytes,
                               const std::function<bool(const TitledLine& line)>& take);

// A path's title for an #EXTINF line; empty: none.
using TitleOf = std::function<std::string(std::string_view path)>;
// The written form: every path followed by CR LF. No paths give no bytes. A first path that
// itself begins with a byte-order mark gets one more written before it, since reading skips
// one. A path that `titleOf` gives a title for gets an #EXTINF line with it before, and the
// file the #EXTM3U header then.
std::string formatPlaylist(std::span<const std::string> paths, const TitleOf& titleOf = {});
// The same of a playlist's entries, without a copy of them first; on any thread.
std::string formatPlaylist(const PlaylistEntries& entries, const TitleOf& titleOf = {});
std::string formatPlaylist(const Playlist& playlist, const TitleOf& titleOf = {});
// The titles a written playlist keeps: the names playlists gave its streams, as they are now,
// to ask on any thread. None (an empty function, so that no path is looked at) while no stream
// has one.
TitleOf streamTitles(const StreamNames& names);
