#pragma once
#include "core/ScreenGeometry.h"
// The screen's twips per pixel come from the one twips helper; the notification, which
// places itself from both, finds them here too.
#include "platform/TwipsPerPixel.h"

// The primary screen's work area in pixels (the desktop less its panels), from
// QScreen::availableGeometry, which follows _NET_WORKAREA. Empty when there is no screen.
WorkArea primaryWorkArea();
