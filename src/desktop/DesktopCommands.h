#pragma once
#include <functional>
#include <string>

// What the desktop may ask of the program beyond playback, served by the application.
struct DesktopCommands {
    std::function<void()> showEditor; // as the tray's "Playlist Editor"
    std::function<void()> quit;       // as the tray's "Exit"
    // A local file handed over: a playlist is loaded and played as at start-up, a media file
    // added and played. False when the program opens no such file.
    std::function<bool(const std::string& path)> openFile;
};
