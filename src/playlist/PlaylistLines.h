#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The lines of a playlist file, pure over its bytes. CR or CR LF ends a line; a lone LF is
// part of the line. Empty lines and "#" lines (the extended form's header and information
// lines) are left out; every other line is kept whole, untrimmed.
std::vector<std::string> parsePlaylistLines(std::string_view bytes);

// The written form: every path followed by CR LF. No paths give no bytes.
std::string formatPlaylist(std::span<const std::string> paths);
