/*
 * Checks that the hotkeys-unavailable notice is shown once, names a playerctl command, and stores
 * "1" under Hotkeys/Unavailable Notice so a later start stays silent.
 */
#include "hotkeys/HotkeyNotice.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace
{

TEST(HotkeyNotice, ToldOnceAndRememberedInTheSettings)
{
    FakeCore fake;
    tellHotkeysUnavailableOnce(fake.core);
    // The second call finds the stored flag and shows nothing.
    tellHotkeysUnavailableOnce(fake.core);
    ASSERT_EQ(fake.notifier.messages.size(), 1U);
    EXPECT_NE(fake.notifier.messages[0].find("playerctl -p tamboro play-pause"), std::string::npos);
    EXPECT_EQ((fake.settings.values[{"Hotkeys", "Unavailable Notice"}]), "1");
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST(HotkeyNotice, NotToldWhenAnEarlierStartTold)
{
    FakeCore fake;
    fake.settings.values[{"Hotkeys", "Unavailable Notice"}] = "1";
    tellHotkeysUnavailableOnce(fake.core);
    EXPECT_TRUE(fake.notifier.messages.empty());
}

} // namespace
