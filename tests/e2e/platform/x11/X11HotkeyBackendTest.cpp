// The X11 hotkey backend against a real X server (the private Xvfb of with-desktop.sh), with
// key presses made by xdotool and a second X client standing for another program.
#include "platform/x11/X11HotkeyBackend.h"
#include "hotkeys/Hotkeys.h"
#include "hotkeys/HotkeysWindow.h"
#include "platform/x11/VirtualKeys.h"
#include "platform/x11/X11HotkeyFilter.h"

#include "support/Fakes.h"

#include <xcb/xcb.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int32_t kSentinel = 99; // Control+Shift+F12: pressed last to know all before arrived

// Filled by collectMessage while SetUp's handler is installed; tests end by requiring it empty, so
// anything the backend prints fails them.
std::vector<std::string> qtMessages;

void collectMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    qtMessages.push_back(text.toStdString());
}

constexpr int kPatience = 15000; // ms; an upper bound only, never an expected time

// Waits for the condition while the event loop delivers what the X server sends.
bool waitUntil(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, kPatience);
}

void xdotool(const QStringList& args)
{
    // ASSERT in a void helper returns only from the helper; the test then goes on with the press
    // missing.
    ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
}

// Another X client, as a second program on the same display.
class OtherClient
{
  public:
    // A null display name uses DISPLAY, so this client shares the test's X server.
    OtherClient() : c_(xcb_connect(nullptr, nullptr))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        // Fetches the keysym table once, for every keycode from min to max.
        auto cookie = xcb_get_keyboard_mapping(c_, xcb_get_setup(c_)->min_keycode,
                                               xcb_get_setup(c_)->max_keycode -
                                                   xcb_get_setup(c_)->min_keycode + 1);
        map_ = xcb_get_keyboard_mapping_reply(c_, cookie, nullptr);
    }
    ~OtherClient()
    {
        std::free(map_);
        xcb_disconnect(c_);
    }

    xcb_keycode_t keycode(int32_t virtualKey) const
    {
        const uint32_t sym = keySymOfVirtualKey(virtualKey);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map_);
        const int n = xcb_get_keyboard_mapping_keysyms_length(map_);
        // The table holds keysyms_per_keycode symbols per keycode and only each keycode's first is
        // compared. Example: with 4 per keycode, index 8 is keycode min_keycode + 2.
        for (int i = 0; i < n; i += map_->keysyms_per_keycode)
            if (syms[i] == sym)
                return static_cast<xcb_keycode_t>(xcb_get_setup(c_)->min_keycode +
                                                  i / map_->keysyms_per_keycode);
        // 0 when no keycode carries the symbol.
        return 0;
    }

    // Grabs the combination with every lock variant; true when the server granted all.
    bool grab(uint16_t mask, int32_t virtualKey)
    {
        bool all = true;
        // Each lock variant is its own grab, since X matches the modifier state exactly.
        for (uint16_t lock : kLocks) {
            auto cookie = xcb_grab_key_checked(c_, 0, root_, mask | lock, keycode(virtualKey),
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            // xcb_request_check waits for the server's answer, so a refusal is known here.
            if (xcb_generic_error_t* e = xcb_request_check(c_, cookie)) {
                all = false;
                std::free(e);
            }
        }
        return all;
    }
    void ungrab(uint16_t mask, int32_t virtualKey)
    {
        for (uint16_t lock : kLocks)
            xcb_ungrab_key(c_, keycode(virtualKey), root_, mask | lock);
        // The ungrabs are unchecked; this round trip makes sure the server has handled them before
        // the caller goes on.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    // Whether nobody else holds the combination in any lock variant.
    bool free(uint16_t mask, int32_t virtualKey)
    {
        // Whatever this client gets is released at once, so probing leaves no grab behind.
        const bool granted = grab(mask, virtualKey);
        ungrab(mask, virtualKey);
        return granted;
    }
    bool receivedKeyPress()
    {
        bool pressed = false;
        return waitUntil([&] {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                // Masking with 0x7f counts presses sent by a client as well.
                pressed = pressed || (e->response_type & 0x7f) == XCB_KEY_PRESS;
                std::free(e);
            }
            return pressed;
        });
    }
    uint16_t pointerModifiers()
    {
        auto* reply = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr);
        // 0 when the query gets no reply.
        const uint16_t mask = reply ? reply->mask : 0;
        std::free(reply);
        return mask;
    }

  private:
    // No lock, Caps Lock, Mod2 (set by NumLock, as the defaults test checks) and both.
    static constexpr uint16_t kLocks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                          XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};
    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_get_keyboard_mapping_reply_t* map_ = nullptr;
};

