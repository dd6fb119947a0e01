#pragma once
#include <cstdint>
#include <functional>
#include <utility>

// System-wide key combinations, bound to the program for its whole run. All on the UI thread.
class HotkeyBackend
{
  public:
    using Callback = std::function<void(int32_t id)>;

    virtual ~HotkeyBackend() = default;

    // Binds the combination to `id`. Modifier flags: 1 Alt, 2 Control, 4 Shift, 8 Super; the key
    // is a virtual-key code ("A" to "Z" are 65 to 90). A combination that is taken, or that the
    // backend cannot express, is dropped without notice.
    virtual void registerHotKey(int32_t id, int32_t modifiers, int32_t keyCode) = 0;
    // Ends the binding of `id`; an id bound to nothing is ignored.
    virtual void unregisterHotKey(int32_t id) = 0;

    // Where the id of a pressed hotkey goes.
    void setCallback(Callback callback) { callback_ = std::move(callback); }

  protected:
    void pressed(int32_t id) const
    {
        if (callback_)
            callback_(id);
    }

  private:
    Callback callback_;
};
