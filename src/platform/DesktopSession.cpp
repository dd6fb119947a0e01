/*
 * Reports a Wayland session when WAYLAND_DISPLAY is non-empty or XDG_SESSION_TYPE is exactly
 * "wayland".
 */
#include "platform/DesktopSession.h"

#include <cstdlib>
#include <cstring>

bool waylandSession()
{
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return (display && *display) || (type && std::strcmp(type, "wayland") == 0);
}
