#include "platform/x11/X11HotkeyBackend.h"

#include "platform/x11/VirtualKeys.h"

#define XK_MISCELLANY
#include <X11/keysymdef.h>

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace
{

template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> XcbReply<T> own(T* reply)
{
    return XcbReply<T>(reply, &std::free);
}

constexpr uint16_t kModifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL |
                                   XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 |
                                   XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

// The server's keyboard map, read once per registration so a changed layout is followed.
class Keymap
{
  public:
    explicit Keymap(xcb_connection_t* c)
        : setup_(xcb_get_setup(c)),
          keyboard_(own(xcb_get_keyboard_mapping_reply(
              c,
              xcb_get_keyboard_mapping(
                  c, setup_->min_keycode,
                  static_cast<uint8_t>(setup_->max_keycode - setup_->min_keycode + 1)),
              nullptr))),
          modifiers_(own(xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr)))
    {
    }

    // The key that carries the keysym, preferring a key where it needs no shift level.
    xcb_keycode_t keycodeOf(uint32_t keysym) const
    {
        if (!keyboard_ || keysym == 0)
            return 0;
        const int perCode = keyboard_->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keyboard_.get());
        const int count = xcb_get_keyboard_mapping_keysyms_length(keyboard_.get());
        for (int column = 0; column < perCode; ++column)
            for (int i = column; i < count; i += perCode)
                if (syms[i] == keysym)
                    return static_cast<xcb_keycode_t>(setup_->min_keycode + i / perCode);
        return 0;
    }

    // The modifier bit that a key with this keysym sets; 0 when no modifier has one.
    uint16_t maskOf(uint32_t keysym) const
    {
        const xcb_keycode_t code = keycodeOf(keysym);
        if (!modifiers_ || code == 0)
            return 0;
        const int perModifier = modifiers_->keycodes_per_modifier;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers_.get());
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int k = 0; k < perModifier; ++k)
                if (codes[modifier * perModifier + k] == code)
                    return static_cast<uint16_t>(1u << modifier);
        return 0;
    }

  private:
    const xcb_setup_t* setup_;
    XcbReply<xcb_get_keyboard_mapping_reply_t> keyboard_;
    XcbReply<xcb_get_modifier_mapping_reply_t> modifiers_;
};

// Waits until the server has handled everything sent so far, so a released grab is free for
// other programs by the time the call returns.
void sync(xcb_connection_t* c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

xcb_window_t rootOfDefaultScreen(xcb_connection_t* c)
{
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem > 0 && i < screen; ++i)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : XCB_NONE;
}

} // namespace

X11HotkeyBackend::X11HotkeyBackend()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || xcb_connection_has_error(x11->connection()))
        return;
    connection_ = x11->connection();
    root_ = rootOfDefaultScreen(connection_);
    if (root_ == XCB_NONE)
        connection_ = nullptr;
}

X11HotkeyBackend::~X11HotkeyBackend()
{
    for (const Grab& grab : grabs_)
        ungrab(grab);
    if (connection_ && !grabs_.empty())
        sync(connection_);
}

std::vector<uint16_t> X11HotkeyBackend::lockVariants() const
{
    std::vector<uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (numLockMask_ != 0 && numLockMask_ != XCB_MOD_MASK_LOCK) {
        variants.push_back(numLockMask_);
        variants.push_back(static_cast<uint16_t>(numLockMask_ | XCB_MOD_MASK_LOCK));
    }
    return variants;
}

void X11HotkeyBackend::ungrab(const Grab& grab)
{
    if (!connection_)
        return;
    for (uint16_t lock : lockVariants())
        xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | lock);
}

void X11HotkeyBackend::registerHotKey(int32_t id, int32_t modifiers, int32_t keyCode)
{
    if (!connection_ || modifiers < 0 || modifiers > 15)
        return;
    const Keymap keymap(connection_);
    const xcb_keycode_t keycode = keymap.keycodeOf(keySymOfVirtualKey(keyCode));
    if (keycode == 0)
        return;
    // The lock bits must be known before the first grab: grabs are made with them, and the
    // ones already held were made with the same value unless the keyboard map changed.
    if (grabs_.empty())
        numLockMask_ = keymap.maskOf(XK_Num_Lock);

    // Alt and Super sit on whichever ModN the keyboard map gives them; Mod1 and Mod4 usually.
    auto maskOr = [&](uint32_t keysym, uint16_t usual) -> uint16_t {
        const uint16_t found = keymap.maskOf(keysym);
        return found ? found : usual;
    };
    uint16_t mask = 0;
    if (modifiers & 1)
        mask |= maskOr(XK_Alt_L, XCB_MOD_MASK_1);
    if (modifiers & 2)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & 4)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & 8)
        mask |= maskOr(XK_Super_L, XCB_MOD_MASK_4);
    mask &= static_cast<uint16_t>(~(numLockMask_ | XCB_MOD_MASK_LOCK));

    for (const Grab& held : grabs_)
        if (held.keycode == keycode && held.modifiers == mask)
            return; // an earlier id of ours has it: the first one keeps it

    // Send every variant first, then collect the answers: one round trip in all.
    const std::vector<uint16_t> variants = lockVariants();
    std::vector<xcb_void_cookie_t> cookies;
    for (uint16_t lock : variants)
        cookies.push_back(xcb_grab_key_checked(connection_, 0, root_, mask | lock, keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    std::vector<uint16_t> granted;
    for (size_t i = 0; i < cookies.size(); ++i) {
        // A checked request's error comes back here and never reaches the event queue, so
        // nothing is printed for a combination another client holds (BadAccess).
        if (auto error = own(xcb_request_check(connection_, cookies[i])))
            refused = true;
        else
            granted.push_back(variants[i]);
    }
    if (refused) {
        // All or nothing, as a taken hotkey is on other systems: give back the variants we got.
        for (uint16_t lock : granted)
            xcb_ungrab_key(connection_, keycode, root_, mask | lock);
        if (!granted.empty())
            sync(connection_);
        return;
    }
    grabs_.push_back({id, keycode, mask});
}

void X11HotkeyBackend::unregisterHotKey(int32_t id)
{
    bool released = false;
    for (auto it = grabs_.begin(); it != grabs_.end();) {
        if (it->id == id) {
            ungrab(*it);
            it = grabs_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    if (connection_ && released)
        sync(connection_);
}

const X11HotkeyBackend::Grab* X11HotkeyBackend::find(xcb_keycode_t keycode, uint16_t state) const
{
    // The state's high bits carry the pointer buttons and the keyboard group: only the
    // modifiers count, and the lock keys not at all.
    const uint16_t modifiers =
        state & kModifierBits & static_cast<uint16_t>(~(numLockMask_ | XCB_MOD_MASK_LOCK));
    for (const Grab& grab : grabs_)
        if (grab.keycode == keycode && grab.modifiers == modifiers)
            return &grab;
    return nullptr;
}

bool X11HotkeyBackend::isHotkey(xcb_keycode_t keycode, uint16_t state) const
{
    return find(keycode, state) != nullptr;
}

bool X11HotkeyBackend::deliverKeyPress(xcb_keycode_t keycode, uint16_t state)
{
    const Grab* grab = find(keycode, state);
    if (!grab)
        return false;
    pressed(grab->id);
    return true;
}
