#include "app/CommandLine.h"

#include "core/FilePaths.h"

#include <algorithm>

std::string joinArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

std::optional<std::string> playlistPathFromCommandLine(const std::string& arguments)
{
    std::string path;
    std::copy_if(arguments.begin(), arguments.end(), std::back_inserter(path),
                 [](char c) { return c != '"' && c != '\''; });
    if (!isPlaylistFileName(path))
        return std::nullopt;
    return path;
}

std::optional<std::string> mediaFileFromArguments(int argc, const char* const* argv)
{
    if (argc != 2 || isPlaylistFileName(argv[1]) || !isPlayableFileName(argv[1]))
        return std::nullopt;
    return std::string(argv[1]);
}
