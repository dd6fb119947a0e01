#include "hotkeys/Hotkeys.h"

#include "core/SettingValues.h"
#include "hotkeys/HotkeyTable.h"

Hotkeys::Hotkeys(Core& core, HotkeyBackend& backend) : core_(core), backend_(backend)
{
    backend_.setCallback([this](int32_t id) { handleHotkey(id); });
}

Hotkeys::~Hotkeys()
{
    backend_.setCallback(nullptr);
}

void Hotkeys::registerHotkeys()
{
    armHandler(core_.errors, [&] {
        if (registered_)
            unregisterHotkeys();
        if (readNumberSetting(core_.settings, "Hotkeys", "Enabled", "1") != 1)
            return;
        for (const HotkeyRow& row : kHotkeyRows) {
            const int32_t mod = readHotkeyNumber(core_.settings, row.section, "Mod", defaultMod());
            const int32_t key =
                readHotkeyNumber(core_.settings, row.section, "Key", defaultKey(row));
            backend_.registerHotKey(row.id, mod, key);
        }
        registered_ = true;
    });
}

void Hotkeys::unregisterHotkeys()
{
    armHandler(core_.errors, [&] {
        if (!registered_)
            return;
        for (const HotkeyRow& row : kHotkeyRows)
            backend_.unregisterHotKey(row.id);
        registered_ = false;
    });
}

void Hotkeys::handleHotkey(int32_t id)
{
    // The command runs inside the window system's event delivery, which must never see an
    // exception: a failure goes to the unexpected-error window, as from the tray menu.
    armHandler(core_.errors, [&] {
        switch (id) {
        case 1:
            core_.transport.play();
            break;
        case 2:
            core_.transport.stop();
            break;
        case 3:
            core_.transport.pause();
            break;
        case 4:
            core_.transport.next();
            break;
        case 5:
            core_.transport.previous();
            break;
        default:
            break;
        }
    });
}
