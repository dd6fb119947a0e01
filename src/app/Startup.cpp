#include "app/Startup.h"

#include "app/CommandLine.h"
#include "core/SettingValues.h"
#include "playlist/PlaylistEditing.h"

void runStartup(Core& core, StartupHost& host, const std::string& commandLine)
{
    armHandler(core.errors, [&] {
        resetPlaylist(core.state);
        core.random.seed(secondsSinceMidnight());
        core.state.playlistRandom = readTruthSetting(core.settings, "Options", "Playlist Random", "0");
        if (readNumberSetting(core.settings, "Global", "Splash", "1") == 1)
            host.showSplash();
        host.loadMainWindow();
        host.loadTrayWindow();
        host.buildTrayMenu();
        host.registerHotkeys();
        if (auto playlist = playlistPathFromCommandLine(commandLine)) {
            host.loadPlaylistFile(*playlist);
            if (core.state.count() > 0)
                host.playIndex(1);
        }
    });
}

void exitProgram(StartupHost& host)
{
    host.unregisterHotkeys();
    host.unloadMainWindow();
    host.unloadTrayWindow();
    host.endProgram();
}
