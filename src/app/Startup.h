#pragma once
#include "core/Core.h"

#include <string>

// The windows and procedures that start-up and exit drive, served by the application.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    virtual void ShowSplash() = 0;        // shown without waiting; the event loop runs once
    virtual void LoadMainWindow() = 0;    // hidden; restores place, size, volume, balance
    virtual void LoadTrayWindow() = 0;    // adds the tray icon, creates the tray menu
    virtual void BuildTrayMenu() = 0;
    virtual void RegisterHotkeys() = 0;
    virtual void UnregisterHotkeys() = 0;
    virtual void LoadPlaylistFile(const std::string& path) = 0;
    virtual void PlayIndex(int32_t n) = 0;
    virtual void UnloadMainWindow() = 0;  // saves its settings once more
    virtual void UnloadTrayWindow() = 0;  // removes the tray icon
    virtual void EndProgram() = 0;        // ends at once; other windows skip their closing steps
};

// Start-up: prepares the state, decides about the splash, loads the two hidden windows,
// builds the tray menu, registers the hotkeys and acts on the command line.
void Main(Core& core, StartupHost& host, const std::string& commandLine);

// The one orderly way out.
void ExitProgram(StartupHost& host);
