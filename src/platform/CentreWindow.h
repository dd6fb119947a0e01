#pragma once

class QWidget;

// Puts a window in the middle of the primary screen (the whole screen, panels included). A
// window with a layout takes its size from it first, so it may be centred before it is shown.
void centreOnScreen(QWidget* window);
