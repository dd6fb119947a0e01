#pragma once

// Closes every open popup and modal window without choosing anything, topmost first, so that
// each exec() running for one returns: a dialog as by Cancel, the unexpected-error window
// without its closing step (no restart, no end). Gives whether any was open.
bool closeModalWindows();
