#include "core/SettingKeys.h"
#include "core/SettingValues.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace
{

// What a setting reads as: with nothing stored, with a value just inside its range, and with a
// value just beyond it.
struct Case {
    const SettingKey& key;
    const char* section;
    const char* name;
    std::optional<double> def; // none: the reader keeps its own value
    const char* inside;
    double insideReads;
    const char* beyond; // nullptr: every number is taken
    std::optional<double> beyondReads;
};

const Case kCases[] = {
    {setting::kSplash, "Global", "Splash", 1, "2", 2, nullptr, {}},
    {setting::kWindowLeft, "Window", "Window Left", {}, "-10000000", -1e7, "-10000001", {}},
    {setting::kWindowTop, "Window", "Window Top", {}, "10000000", 1e7, "10000000.5", {}},
    {setting::kWindowWidth, "Window", "Window Width", {}, "7245.5", 7245.5, "99999999", {}},
    {setting::kWindowHeight, "Window", "Window Height", {}, "5580", 5580, "-99999999", {}},
    {setting::kVolume, "Options", "Volume", {}, "-9640", -9640, "-9641", -9640},
    {setting::kBalance, "Options", "Balance", {}, "9640.4", 9640, "9640.6", 9640},
    {setting::kPlaylistRandom, "Options", "Playlist Random", 0, "-1", -1, nullptr, {}},
    {setting::kHotkeysEnabled, "Hotkeys", "Enabled", 1, "2", 2, nullptr, {}},
    {setting::kPlayMod, "Hotkeys\\Play", "Mod", 1, "2147483647", 2147483647, "2147483648", 1},
    {setting::kPlayKey, "Hotkeys\\Play", "Key", 'P', "-2147483648", -2147483648.0, "-2147483649",
     'P'},
    {setting::kStopMod, "Hotkeys\\Stop", "Mod", 1, "4", 4, "2147483648.5", 1},
    {setting::kStopKey, "Hotkeys\\Stop", "Key", 'S', "77", 77, "3000000000", 'S'},
    {setting::kPauseMod, "Hotkeys\\Pause", "Mod", 1, "0", 0, "-3000000000", 1},
    {setting::kPauseKey, "Hotkeys\\Pause", "Key", 'A', "90", 90, "2147483647.5", 'A'},
    {setting::kNextMod, "Hotkeys\\Next", "Mod", 1, "2.5", 2, "-2147483648.6", 1},
    {setting::kNextKey, "Hotkeys\\Next", "Key", 'N', "65.5", 66, "99999999999999999999", 'N'},
    {setting::kPreviousMod, "Hotkeys\\Previous", "Mod", 1, "6", 6, "4294967296", 1},
    {setting::kPreviousKey, "Hotkeys\\Previous", "Key", 'R', "82", 82, "-99999999999999999999",
     'R'},
};

TEST(SettingKeys, EveryEntryReadsAsItsTableSays)
{
    ASSERT_EQ(std::size(kCases), setting::kAll.size());
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(std::string(c.section) + "/" + c.name);
        // The table's order is the order of the file's sections.
        EXPECT_EQ(setting::kAll[i], &c.key);
        EXPECT_STREQ(c.key.section, c.section);
        EXPECT_STREQ(c.key.name, c.name);

        FakeSettings settings;
        EXPECT_EQ(readStoredNumber(settings, c.key), std::nullopt);
        if (c.def) {
            EXPECT_EQ(readNumber(settings, c.key), *c.def);
        }

        settings.values[{c.section, c.name}] = c.inside;
        EXPECT_EQ(readStoredNumber(settings, c.key), c.insideReads) << c.inside;

        if (c.beyond) {
            settings.values[{c.section, c.name}] = c.beyond;
            EXPECT_EQ(readStoredNumber(settings, c.key),
                      c.key.outOfRange == OutOfRange::Nearest ? c.beyondReads : std::nullopt)
                << c.beyond;
            if (c.def) {
                EXPECT_EQ(readNumber(settings, c.key), *c.beyondReads) << c.beyond;
            }
        }
    }
}

TEST(SettingKeys, DamagedValueReadsAsTheDefault)
{
    for (const SettingKey* key : setting::kAll) {
        SCOPED_TRACE(std::string(key->section) + "/" + key->name);
        FakeSettings empty;
        const double def = readNumber(empty, *key);
        for (const char* damaged : {"", "abc", "1x", "1,5", "inf", "nan", "0x10"}) {
            FakeSettings settings;
            settings.values[{key->section, key->name}] = damaged;
            EXPECT_EQ(readStoredNumber(settings, *key), std::nullopt) << damaged;
            EXPECT_EQ(readNumber(settings, *key), def) << damaged;
        }
    }
}

TEST(SettingKeys, WholeSettingsRoundHalvesToEven)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"80.5", 80}, {"81.5", 82}, {"-0.5", 0}, {"-1.5", -2}, {"77.49", 77}, {"77.51", 78},
    };
    for (const auto& [stored, expected] : cases) {
        FakeSettings settings;
        settings.values[{"Hotkeys\\Play", "Key"}] = stored;
        EXPECT_EQ(readWhole(settings, setting::kPlayKey), expected) << stored;
    }
}

TEST(SettingKeys, WritersKeepTheStoredForms)
{
    FakeSettings settings;
    writeBool(settings, setting::kPlaylistRandom, true);
    EXPECT_EQ((settings.values[{"Options", "Playlist Random"}]), "-1");
    writeBool(settings, setting::kPlaylistRandom, false);
    EXPECT_EQ((settings.values[{"Options", "Playlist Random"}]), "0");
    writeWhole(settings, setting::kVolume, -9640);
    EXPECT_EQ((settings.values[{"Options", "Volume"}]), "-9640");
    writeText(settings, setting::kWindowLeft, "1500.5");
    EXPECT_EQ((settings.values[{"Window", "Window Left"}]), "1500.5");
}

TEST(SettingsSections, AreTheTableSectionsOnceEachInOrder)
{
    const std::vector<std::string> expected = {
        "Global",        "Window",         "Options",       "Hotkeys",           "Hotkeys\\Play",
        "Hotkeys\\Stop", "Hotkeys\\Pause", "Hotkeys\\Next", "Hotkeys\\Previous",
    };
    EXPECT_EQ(settingsSections(), expected);
    const std::set<std::string> listed(settingsSections().begin(), settingsSections().end());
    for (const SettingKey* key : setting::kAll)
        EXPECT_EQ(listed.count(key->section), 1u) << key->section;
}

} // namespace
