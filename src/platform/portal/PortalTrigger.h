#pragma once
#include <cstdint>
#include <string>

// A hotkey as the desktop portal's shortcut text: the modifiers (CTRL, ALT, SHIFT, LOGO) and the
// xkbcommon key name joined by "+", for example "ALT+p". Empty when the key has no name we know.
std::string portalTrigger(int32_t modifiers, int32_t keyCode);
