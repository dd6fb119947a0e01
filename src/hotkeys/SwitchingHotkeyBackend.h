#pragma once
#include "core/HotkeyBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

// The hotkeys' backend while the desktop is asked which way it offers: it keeps the bindings,
// hands them to the backend in use, and moves them all to the next one on a switch. A press in
// the backend in use comes out here. All on the UI thread.
class SwitchingHotkeyBackend final : public HotkeyBackend
{
  public:
    explicit SwitchingHotkeyBackend(std::unique_ptr<HotkeyBackend> first);

    void registerHotKey(int32_t id, int32_t modifiers, int32_t keyCode) override;
    void unregisterHotKey(int32_t id) override;

    // Ends every binding in the backend in use and makes them in `next`, which is used from
    // now on; gives back the one before.
    std::unique_ptr<HotkeyBackend> switchTo(std::unique_ptr<HotkeyBackend> next);
    HotkeyBackend& current() { return *current_; }

  private:
    void adopt(HotkeyBackend& backend);

    std::unique_ptr<HotkeyBackend> current_;
    std::map<int32_t, std::pair<int32_t, int32_t>> bound_; // id: modifiers, key
};
