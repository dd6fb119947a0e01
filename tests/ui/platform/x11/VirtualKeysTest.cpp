/*
 * Tests the mapping from virtual-key codes to X11 keysyms, and the X11 hotkey backend when no X
 * server is reachable. The table is checked over letters, digits, function keys, the keypad,
 * navigation, punctuation and media keys, with 0 for any code that names no key. XK_MISCELLANY and
 * XK_LATIN1 are defined before keysymdef.h so that the header declares the keysym names used in
 * the cases.
 */
#include "platform/x11/VirtualKeys.h"
#include "platform/x11/X11HotkeyBackend.h"
#include "platform/x11/X11HotkeyFilter.h"

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/XF86keysym.h>
#include <X11/keysymdef.h>

#include <gtest/gtest.h>

namespace
{

TEST(VirtualKeys, CodesBecomeTheKeysymsOfTheirKeys)
{
    const struct {
        int32_t code;
        uint32_t keysym;
    } cases[] = {
        {65, XK_a},
        {80, XK_p},
        {90, XK_z},
        {48, XK_0},
        {57, XK_9},
        {112, XK_F1},
        {123, XK_F12},
        {135, XK_F24},
        {0x60, XK_KP_0},
        {0x69, XK_KP_9},
        {0x6B, XK_KP_Add},
        {0x20, XK_space},
        {0x0D, XK_Return},
        {0x25, XK_Left},
        {0x28, XK_Down},
        {0x2E, XK_Delete},
        {0x1B, XK_Escape},
        {0xBA, XK_semicolon},
        {0xDE, XK_apostrophe},
        {0xB3, XF86XK_AudioPlay},
        {0xB0, XF86XK_AudioNext},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keySymOfVirtualKey(c.code), c.keysym) << c.code;
}

TEST(VirtualKeys, CodesOfNoKeyGiveNothing)
{
    // Mouse buttons, unassigned and reserved codes, beyond a byte.
    for (int32_t code : {0, 1, 2, 7, 0x3A, 0x40, 0x5E, 0x88, 0xFF, 256, 0x10000, -65})
        EXPECT_EQ(keySymOfVirtualKey(code), 0u) << code;
}

// With no X display the backend reports itself inactive. Installing the filter, registering,
// delivering a key press and unregistering an id that was never registered all do nothing, and the
// callback is never reached.
TEST(X11HotkeyBackendOffscreen, WithoutAnXServerEverythingIsQuietlyInert)
{
    X11HotkeyBackend backend;
    EXPECT_FALSE(backend.active());
    int calls = 0;
    backend.setCallback([&](int32_t) { ++calls; });
    X11HotkeyFilter filter(backend);
    filter.install();
    backend.registerHotKey(1, 1, 'P');
    EXPECT_FALSE(backend.deliverKeyPress(33, 8));
    backend.unregisterHotKey(1);
    backend.unregisterHotKey(42);
    filter.remove();
    EXPECT_EQ(calls, 0);
}

} // namespace
