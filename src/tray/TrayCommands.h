#pragma once
#include <string>

// The windows and programs the tray menu's commands reach, served by the application.
// All on the UI thread.
class TrayCommands
{
  public:
    virtual ~TrayCommands() = default;
    // Refreshes and shows the playlist editor and brings it to the front.
    virtual void showEditor() = 0;
    virtual void showAbout() = 0;         // modeless, owned by the editor
    virtual void showVolumeBalance() = 0; // modeless, owned by the editor
    virtual void showHotkeys() = 0;       // modeless, without owner
    // Opens a help topic in the help window owned by the editor.
    virtual void showHelp(const std::string& topic) = 0;
    // Hands a web or mail address to the desktop.
    virtual void openDocument(const std::string& address) = 0;
    // The orderly exit of the whole program.
    virtual void quit() = 0;
    // The simple text of the playlist editor's status bar, shown or not.
    virtual void setStatusText(const std::string& text) = 0;
};
