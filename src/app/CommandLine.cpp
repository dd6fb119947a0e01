#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>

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
    if (path.size() < 4)
        return std::nullopt;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (ext != ".M3U" && ext != ".TXT")
        return std::nullopt;
    return path;
}
