#include "hotkeys/Hotkeys.h"

#include "core/SettingValues.h"
#include "hotkeys/HotkeyTable.h"

Hotkeys::Hotkeys(Core& core, HotkeyBackend& backend) : core_(core), backend_(backend)
{
    // An id that is none of ours does nothing.
    backend_.setCallback([this](int32_t id) {
        if (const auto hotkey = hotkeyIdOf(id))
            handleHotkey(*hotkey);
    });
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
        if (readNumber(core_.settings, setting::kHotkeysEnabled) != 1)
            return;
        for (const HotkeyRow& row : kHotkeyRows) {
            const int32_t mod = readWhole(core_.settings, row.mod);
            const int32_t key = readWhole(core_.settings, row.key);
            backend_.registerHotKey(backendId(row.id), mod, key);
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
            backend_.unregisterHotKey(backendId(row.id));
        registered_ = false;
    });
}

void Hotkeys::handleHotkey(HotkeyId id)
{
    // The command runs inside the window system's event delivery, which must never see an
    // exception: a failure goes to the unexpected-error window, as from the tray menu.
    armHandler(core_.errors, [&] {
        switch (id) {
        case HotkeyId::Play:
            core_.transport.play();
            break;
        case HotkeyId::Stop:
            core_.transport.stop();
            break;
        case HotkeyId::Pause:
            core_.transport.pause();
            break;
        case HotkeyId::Next:
            core_.transport.next();
            break;
        case HotkeyId::Previous:
            core_.transport.previous();
            break;
        }
    });
}
