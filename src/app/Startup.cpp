/*
 * Runs the start-up steps in a fixed order inside the error handler, and the exit steps in their
 * own order, each one a call on the host.
 */
#include "app/Startup.h"

#include "core/SettingValues.h"

void runStartup(Core& core, StartupHost& host, const std::vector<std::string>& files)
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
        // The session is restored before the command-line files open, so they are opened after the
        // last session, as StartupHost::openFiles asks.
        host.restoreSession();
        if (!files.empty())
            host.openFiles(files);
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