// Each test gets a fresh backend with the filter installed and the sentinel registered; received
// holds ids in arrival order.
class X11HotkeyBackendTest : public testing::Test
{
  protected:
    std::unique_ptr<X11HotkeyBackend> backend;
    std::unique_ptr<X11HotkeyFilter> windowProc;
    std::vector<int32_t> received;
    QtMessageHandler previousHandler = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb")
            << "needs QT_QPA_PLATFORM=xcb and a display";
        qtMessages.clear();
        // Qt messages are collected, not printed, until TearDown.
        previousHandler = qInstallMessageHandler(collectMessage);
        backend = std::make_unique<X11HotkeyBackend>();
        ASSERT_TRUE(backend->active());
        backend->setCallback([this](int32_t id) { received.push_back(id); });
        windowProc = std::make_unique<X11HotkeyFilter>(*backend);
        windowProc->install();
        // Modifier 6 and key 0x7B are Control+Shift and F12, as the ModifierFlagsAndKeyCodes table
        // pairs them.
        backend->registerHotKey(kSentinel, 6, 0x7B);
    }
    void TearDown() override
    {
        // The filter was built on *backend, so it goes first.
        windowProc.reset();
        backend.reset();
        qInstallMessageHandler(previousHandler);
    }

    // Presses the combinations, then the sentinel, and gives the ids that arrived before it.
    std::vector<int32_t> press(const QStringList& combos)
    {
        received.clear();
        for (const QString& combo : combos)
            xdotool({"key", combo});
        xdotool({"key", "ctrl+shift+F12"});
        // The server delivers presses in order, so once the sentinel arrives every earlier
        // combination has either arrived or never will.
        EXPECT_TRUE(waitUntil([this] { return !received.empty() && received.back() == kSentinel; }))
            << "the sentinel hotkey never arrived";
        std::vector<int32_t> before = received;
        // Drops the sentinel, leaving only the ids of the pressed combinations.
        if (!before.empty())
            before.pop_back();
        return before;
    }
};

TEST_F(X11HotkeyBackendTest, TheFiveDefaultsArriveWhateverTheLockKeys)
{
    // Modifier 1 is Alt, so these are Alt+P, Alt+S, Alt+A, Alt+N and Alt+R.
    const std::pair<int32_t, int32_t> rows[] = {{1, 'P'}, {2, 'S'}, {3, 'A'}, {4, 'N'}, {5, 'R'}};
    for (const auto& [id, key] : rows)
        backend->registerHotKey(id, 1, key);
    OtherClient probe;
    // Each round turns its locks on with a key press and off again at its end, so the next round
    // starts with none.
    for (const char* locks : {"", "Num_Lock", "Caps_Lock", "Num_Lock Caps_Lock"}) {
        SCOPED_TRACE(locks);
        const QStringList toggles = QString(locks).split(' ', Qt::SkipEmptyParts);
        for (const QString& t : toggles)
            xdotool({"key", t});
        // Proves NumLock really set Mod2, so the round cannot pass without the lock.
        if (toggles.contains("Num_Lock")) {
            EXPECT_TRUE(probe.pointerModifiers() & XCB_MOD_MASK_2) << "NumLock did not turn on";
        }
        EXPECT_EQ(press({"alt+p", "alt+s", "alt+a", "alt+n", "alt+r"}),
                  (std::vector<int32_t>{1, 2, 3, 4, 5}));
        // Near misses: no modifier, another modifier, an extra modifier, another key.
        EXPECT_EQ(press({"p", "ctrl+p", "alt+shift+p", "alt+q"}), std::vector<int32_t>{});
        for (const QString& t : toggles)
            xdotool({"key", t});
    }
    EXPECT_EQ(qtMessages, std::vector<std::string>{});
}

