#pragma once
#include <string>

// Whether two X11 display names name the same display: the host and the display number count,
// the screen and the spelling do not. ":1", ":1.0" and "unix:1" are one display; "localhost:1"
// goes over TCP to a display of its own, and an empty or malformed name matches only itself.
bool sameDisplayName(const std::string& a, const std::string& b);
