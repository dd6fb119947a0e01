/*
 * Turns QT_QPA_PLATFORM and DISPLAY into a platform choice. A request that does not begin with
 * Wayland is kept as given. No request gives the default xcb with nothing to tell. A Wayland
 * request gives xcb with a notice, or a refusal when DISPLAY is unset or empty.
 */
#include "app/QtPlatform.h"

#include <string_view>

PlatformChoice choosePlatform(const char* requested, const char* display)
{
    PlatformChoice choice;
    const std::string_view asked = requested ? requested : "";
    // Qt reads a list such as "wayland;xcb" and takes the first that works.
    const std::string_view first = asked.substr(0, asked.find(';'));
    // Only the first entry counts, and "wayland-egl" matches too: "wayland;xcb" is moved to xcb,
    // while "xcb;wayland" is kept whole.
    const bool wayland = first.starts_with("wayland");
    if (!asked.empty() && !wayland) {
        choice.platform = std::string(asked); // offscreen, minimal, xcb: the user's choice
        return choice;
    }
    if (!wayland)
        return choice;
    if (!display || !*display) {
        choice.refused = true;
        choice.notice =
            "tamboro: cannot start as a native Wayland client (QT_QPA_PLATFORM=" +
            std::string(asked) +
            "), and there is no X display (DISPLAY) to run on: on a Wayland desktop Tamboro "
            "runs through XWayland, which the desktop starts when it supports X11 programs.\n";
        return choice;
    }
    choice.notice =
        "tamboro: runs through XWayland (X11) rather than as a native Wayland client, as "
        "QT_QPA_PLATFORM=" +
        std::string(asked) +
        " asked: a Wayland client cannot open its tray menu at the icon nor show its messages "
        "at the corner of the screen, and the desktop would turn both into ordinary windows.\n";
    return choice;
}
