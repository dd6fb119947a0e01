#include "platform/portal/PortalTrigger.h"

#include "platform/x11/VirtualKeys.h"

#include <xkbcommon/xkbcommon.h>

#include <array>

std::string portalTrigger(int32_t modifiers, int32_t keyCode)
{
    if ((modifiers & ~0xF) != 0)
        return {};
    const uint32_t keysym = keySymOfVirtualKey(keyCode);
    std::array<char, 64> name{};
    if (keysym == 0 || xkb_keysym_get_name(keysym, name.data(), name.size()) <= 0)
        return {};
    std::string text;
    // The order the shortcuts text lists them in; the flags are the stored ones.
    if (modifiers & 2)
        text += "CTRL+";
    if (modifiers & 1)
        text += "ALT+";
    if (modifiers & 4)
        text += "SHIFT+";
    if (modifiers & 8)
        text += "LOGO+";
    return text + name.data();
}
