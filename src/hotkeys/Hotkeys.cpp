#include "hotkeys/Hotkeys.h"

#include "core/SettingValues.h"
#include "hotkeys/HotkeyTable.h"
#include "playback/Transport.h"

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
        if (readNumber(core_.settings, setting::kHotkeysEnabled) != 1)
            return;
        for (const HotkeyRow& row : kHotkeyRows) {
            const int32_t mod = readWhole(core_.settings, row.mod);
            const int32_t key = readWhole(core_.settings, row.key);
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
            playSong(core_);
            break;
        case 2:
            stopSong(core_);
            break;
        case 3:
            pauseSong(core_);
            break;
        case 4:
            nextSong(core_);
            break;
        case 5:
            previousSong(core_);
            break;
        default:
            break;
        }
    });
}
