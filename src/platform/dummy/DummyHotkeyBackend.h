#pragma once
#include "core/HotkeyBackend.h"

// Hotkeys where no X server runs (the offscreen platform, a Wayland session without
// XWayland): nothing can be grabbed, so every binding is dropped, as a taken one would be.
class DummyHotkeyBackend final : public HotkeyBackend
{
  public:
    void registerHotKey(int32_t, int32_t, int32_t) override {}
    void unregisterHotKey(int32_t) override {}
};
