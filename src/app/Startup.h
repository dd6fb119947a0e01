#pragma once
#include "core/Core.h"

#include <functional>
#include <string>

// The windows and procedures that start-up and exit drive, served by the application.
class StartupHost
{
  public:
    virtual ~StartupHost() = default;
    virtual void showSplash() = 0;     // shown without waiting; the event loop runs once
    virtual void loadMainWindow() = 0; // hidden; restores place, size, volume, balance
    virtual void loadTrayWindow() = 0; // adds the tray icon, creates the tray menu
    virtual void buildTrayMenu() = 0;
    virtual void registerHotkeys() = 0;
    virtual void unregisterHotkeys() = 0;
    // Plays nothing itself: `firstEntryIn` runs once entry 1 of the file is in the playlist.
    virtual void loadPlaylistFile(const std::string& path, std::function<void()> firstEntryIn) = 0;
    virtual void playIndex(int32_t n) = 0;
    virtual void restoreSession() = 0; // the last run's playlist, not played yet
    virtual void saveSession() = 0;
    virtual void unloadMainWindow() = 0; // saves its settings once more
    virtual void unloadTrayWindow() = 0; // removes the tray icon
    virtual void endProgram() = 0;       // ends at once; other windows skip their closing steps
};

// Start-up: prepares the state, decides about the splash, loads the two hidden windows,
// builds the tray menu, registers the hotkeys and acts on the command line; without a
// playlist there, the last run's session comes back.
void runStartup(Core& core, StartupHost& host, const std::string& commandLine);

// The one orderly way out; the session is kept first, while the engine still knows the
// position.
void exitProgram(StartupHost& host);
