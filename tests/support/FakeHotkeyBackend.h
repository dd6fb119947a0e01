#pragma once
// A hotkey backend that records what it is asked and can "press" an id.
#include "core/HotkeyBackend.h"

#include <string>
#include <vector>

class FakeHotkeyBackend : public HotkeyBackend
{
  public:
    std::vector<std::string> calls; // "Reg:<id>:<mod>:<key>", "Unreg:<id>"

    void registerHotKey(int32_t id, int32_t modifiers, int32_t keyCode) override
    {
        calls.push_back("Reg:" + std::to_string(id) + ":" + std::to_string(modifiers) + ":" +
                        std::to_string(keyCode));
    }
    void unregisterHotKey(int32_t id) override { calls.push_back("Unreg:" + std::to_string(id)); }
    void press(int32_t id) const { pressed(id); }
};
