#include "core/SettingValues.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace
{

TEST(ParseNumber, AcceptsDecimalNumbersOnly)
{
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1", 1.0},           {"-1", -1.0},          {" 2 ", 2.0},          {"+3", 3.0},
        {"1.5", 1.5},         {"-9640", -9640.0},    {"", std::nullopt},    {"abc", std::nullopt},
        {"1x", std::nullopt}, {"1e3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"-", std::nullopt},  {"1,5", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseNumber(text), expected) << "text: \"" << text << "\"";
}

TEST(ReadNumber, TextThatIsNoNumberCountsAsAbsent)
{
    FakeSettings settings;
    settings.values[{"Global", "Splash"}] = "yes";
    EXPECT_EQ(readNumber(settings, setting::kSplash), 1);
    settings.values[{"Global", "Splash"}] = "";
    EXPECT_EQ(readNumber(settings, setting::kSplash), 1);
    settings.values[{"Global", "Splash"}] = "2";
    EXPECT_EQ(readNumber(settings, setting::kSplash), 2);
}

TEST(ReadBool, ZeroIsFalseAnyOtherNumberTrue)
{
    FakeSettings settings;
    EXPECT_FALSE(readBool(settings, setting::kPlaylistRandom));
    for (const char* stored : {"-1", "1", "7"}) {
        settings.values[{"Options", "Playlist Random"}] = stored;
        EXPECT_TRUE(readBool(settings, setting::kPlaylistRandom)) << stored;
    }
    settings.values[{"Options", "Playlist Random"}] = "on";
    EXPECT_FALSE(readBool(settings, setting::kPlaylistRandom));
}

} // namespace
