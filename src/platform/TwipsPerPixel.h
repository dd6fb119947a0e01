#pragma once
#include "core/ScreenGeometry.h"

class QWidget;

// Twips are 1/1440 inch: a pixel holds 1440 / the logical DPI of them (15 at 96 DPI). Only the
// settings' readers and writers need them, for the window places and sizes the settings file
// keeps in twips.

// Twips per pixel on the primary screen; 15 when there is none.
TwipsPerPixel primaryTwipsPerPixel();
// Twips per pixel where the widget is shown; 15 when it has no DPI.
TwipsPerPixel twipsPerPixel(const QWidget& widget);
double twipsPerPixelX(const QWidget& widget);
double twipsPerPixelY(const QWidget& widget);
