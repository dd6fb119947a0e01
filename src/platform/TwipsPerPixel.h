#pragma once
#include "core/ScreenGeometry.h"

class QRect;
class QWidget;

// Twips are 1/1440 inch: a pixel holds 1440 / the logical DPI of them (15 at 96 DPI). The
// settings keep window places and sizes in twips, and the notification's motion counts in
// them; controls inside windows are placed by layouts, never in twips.

// Twips per pixel of the primary screen; 15 both ways when there is no screen.
ScreenScale primaryScreenScale();

// Twips per pixel where the widget is shown.
double twipsPerPixelX(const QWidget& widget);
double twipsPerPixelY(const QWidget& widget);

// A rectangle given in twips (left, top, width, height), in the widget's pixels.
QRect twipsRect(const QWidget& widget, double left, double top, double width, double height);
