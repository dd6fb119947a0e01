/*
 * Catches the key press of a registered hotkey among the application's native X events, swallows
 * it, and queues its delivery to the backend. Every other event passes on untouched. install and
 * remove pair up through installed_, and the destructor removes the filter, so the application
 * never calls into one already gone.
 */
#include "platform/x11/X11HotkeyFilter.h"

#include "platform/x11/X11HotkeyBackend.h"

#include <QCoreApplication>

X11HotkeyFilter::X11HotkeyFilter(X11HotkeyBackend& backend) : backend_(backend) {}

X11HotkeyFilter::~X11HotkeyFilter()
{
    remove();
}

void X11HotkeyFilter::install()
{
    if (installed_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
}

void X11HotkeyFilter::remove()
{
    if (!installed_)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    installed_ = false;
}

bool X11HotkeyFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client, so masking it lets such
    // a press count as well.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (!backend_.isHotkey(press->detail, press->state))
        return false;
    // The task is queued on deliveries_, so it is dropped if the filter goes first; the backend
    // looks the press up again when the task runs.
    QMetaObject::invokeMethod(
        &deliveries_,
        [this, keycode = press->detail, state = press->state] {
            backend_.deliverKeyPress(keycode, state);
        },
        Qt::QueuedConnection);
    if (result)
        *result = 0;
    return true;
}
