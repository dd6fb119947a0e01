#pragma once

class QWidget;

// Puts a window in the middle of the primary screen (the whole screen, panels included).
void centreOnScreen(QWidget* window);
