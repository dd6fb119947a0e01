#include "dialogs/ThemeSound.h"

#include "core/FilePaths.h"

bool PlayThemeSound(Core& core, const std::string& programFolder)
{
    const std::string path = BuildPath(programFolder, kThemeSoundName);
    if (!FileExists(path))
        return false;
    // Set before the engine has it: an error of the theme must not count against an entry.
    core.state.ThemeSoundPlaying = true;
    core.engine.SetFileName(path);
    return true;
}
