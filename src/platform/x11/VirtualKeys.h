#pragma once
#include <cstdint>

// The X keysym of a virtual-key code: letters, digits, F1 to F24, the keypad, the editing and
// cursor keys, the punctuation keys of a US layout, and the media and browser keys. 0 when the
// code names no key we can grab (a mouse button, an unassigned code, anything outside 0..255).
uint32_t keySymOfVirtualKey(int32_t virtualKey);
