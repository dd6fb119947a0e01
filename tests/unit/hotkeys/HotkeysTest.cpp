/*
 * Tests Hotkeys, which registers five rows of settings with a backend and turns a backend press
 * into the matching transport command. FakeHotkeyBackend records calls as Reg:id:modifier:key or
 * Unreg:id, so the tests compare whole sequences. Ids 1 to 5 are Play, Stop, Pause, Next and
 * Previous, each read from its own Hotkeys\<name> section, while Enabled in the Hotkeys section
 * switches the whole set.
 */
#include "hotkeys/Hotkeys.h"

#include "playback/Transport.h"
#include "support/FakeHotkeyBackend.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using Calls = std::vector<std::string>;

// With no settings, each row registers modifier 1 and its own default key, in id order.
const Calls kDefaultSet{"Reg:1:1:80", "Reg:2:1:83", "Reg:3:1:65", "Reg:4:1:78", "Reg:5:1:82"};
const Calls kUnregisterAll{"Unreg:1", "Unreg:2", "Unreg:3", "Unreg:4", "Unreg:5"};

// Takes the first list by value, so calls can be nested to build expected sequences.
Calls join(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HotkeysTest : public testing::Test
{
  protected:
    FakeCore fake;
    FakeHotkeyBackend backend;
    // Declared after fake and backend, so both are built before Hotkeys and outlive it.
    Hotkeys hotkeys{fake.core, backend};

    // Writes straight into the fake settings; the next registerHotkeys reads it.
    void store(const std::string& section, const std::string& name, const std::string& value)
    {
        fake.settings.values[{section, name}] = value;
    }
};

TEST_F(HotkeysTest, NoSettingsRegistersTheFiveDefaultsWithAlt)
{
    EXPECT_FALSE(hotkeys.hotkeysRegistered());
    hotkeys.registerHotkeys();
    EXPECT_EQ(backend.calls, kDefaultSet);
    EXPECT_TRUE(hotkeys.hotkeysRegistered());
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(HotkeysTest, EnabledOtherThanOneRegistersNothingAndTakesBackAnEarlierSet)
{
    for (const char* enabled : {"0", "2", "1.5", "-1"}) {
        SCOPED_TRACE(enabled);
        backend.calls.clear();
        // A set is registered first, so the second registration must take it back before
        // registering nothing.
        store("Hotkeys", "Enabled", "1");
        hotkeys.registerHotkeys();
        store("Hotkeys", "Enabled", enabled);
        backend.calls.clear();

        hotkeys.registerHotkeys();
        EXPECT_EQ(backend.calls, kUnregisterAll);
        EXPECT_FALSE(hotkeys.hotkeysRegistered());
    }
}

TEST_F(HotkeysTest, EnabledThatIsNoNumberReadsAsOn)
{
    // Text that is no number, or that reads as one, keeps the hotkeys on.
    for (const char* enabled : {"", "yes", "1x", " 1 ", "1.0"}) {
        SCOPED_TRACE(enabled);
        // Unregistering first leaves registerHotkeys nothing to take back, so only five Reg calls
        // are recorded.
        hotkeys.unregisterHotkeys();
        backend.calls.clear();
        store("Hotkeys", "Enabled", enabled);
        hotkeys.registerHotkeys();
        EXPECT_EQ(backend.calls, kDefaultSet);
        EXPECT_TRUE(hotkeys.hotkeysRegistered());
    }
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(HotkeysTest, TwoRegistrationsInARowLeaveOneSet)
{
    hotkeys.registerHotkeys();
    hotkeys.registerHotkeys();
    // The second call unregisters all five ids before registering the set again, rather than
    // stacking a second set.
    EXPECT_EQ(backend.calls, join(join(kDefaultSet, kUnregisterAll), kDefaultSet));
    EXPECT_TRUE(hotkeys.hotkeysRegistered());
}

TEST_F(HotkeysTest, UnregisterWithNothingRegisteredMakesNoCall)
{
    hotkeys.unregisterHotkeys();
    EXPECT_TRUE(backend.calls.empty());

    hotkeys.registerHotkeys();
    hotkeys.unregisterHotkeys();
    backend.calls.clear();
    hotkeys.unregisterHotkeys();
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_FALSE(hotkeys.hotkeysRegistered());
}

TEST_F(HotkeysTest, StoredNumbersAreHandedOverAsTheyStand)
{
    struct Case {
        const char* mod;
        const char* key;
        const char* expected; // the Play row's registration
    };
    // Numbers round half to even, so Mod 3.5 becomes 4 and Key 81.5 becomes 82; exponent or hex
    // text and values beyond 32 bits leave the defaults.
    const Case cases[] = {
        {"0", "112", "Reg:1:0:112"},   // bare F1 for the whole desktop
        {"3", "80", "Reg:1:3:80"},     // Alt with Control
        {"2.5", "80.5", "Reg:1:2:80"}, // half to even
        {"3.5", "81.5", "Reg:1:4:82"},
        {"-4", "-7", "Reg:1:-4:-7"}, // no key the system knows; still handed over
        {"abc", "", "Reg:1:1:80"},   // no number: the defaults
        {"1e3", "0x50", "Reg:1:1:80"},
        {"99999999999", "-3000000000", "Reg:1:1:80"}, // beyond 32 bits: the defaults
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mod) + " / " + c.key);
        hotkeys.unregisterHotkeys();
        backend.calls.clear();
        store("Hotkeys\\Play", "Mod", c.mod);
        store("Hotkeys\\Play", "Key", c.key);
        hotkeys.registerHotkeys();
        ASSERT_EQ(backend.calls.size(), 5u);
        EXPECT_EQ(backend.calls[0], c.expected);
        EXPECT_EQ(backend.calls[1], "Reg:2:1:83"); // the other rows keep their defaults
    }
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(HotkeysTest, EachRowReadsItsOwnSection)
{
    store("Hotkeys\\Stop", "Mod", "2");
    store("Hotkeys\\Pause", "Key", "90");
    store("Hotkeys\\Next", "Mod", "4");
    store("Hotkeys\\Previous", "Key", "66");
    hotkeys.registerHotkeys();
    // Stop's Mod lands on id 2, Pause's Key on 3, Next's Mod on 4 and Previous's Key on 5; each
    // missing value keeps its own default.
    EXPECT_EQ(backend.calls,
              (Calls{"Reg:1:1:80", "Reg:2:2:83", "Reg:3:1:90", "Reg:4:4:78", "Reg:5:1:66"}));
}

// A hotkey does exactly what the transport procedure of its row does, and nothing else.
class HandleHotkeyTest : public testing::Test
{
  protected:
    TempDir dir;

    // A playlist of three existing files, the second one playing.
    void prepare(FakeCore& f)
    {
        f.setEntries({dir.write("a.mp3", "a").string(), dir.write("b.mp3", "b").string(),
                      dir.write("c.mp3", "c").string()});
        f.playlist.setCurrentIndex(2);
        f.engine.state = PlayState::Playing;
    }

    // Everything a command can change in the fake core, compared field by field through the
    // defaulted equality.
    struct Effect {
        Calls engine, views;
        std::vector<std::string> messages;
        int32_t index;
        bool stopRequested;
        size_t errors;
        bool operator==(const Effect&) const = default;
    };
    static Effect effectOf(const FakeCore& f)
    {
        return {f.engine.calls,
                f.views.calls,
                f.notifier.messages,
                f.playlist.currentIndex(),
                f.transport.stopPending(),
                f.errors.errors.size()};
    }
};

TEST_F(HandleHotkeyTest, EachIdRunsItsTransportCommand)
{
    const std::vector<std::pair<int32_t, std::function<void(Core&)>>> rows{
        {1, [](Core& c) { c.transport.play(); }},
        {2, [](Core& c) { c.transport.stop(); }},
        {3, [](Core& c) { c.transport.pause(); }},
        {4, [](Core& c) { c.transport.next(); }},
        {5, [](Core& c) { c.transport.previous(); }}};
    for (const auto& [id, command] : rows) {
        SCOPED_TRACE(id);
        // Two cores prepared alike: one is driven by the hotkey, the other by the transport
        // command directly.
        FakeCore byHotkey, byCommand;
        prepare(byHotkey);
        prepare(byCommand);
        const Effect before = effectOf(byHotkey);
        FakeHotkeyBackend backend;
        Hotkeys hotkeys(byHotkey.core, backend);

        backend.press(id);
        command(byCommand.core);

        EXPECT_EQ(effectOf(byHotkey), effectOf(byCommand));
        // Guards against a vacuous match: the command must have changed something.
        EXPECT_FALSE(effectOf(byHotkey) == before);
    }
}

TEST_F(HandleHotkeyTest, BackendIdsOutsideOneToFiveDoNothing)
{
    // Ids just outside the range, negatives and the extremes of int32_t all leave the core
    // untouched.
    for (int32_t id : {0, 6, -1, 0x312, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(id);
        FakeCore f;
        prepare(f);
        const Effect before = effectOf(f);
        FakeHotkeyBackend backend;
        Hotkeys hotkeys(f.core, backend);
        backend.press(id);
        EXPECT_EQ(effectOf(f), before);
    }
}

TEST_F(HandleHotkeyTest, AFailureInTheCommandReachesTheErrorWindow)
{
    class ThrowingEngine : public FakeEngine
    {
      public:
        void pause() override { throw TamboroError(kInternalError, "engine gone"); }
        void stop() override { throw TamboroError(kInternalError, "engine gone"); }
        PlayState playState() override { return PlayState::Playing; }
    };
    FakeCore f;
    prepare(f);
    ThrowingEngine engine;
    // A separate Transport and Core are built around the throwing engine, reusing the fake's other
    // parts.
    Transport transport{f.playlist, f.status, f.random, engine, f.notifier, f.errors};
    Core core{f.playlist, f.status, f.random,  f.settings,   engine,
              f.notifier, f.errors, transport, f.streamNames};
    FakeHotkeyBackend backend;
    Hotkeys hotkeys(core, backend);

    backend.press(3);
    backend.press(2);
    // Both presses are reported, so a failure in one command neither escapes through the backend's
    // callback nor stops the next press.
    ASSERT_EQ(f.errors.errors.size(), 2u);
    EXPECT_EQ(f.errors.errors[0].description, "engine gone");
}

TEST(HotkeysLifetime, TheBackendForgetsTheCallbackWithTheModule)
{
    FakeCore f;
    FakeHotkeyBackend backend;
    {
        Hotkeys hotkeys(f.core, backend);
    }
    // Hotkeys was destroyed at the end of the block above, so the press must find no callback
    // left.
    backend.press(2); // must not reach a destroyed object
    EXPECT_TRUE(f.engine.calls.empty());
}

} // namespace
