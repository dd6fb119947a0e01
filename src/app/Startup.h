#pragma once
#include "core/Core.h"

#include <string>
#include <vector>

// The windows and procedures that start-up and exit drive, served by the application.
class StartupHost
{
  public:
    virtual ~StartupHost() = default;
    virtual void showSplash() = 0; // shown without waiting; the event loop runs once
    // Volume and balance; the editor, made when first shown, restores its place and size then.
    virtual void restoreEditorSettings() = 0;
    virtual void loadTrayWindow() = 0; // adds the tray icon, creates the tray menu
    virtual void buildTrayMenu() = 0;
    virtual void registerHotkeys() = 0;   // and starts taking their key presses
    virtual void unregisterHotkeys() = 0; // and stops taking their key presses
    virtual void restoreSession() = 0;    // the last run's playlist, not played yet
    // Playlists and media files named on the command line, opened once the last session is
    // back, as a later start's are: a playlist that cannot be read leaves that session be.
    virtual void openFiles(const std::vector<std::string>& paths) = 0;
    virtual void saveSession() = 0;
    // Place and size (from the editor when it was made, else as stored), volume and balance.
    // Makes no window.
    virtual void saveEditorSettings() = 0;
    // Lets the editor go for good; playback ends with it.
    virtual void closeEditor() = 0;
    virtual void unloadTrayWindow() = 0; // removes the tray icon
    virtual void endEventLoop() = 0;     // ends at once; other windows skip their closing steps
};

// Start-up: prepares the state, decides about the splash, restores the editor's settings,
// loads the tray window, builds the tray menu, registers the hotkeys, brings the last run's
// session back and opens the files named on the command line.
void runStartup(Core& core, StartupHost& host, const std::vector<std::string>& files);

// The one orderly way out; the session is kept first, while the engine still knows the
// position.
void runShutdown(StartupHost& host);
