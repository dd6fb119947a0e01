#pragma once
#include <functional>
#include <string>

// What the desktop may ask of the program beyond playback, served by the application.
struct DesktopCommands {
    std::function<void()> showEditor; // as the tray's "Playlist Editor"
    std::function<void()> quit;       // as the tray's "Exit"
    // A local file handed over: a playlist is loaded and its first entry played, a media file
    // added and played. Gives the empty text, or why the program cannot open it (the user
    // was told).
    std::function<std::string(const std::string& path)> openFile;
};
