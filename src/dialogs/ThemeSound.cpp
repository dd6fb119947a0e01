#include "dialogs/ThemeSound.h"

#include "core/FilePaths.h"

bool playThemeSound(Core& core, const std::string& programFolder)
{
    const std::string path = buildPath(programFolder, kThemeSoundName);
    if (!fileExists(path))
        return false;
    // Set before the engine has it: an error of the theme must not count against an entry.
    core.playlist.themeSoundPlaying = true;
    core.engine.setFileName(path);
    return true;
}
