#pragma once
#include <string>

// The Qt platform the program runs on. It is always X11 (xcb), under XWayland on a Wayland
// desktop: a Wayland client can neither place its tray menu at the icon nor its messages at
// a corner of the screen, so there both would become ordinary windows that a tiling desktop
// lays out beside the user's own, and no global hotkey could be watched.
struct PlatformChoice {
    std::string platform = "xcb";
    // Printed before the start; empty when there is nothing to tell.
    std::string notice;
    // No X display to run on: the program does not start.
    bool refused = false;
};

// From QT_QPA_PLATFORM and DISPLAY as the environment has them (null when unset).
PlatformChoice choosePlatform(const char* requested, const char* display);
