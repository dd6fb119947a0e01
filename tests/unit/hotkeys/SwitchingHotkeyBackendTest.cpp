/*
 * Checks that SwitchingHotkeyBackend forwards registrations and presses to its current backend. It
 * also checks that switchTo hands back the old backend after unregistering what is still bound
 * there, and registers only that on the new one. Presses from the old backend no longer reach the
 * callback.
 */
#include "hotkeys/SwitchingHotkeyBackend.h"

#include "support/FakeHotkeyBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Calls = std::vector<std::string>;

TEST(SwitchingHotkeyBackend, ASwitchMovesTheBindingsAndThePresses)
{
    auto first = std::make_unique<FakeHotkeyBackend>();
    FakeHotkeyBackend* firstSeen = first.get();
    SwitchingHotkeyBackend backend(std::move(first));
    std::vector<int32_t> pressed;
    backend.setCallback([&](int32_t id) { pressed.push_back(id); });

    backend.registerHotKey(1, 1, 80);
    backend.registerHotKey(2, 3, 78);
    // Unregistering id 1 here leaves only id 2 bound when the switch happens.
    backend.unregisterHotKey(1);
    EXPECT_EQ(firstSeen->calls, (Calls{"Reg:1:1:80", "Reg:2:3:78", "Unreg:1"}));
    firstSeen->press(2);

    auto next = std::make_unique<FakeHotkeyBackend>();
    FakeHotkeyBackend* nextSeen = next.get();
    const std::unique_ptr<HotkeyBackend> previous = backend.switchTo(std::move(next));
    EXPECT_EQ(previous.get(), firstSeen);
    EXPECT_EQ(firstSeen->calls.back(), "Unreg:2");
    EXPECT_EQ(nextSeen->calls, Calls{"Reg:2:3:78"}) << "only what is bound now";
    firstSeen->press(2); // the old backend no longer reaches the hotkeys
    nextSeen->press(2);
    EXPECT_EQ(pressed, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(&backend.current(), nextSeen);
}

} // namespace
