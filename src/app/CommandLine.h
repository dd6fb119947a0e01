#pragma once
#include <optional>
#include <string>

// The arguments after the program's name as one text, joined by single blanks.
std::string joinArguments(int argc, const char* const* argv);

// The playlist named on the command line: every double quote and apostrophe removed, the
// rest taken whole as one path, accepted only when it ends in ".m3u", ".m3u8" or ".txt" (any
// case).
std::optional<std::string> playlistPathFromCommandLine(const std::string& arguments);

// A media file opened with the program from the desktop ("Open with", Exec=tamboro %f): the
// one argument, taken exactly as given, when it names a file the program plays by its
// extension and is no playlist. Quotes are not stripped: they belong to the file's name here.
std::optional<std::string> mediaFileFromArguments(int argc, const char* const* argv);
