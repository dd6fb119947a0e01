#pragma once
#include "core/ScreenGeometry.h"

class QWidget;

// The primary screen's work area in pixels (the desktop less its panels), from
// QScreen::availableGeometry, which follows _NET_WORKAREA. Empty when there is no screen.
WorkArea primaryWorkArea();

// The scale of a design drawn at 96 DPI on the primary screen; 1 both ways when there is none.
ScreenScale primaryScreenScale();
// The same where the widget is shown.
ScreenScale screenScale(const QWidget& widget);
