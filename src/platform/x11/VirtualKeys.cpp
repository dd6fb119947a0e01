/*
 * Maps virtual-key codes to X keysyms. Contiguous runs are computed by offset, and every other
 * code is looked up in a table of pairs; a code found in neither gives 0.
 */
#include "platform/x11/VirtualKeys.h"

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/XF86keysym.h>
#include <X11/keysymdef.h>

#include <array>

namespace
{

// One table entry: a virtual-key code and the keysym it gives.
struct Pair {
    int32_t virtualKey;
    uint32_t keysym;
};

// Codes that are not a plain run (letters, digits, F-keys and keypad digits are computed).
constexpr std::array kNamed{
    Pair{0x08, XK_BackSpace},
    Pair{0x09, XK_Tab},
    Pair{0x0C, XK_Clear},
    Pair{0x0D, XK_Return},
    Pair{0x10, XK_Shift_L},
    Pair{0x11, XK_Control_L},
    Pair{0x12, XK_Alt_L},
    Pair{0x13, XK_Pause},
    Pair{0x14, XK_Caps_Lock},
    Pair{0x1B, XK_Escape},
    Pair{0x20, XK_space},
    Pair{0x21, XK_Prior},
    Pair{0x22, XK_Next},
    Pair{0x23, XK_End},
    Pair{0x24, XK_Home},
    Pair{0x25, XK_Left},
    Pair{0x26, XK_Up},
    Pair{0x27, XK_Right},
    Pair{0x28, XK_Down},
    Pair{0x29, XK_Select},
    Pair{0x2A, XK_Print},
    Pair{0x2B, XK_Execute},
    Pair{0x2C, XK_Print},
    Pair{0x2D, XK_Insert},
    Pair{0x2E, XK_Delete},
    Pair{0x2F, XK_Help},
    Pair{0x5B, XK_Super_L},
    Pair{0x5C, XK_Super_R},
    Pair{0x5D, XK_Menu},
    Pair{0x5F, XF86XK_Sleep},
    Pair{0x6A, XK_KP_Multiply},
    Pair{0x6B, XK_KP_Add},
    Pair{0x6C, XK_KP_Separator},
    Pair{0x6D, XK_KP_Subtract},
    Pair{0x6E, XK_KP_Decimal},
    Pair{0x6F, XK_KP_Divide},
    Pair{0x90, XK_Num_Lock},
    Pair{0x91, XK_Scroll_Lock},
    Pair{0xA0, XK_Shift_L},
    Pair{0xA1, XK_Shift_R},
    Pair{0xA2, XK_Control_L},
    Pair{0xA3, XK_Control_R},
    Pair{0xA4, XK_Alt_L},
    Pair{0xA5, XK_Alt_R},
    Pair{0xA6, XF86XK_Back},
    Pair{0xA7, XF86XK_Forward},
    Pair{0xA8, XF86XK_Refresh},
    Pair{0xA9, XF86XK_Stop},
    Pair{0xAA, XF86XK_Search},
    Pair{0xAB, XF86XK_Favorites},
    Pair{0xAC, XF86XK_HomePage},
    Pair{0xAD, XF86XK_AudioMute},
    Pair{0xAE, XF86XK_AudioLowerVolume},
    Pair{0xAF, XF86XK_AudioRaiseVolume},
    Pair{0xB0, XF86XK_AudioNext},
    Pair{0xB1, XF86XK_AudioPrev},
    Pair{0xB2, XF86XK_AudioStop},
    Pair{0xB3, XF86XK_AudioPlay},
    Pair{0xB4, XF86XK_Mail},
    Pair{0xB5, XF86XK_AudioMedia},
    Pair{0xB6, XF86XK_MyComputer},
    Pair{0xB7, XF86XK_Calculator},
    Pair{0xBA, XK_semicolon},
    Pair{0xBB, XK_equal},
    Pair{0xBC, XK_comma},
    Pair{0xBD, XK_minus},
    Pair{0xBE, XK_period},
    Pair{0xBF, XK_slash},
    Pair{0xC0, XK_grave},
    Pair{0xDB, XK_bracketleft},
    Pair{0xDC, XK_backslash},
    Pair{0xDD, XK_bracketright},
    Pair{0xDE, XK_apostrophe},
    Pair{0xE2, XK_less},
};

} // namespace

uint32_t keySymOfVirtualKey(int32_t vk)
{
    // Digits and letters use their ASCII codes as virtual keys: '7' (0x37) gives XK_0 + 7.
    if (vk >= '0' && vk <= '9')
        return XK_0 + static_cast<uint32_t>(vk - '0');
    // The unshifted keysym: that is the one a keyboard map lists first for a letter key.
    if (vk >= 'A' && vk <= 'Z')
        return XK_a + static_cast<uint32_t>(vk - 'A');
    // 0x60 to 0x69 give XK_KP_0 to XK_KP_9 by offset, so 0x63 gives XK_KP_3.
    if (vk >= 0x60 && vk <= 0x69)
        return XK_KP_0 + static_cast<uint32_t>(vk - 0x60);
    // 0x70 to 0x87 give XK_F1 to XK_F24 by offset, relying on the F keysyms being consecutive:
    // 0x7B gives XK_F12.
    if (vk >= 0x70 && vk <= 0x87)
        return XK_F1 + static_cast<uint32_t>(vk - 0x70);
    // No table code falls in a computed run, so the order of the checks does not matter. Some
    // keysyms appear twice (XK_Print for 0x2A and 0x2C, XK_Shift_L for 0x10 and 0xA0), so the
    // mapping is not one-to-one backwards.
    for (const Pair& p : kNamed)
        if (p.virtualKey == vk)
            return p.keysym;
    // 0 means no keysym; portalTrigger then returns an empty trigger.
    return 0;
}
