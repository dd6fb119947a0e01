#include "core/FilePaths.h"

#include <filesystem>
#include <system_error>

bool fileExists(const std::string& path)
{
    // A NUL ends the name the system sees: "a.mp3\0junk" would test "a.mp3".
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string buildPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