TEST_F(X11HotkeyBackendTest, ModifierFlagsAndKeyCodes)
{
    struct Case {
        int32_t modifiers, key;
        const char* combo;
    };
    // Modifier values by the combos beside them: 1 Alt, 2 Control, 4 Shift, 8 Super, sums for more
    // than one.
    const Case cases[] = {
        {0, 112, "F1"},
        {3, 'N', "ctrl+alt+n"},
        {4, 'A', "shift+a"},
        {8, 'R', "super+r"},
        {2, '0', "ctrl+0"},
        {0, 0x7B, "F12"},
        {6, 0x7A, "ctrl+shift+F11"},
        {1, 0x6B, "alt+KP_Add"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        // One id reused: registered and pressed, then unregistered and pressed again to show the
        // grab is gone.
        backend->registerHotKey(7, c.modifiers, c.key);
        EXPECT_EQ(press({c.combo}), std::vector<int32_t>{7});
        backend->unregisterHotKey(7);
        EXPECT_EQ(press({c.combo}), std::vector<int32_t>{});
    }
}

TEST_F(X11HotkeyBackendTest, CombinationsThatCannotBeGrabbedAreDroppedQuietly)
{
    OtherClient probe;
    const struct {
        int32_t modifiers, key;
    } cases[] = {{1, 0}, {1, 7}, {1, 256}, {1, -80}, {16, 'P'}, {-1, 'P'}, {0x4001, 'P'}};
    for (const auto& c : cases)
        backend->registerHotKey(1, c.modifiers, c.key);
    EXPECT_TRUE(probe.free(XCB_MOD_MASK_1, 'P'));
    EXPECT_TRUE(probe.free(0, 'P'));
    EXPECT_EQ(press({"alt+p", "p"}), std::vector<int32_t>{});
    EXPECT_EQ(qtMessages, std::vector<std::string>{});
}

TEST_F(X11HotkeyBackendTest, ACombinationAnotherClientHoldsIsSkippedAndTheRestWork)
{
    OtherClient other;
    // Held by another client before the hotkeys register, so the backend's Alt+S grab is refused.
    ASSERT_TRUE(other.grab(XCB_MOD_MASK_1, 'S'));

    FakeCore fake;
    // A paused song, so that Play goes to the engine.
    fake.playlist.append("/music/song.mp3");
    fake.engine.state = PlayState::Paused;
    Hotkeys hotkeys(fake.core, *backend);
    hotkeys.registerHotkeys(); // the defaults: Alt+P, S, A, N, R
    // Replaces the fixture's callback so each id also runs through Hotkeys.
    backend->setCallback([&](int32_t id) {
        received.push_back(id);
        if (const auto hotkey = hotkeyIdOf(id))
            hotkeys.handleHotkey(*hotkey);
    });
    EXPECT_TRUE(fake.errors.errors.empty());

    // The refused combination reaches the other client, not the backend.
    EXPECT_EQ(press({"alt+s"}), std::vector<int32_t>{});
    EXPECT_TRUE(other.receivedKeyPress()) << "the other program lost its hotkey";
    EXPECT_EQ(press({"alt+p", "alt+a", "alt+n", "alt+r"}), (std::vector<int32_t>{1, 3, 4, 5}));
    // Paused with an entry, so Alt+P reaches the engine as Play.
    EXPECT_EQ(fake.engine.calls.front(), "Play"); // the transport ran
    EXPECT_EQ(qtMessages, std::vector<std::string>{}) << "a refused grab must print nothing";

    other.ungrab(XCB_MOD_MASK_1, 'S');
    // Registering again retries the grab that was refused.
    hotkeys.registerHotkeys(); // now free: taken at the next registration
    EXPECT_EQ(press({"alt+s"}), std::vector<int32_t>{2});
}

TEST_F(X11HotkeyBackendTest, TheFirstOfTwoIdsWithOneCombinationKeepsIt)
{
    backend->registerHotKey(1, 1, 'P');
    backend->registerHotKey(2, 1, 'P');
    // The second registration of the same combination gets no delivery of its own.
    EXPECT_EQ(press({"alt+p"}), std::vector<int32_t>{1});
    backend->unregisterHotKey(2); // holds nothing: the first keeps its grab
    EXPECT_EQ(press({"alt+p"}), std::vector<int32_t>{1});
}

TEST_F(X11HotkeyBackendTest, UnregisterLeavesNoGrab)
{
    FakeCore fake;
    Hotkeys hotkeys(fake.core, *backend);
    backend->setCallback([this](int32_t id) { received.push_back(id); });
    OtherClient probe;
    hotkeys.registerHotkeys();
    // Alt+P is held once the defaults are registered.
    EXPECT_FALSE(probe.free(XCB_MOD_MASK_1, 'P'));

    hotkeys.unregisterHotkeys();
    // After unregistering, another client can grab all five combinations.
    for (int32_t key : {'P', 'S', 'A', 'N', 'R'})
        EXPECT_TRUE(probe.free(XCB_MOD_MASK_1, key)) << static_cast<char>(key);
    EXPECT_EQ(press({"alt+p", "alt+s", "alt+a", "alt+n", "alt+r"}), std::vector<int32_t>{});
}

TEST_F(X11HotkeyBackendTest, DestroyingTheBackendReleasesItsGrabs)
{
    backend->registerHotKey(1, 2, 'Q');
    OtherClient probe;
    // The grab is held until the backend goes.
    EXPECT_FALSE(probe.free(XCB_MOD_MASK_CONTROL, 'Q'));
    // Filter first, since it refers to the backend.
    windowProc.reset();
    backend.reset();
    EXPECT_TRUE(probe.free(XCB_MOD_MASK_CONTROL, 'Q'));
}

TEST_F(X11HotkeyBackendTest, TheFilterTakesOnlyTheKeyPressOfARegisteredHotkey)
{
    backend->registerHotKey(1, 1, 'P');
    OtherClient probe;
    // A real keycode for P, taken from the server's keyboard map.
    const xcb_keycode_t p = probe.keycode('P');
    struct Case {
        const char* what;
        QByteArray type;
        uint8_t response;
        xcb_keycode_t keycode;
        uint16_t state;
        bool taken;
    };
    const Case cases[] = {
        {"press", "xcb_generic_event_t", XCB_KEY_PRESS, p, XCB_MOD_MASK_1, true},
        {"sent by a client", "xcb_generic_event_t", XCB_KEY_PRESS | 0x80, p, XCB_MOD_MASK_1, true},
        {"with both locks, a button held and the second layout", "xcb_generic_event_t",
         XCB_KEY_PRESS, p,
         XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK | XCB_BUTTON_MASK_1 | 0x2000, true},
        {"release", "xcb_generic_event_t", XCB_KEY_RELEASE, p, XCB_MOD_MASK_1, false},
        {"other modifiers", "xcb_generic_event_t", XCB_KEY_PRESS, p,
         XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT, false},
        {"other key", "xcb_generic_event_t", XCB_KEY_PRESS, static_cast<xcb_keycode_t>(p + 1),
         XCB_MOD_MASK_1, false},
        {"other event type", "windows_generic_MSG", XCB_KEY_PRESS, p, XCB_MOD_MASK_1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        xcb_key_press_event_t event{};
        event.response_type = c.response;
        event.detail = c.keycode;
        event.state = c.state;
        qintptr result = 1;
        EXPECT_EQ(windowProc->nativeEventFilter(c.type, &event, &result), c.taken);
        // The callback runs from a posted event, so posted events are flushed before checking.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(received, c.taken ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    }
}

TEST_F(X11HotkeyBackendTest, APressStillPendingWhenTheFilterGoesIsDropped)
{
    backend->registerHotKey(1, 1, 'P');
    xcb_key_press_event_t event{};
    event.response_type = XCB_KEY_PRESS;
    event.detail = OtherClient().keycode('P');
    event.state = XCB_MOD_MASK_1;
    received.clear();
    // Taken even with a null result pointer.
    EXPECT_TRUE(windowProc->nativeEventFilter("xcb_generic_event_t", &event, nullptr));
    EXPECT_EQ(received, std::vector<int32_t>{}); // runs from the event loop, not inside
    // The filter goes while its delivery is still posted; flushing afterwards must deliver
    // nothing.
    windowProc.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(received, std::vector<int32_t>{});
}

TEST_F(X11HotkeyBackendTest, InstallAndRemoveAreSafeToRepeat)
{
    // A second install on top of SetUp's, then two removes.
    windowProc->install();
    EXPECT_TRUE(windowProc->installed());
    windowProc->remove();
    windowProc->remove();
    EXPECT_FALSE(windowProc->installed());
    windowProc->install();
    backend->registerHotKey(1, 1, 'P');
    // After all of that exactly one filter is in place.
    EXPECT_EQ(press({"alt+p"}), std::vector<int32_t>{1}); // one delivery, not two
}

TEST_F(X11HotkeyBackendTest, ClosingTheHotkeysWindowPutsItsCombinationsInForce)
{
    FakeCore fake;
    // A paused song, so that Play goes to the engine.
    fake.playlist.append("/music/song.mp3");
    fake.engine.state = PlayState::Paused;
    Hotkeys hotkeys(fake.core, *backend);
    hotkeys.registerHotkeys();
    backend->setCallback([&](int32_t id) {
        received.push_back(id);
        if (const auto hotkey = hotkeyIdOf(id))
            hotkeys.handleHotkey(*hotkey);
    });
    auto* form = new HotkeysWindow(fake.core, hotkeys, nullptr);
    form->show();
    // Index 0 of the modifier list is stored as modifier 2, as the setting checked below shows.
    form->findChild<QComboBox*>("playModifierList")->setCurrentIndex(0); // "Control"
    // Keys are listed from A, so 'L' - 'A' selects L.
    form->findChild<QComboBox*>("playKeyList")->setCurrentIndex('L' - 'A');
    form->close();

    // Closing the window has saved the new modifier.
    EXPECT_EQ(fake.settings.readSetting("Hotkeys\\Play", "Mod", ""), "2");
    // Of the old Alt+P and the new Control+L, exactly one press reaches id 1, and Play runs once.
    EXPECT_EQ(press({"alt+p", "ctrl+l"}), std::vector<int32_t>{1});
    EXPECT_EQ(fake.engine.calls, std::vector<std::string>{"Play"});
    EXPECT_TRUE(fake.errors.errors.empty());
}

} // namespace
