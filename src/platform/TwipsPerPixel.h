#pragma once
class QRect;
class QWidget;

// Twips are 1/1440 inch: a pixel holds 1440 / the screen's logical DPI of them.
double twipsPerPixelX(const QWidget& widget);
double twipsPerPixelY(const QWidget& widget);

// A rectangle given in twips (left, top, width, height), in the widget's pixels.
QRect twipsRect(const QWidget& widget, double left, double top, double width, double height);
