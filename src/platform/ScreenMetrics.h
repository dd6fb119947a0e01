#pragma once
#include "core/ScreenGeometry.h"

// The primary screen's work area in pixels (the desktop less its panels), from
// QScreen::availableGeometry, which follows _NET_WORKAREA. Empty when there is no screen.
WorkArea primaryWorkArea();

// Twips per pixel of the primary screen: 1440 / its logical DPI (15 at 96 DPI).
ScreenScale primaryScreenScale();
