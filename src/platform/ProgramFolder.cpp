/*
 * Resolves the data and document folders by joining a relative path to the executable's folder,
 * falling back to that folder when the result is no directory.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace
{

std::string executableFolder()
{
    // encodeName gives the path's bytes in the local file-system encoding.
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

} // namespace

std::string installedFolderOr(const std::string& executableFolder,
                              const std::string& fromExecutable)
{
    const std::filesystem::path installed =
        (std::filesystem::path(executableFolder) / fromExecutable).lexically_normal();
    // The error_code form turns a failed check into "not a directory" instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec))
        return installed.string();
    return executableFolder;
}

// The relative ways from <prefix>/bin come from CMake's install directories.
std::string programFolder()
{
    return installedFolderOr(executableFolder(), TAMBORO_DATA_FROM_BIN);
}

std::string documentFolder()
{
    return installedFolderOr(executableFolder(), TAMBORO_DOC_FROM_BIN);
}
