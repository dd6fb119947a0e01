#pragma once
#include "core/Core.h"
#include "core/HotkeyBackend.h"
#include "hotkeys/HotkeyTable.h"

#include <cstdint>

// Registers the five hotkeys as the settings say and turns a pressed one into its transport
// command. One instance for the whole run; it becomes the backend's callback.
class Hotkeys
{
  public:
    Hotkeys(Core& core, HotkeyBackend& backend);
    ~Hotkeys();
    Hotkeys(const Hotkeys&) = delete;
    Hotkeys& operator=(const Hotkeys&) = delete;

    // Takes back a registered set, then registers the five rows when "Enabled" is 1.
    void registerHotkeys();
    // Takes the five back; no backend call when nothing is registered.
    void unregisterHotkeys();
    // Runs the hotkey's transport command.
    void handleHotkey(HotkeyId id);

    // A registration pass ran to its end; says nothing of which combinations the system took.
    bool hotkeysRegistered() const { return registered_; }

  private:
    Core& core_;
    HotkeyBackend& backend_;
    bool registered_ = false;
};
