#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>

class X11HotkeyBackend;

// Where the hotkeys arrive: a filter over the application's native events that takes the key
// press of a registered hotkey and lets every other event pass. The command (the backend's
// callback, handleHotkey) runs from the event loop right after the filter returns, never inside
// Qt's own dispatch of X events: a failing command opens the modal error window, whose loop
// must not run in the middle of that dispatch. The program installs it before it registers
// the hotkeys and removes it after it unregisters them; the backend must outlive it.
class X11HotkeyFilter final : public QAbstractNativeEventFilter
{
  public:
    explicit X11HotkeyFilter(X11HotkeyBackend& backend);
    ~X11HotkeyFilter() override; // removes itself
    X11HotkeyFilter(const X11HotkeyFilter&) = delete;
    X11HotkeyFilter& operator=(const X11HotkeyFilter&) = delete;

    void install(); // a second call changes nothing
    void remove();  // likewise; without an install, nothing to do
    bool installed() const { return installed_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    X11HotkeyBackend& backend_;
    bool installed_ = false;
    QObject deliveries_; // pending commands die with the filter
};
