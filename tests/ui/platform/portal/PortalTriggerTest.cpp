/*
 * Checks portalTrigger, which turns a stored modifier mask and key code into shortcut text.
 * Modifiers come first, always in the order CTRL, ALT, SHIFT, LOGO whatever bits are set, then the
 * key's name. A code with no name, or an undefined modifier bit, gives empty text.
 */
#include "platform/portal/PortalTrigger.h"

#include <gtest/gtest.h>

namespace
{

TEST(PortalTrigger, StoredHotkeysBecomeTheShortcutsText)
{
    const struct {
        int32_t modifiers;
        int32_t code;
        const char* text;
    } cases[] = {
        {1, 80, "ALT+p"},
        {1, 65, "ALT+a"},
        {0, 112, "F1"},
        {2, 48, "CTRL+0"},
        {4, 0x20, "SHIFT+space"},
        {8, 0x25, "LOGO+Left"},
        {1 | 2 | 4 | 8, 90, "CTRL+ALT+SHIFT+LOGO+z"},
        {0, 0xB3, "XF86AudioPlay"},
        {2 | 1, 0x6B, "CTRL+ALT+KP_Add"},
        // No key name, or modifiers the stored flags do not define: nothing to offer.
        {1, 0, ""},
        {1, 300, ""},
        {16, 80, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(portalTrigger(c.modifiers, c.code), c.text) << c.modifiers << " " << c.code;
}

} // namespace
