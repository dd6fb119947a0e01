#pragma once
#include "app/Core.h"
#include "hotkeys/HotkeyBackend.h"

#include <cstdint>

// Registers the five hotkeys as the settings say and turns a pressed one into its transport
// command. One instance for the whole run; it becomes the backend's callback.
class modHotkeys {
public:
    modHotkeys(Core& core, HotkeyBackend& backend);
    ~modHotkeys();
    modHotkeys(const modHotkeys&) = delete;
    modHotkeys& operator=(const modHotkeys&) = delete;

    // Takes back a registered set, then registers the five rows when "Enabled" is 1.
    void RegisterHotkeys();
    // Takes the five back; no backend call when nothing is registered.
    void UnregisterHotkeys();
    // 1 Play, 2 Stop, 3 Pause, 4 Next, 5 Previous; any other id does nothing.
    void HandleHotkey(int32_t id);

    // A registration pass ran to its end; says nothing of which combinations the system took.
    bool HotkeysRegistered() const { return registered_; }

private:
    Core& core_;
    HotkeyBackend& backend_;
    bool registered_ = false;
};
