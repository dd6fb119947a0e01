#pragma once
#include "core/HotkeyBackend.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

// Hotkeys as passive key grabs on the root window of the application's X display. Inert (every
// call does nothing) when the application does not run on the xcb platform. All on the UI
// thread; the key presses reach it through X11HotkeyFilter.
class X11HotkeyBackend final : public HotkeyBackend
{
  public:
    // Takes the application's X connection; a QGuiApplication must exist.
    X11HotkeyBackend();
    // Releases every grab still held.
    ~X11HotkeyBackend() override;
    X11HotkeyBackend(const X11HotkeyBackend&) = delete;
    X11HotkeyBackend& operator=(const X11HotkeyBackend&) = delete;

    // Grabs the key with the modifiers in every combination with NumLock and CapsLock. Refused
    // silently, with nothing grabbed: a combination another client holds or an earlier id of
    // ours has, a key code with no key on this keyboard, and modifier flags beyond 1|2|4|8.
    void registerHotKey(int32_t id, int32_t modifiers, int32_t keyCode) override;
    void unregisterHotKey(int32_t id) override;

    // Whether a key press from the X connection is one of our hotkeys.
    bool isHotkey(xcb_keycode_t keycode, uint16_t state) const;
    // When the key press is one of ours, the callback gets its id and the answer is true.
    bool deliverKeyPress(xcb_keycode_t keycode, uint16_t state);

    bool active() const { return connection_ != nullptr; }

  private:
    struct Grab {
        int32_t id;
        xcb_keycode_t keycode;
        uint16_t modifiers; // without the lock bits
    };

    const Grab* find(xcb_keycode_t keycode, uint16_t state) const;
    std::vector<uint16_t> lockVariants() const;
    void ungrab(const Grab& grab);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint16_t numLockMask_ = 0; // taken from the server's modifier map at each registration
    std::vector<Grab> grabs_;
};
