#include "app/Startup.h"

#include "app/CommandLine.h"
#include "core/SettingValues.h"

void runStartup(Core& core, StartupHost& host, const std::string& commandLine)
{
    armHandler(core.errors, [&] {
        core.playlist.clear();
        core.random.seed(secondsSinceMidnight());
        core.playlist.setRandom(readBool(core.settings, setting::kPlaylistRandom));
        if (readNumber(core.settings, setting::kSplash) == 1)
            host.showSplash();
        host.restoreEditorSettings();
        host.loadTrayWindow();
        host.buildTrayMenu();
        host.registerHotkeys();
        if (auto playlist = playlistPathFromCommandLine(commandLine)) {
            host.loadPlaylistFile(*playlist, [&host] { host.playIndex(1); });
        } else {
            host.restoreSession();
        }
    });
}

void runShutdown(StartupHost& host)
{
    host.saveSession();
    host.unregisterHotkeys();
    host.saveEditorSettings();
    host.closeEditor();
    host.unloadTrayWindow();
    host.endEventLoop();
}
