#pragma once
#include "core/Core.h"

// What the user reads where the desktop offers no global hotkeys: how to bind its own keys to the
// player through MPRIS instead.
extern const char* const kHotkeysUnavailableText;

// Tells the user once per installation, not at every start, that global hotkeys are not
// available here; the settings remember it.
void tellHotkeysUnavailableOnce(Core& core);
