#pragma once
#include <optional>
#include <string>

// The arguments after the program's name as one text, joined by single blanks.
std::string joinArguments(int argc, const char* const* argv);

// The playlist named on the command line: every double quote and apostrophe removed, the
// rest taken whole as one path, accepted only when it ends in ".m3u", ".m3u8" or ".txt" (any
// case).
std::optional<std::string> playlistPathFromCommandLine(const std::string& arguments);
