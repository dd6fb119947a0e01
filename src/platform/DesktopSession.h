#pragma once

// Whether the desktop session is a Wayland one, whichever Qt platform the program runs on:
// under XWayland an X11 window sees neither the pointer nor the keyboard outside its own
// windows, and the compositor, not the window, decides where it shows.
bool waylandSession();
