/*
 * Hands the theme sound to the engine only when its file exists in the given folder.
 */
#include "dialogs/ThemeSound.h"

#include "core/FilePaths.h"

bool playThemeSound(Core& core, const std::string& programFolder)
{
    const std::string path = buildPath(programFolder, kThemeSoundName);
    if (!fileExists(path))
        return false;
    core.transport.playThemeSound(path);
    return true;
}
