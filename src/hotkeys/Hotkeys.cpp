#include "hotkeys/Hotkeys.h"

#include "core/SettingValues.h"
#include "hotkeys/HotkeyTable.h"
#include "playback/Transport.h"

Hotkeys::Hotkeys(Core& core, HotkeyBackend& backend) : core_(core), backend_(backend)
{
    backend_.SetCallback([this](int32_t id) { HandleHotkey(id); });
}

Hotkeys::~Hotkeys()
{
    backend_.SetCallback(nullptr);
}

void Hotkeys::RegisterHotkeys()
{
    ArmHandler(core_.errors, [&] {
        if (registered_)
            UnregisterHotkeys();
        if (ReadNumberSetting(core_.settings, "Hotkeys", "Enabled", "1") != 1)
            return;
        for (const HotkeyRow& row : kHotkeyRows) {
            const int32_t mod = ReadHotkeyNumber(core_.settings, row.section, "Mod", DefaultMod());
            const int32_t key =
                ReadHotkeyNumber(core_.settings, row.section, "Key", DefaultKey(row));
            backend_.RegisterHotKey(row.id, mod, key);
        }
        registered_ = true;
    });
}

void Hotkeys::UnregisterHotkeys()
{
    ArmHandler(core_.errors, [&] {
        if (!registered_)
            return;
        for (const HotkeyRow& row : kHotkeyRows)
            backend_.UnregisterHotKey(row.id);
        registered_ = false;
    });
}

void Hotkeys::HandleHotkey(int32_t id)
{
    // The command runs inside the window system's event delivery, which must never see an
    // exception: a failure goes to the unexpected-error window, as from the tray menu.
    ArmHandler(core_.errors, [&] {
        switch (id) {
        case 1: PlaySong(core_); break;
        case 2: StopSong(core_); break;
        case 3: PauseSong(core_); break;
        case 4: NextSong(core_); break;
        case 5: PreviousSong(core_); break;
        default: break;
        }
    });
}
