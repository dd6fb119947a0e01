#include "editor/WindowSettings.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

const WindowGeometry kCurrent{100, 200, 7245, 5580};

void Store(FakeSettings& s, const char* name, const char* value)
{
    s.values[{"Window", name}] = value;
}

TEST(ReadWindowGeometry, EachValueOnItsOwn)
{
    struct Case {
        const char* left;
        const char* top;
        WindowGeometry expected;
    };
    const Case cases[] = {
        {"1500", "3000", {1500, 3000, 6000, 4500}},
        {"abc", "3000", {100, 3000, 6000, 4500}},   // no number: left stays
        {"", "-450", {100, -450, 6000, 4500}},      // empty text: no number either
        {"99999999", "3000", {100, 3000, 6000, 4500}}, // beyond any screen
        {" 12.5 ", "1e3", {12.5, 200, 6000, 4500}},
    };
    for (const Case& c : cases) {
        FakeSettings s;
        Store(s, "Window Left", c.left);
        Store(s, "Window Top", c.top);
        Store(s, "Window Width", "6000");
        Store(s, "Window Height", "4500");
        const WindowGeometry g = ReadWindowGeometry(s, kCurrent);
        SCOPED_TRACE(std::string(c.left) + " / " + c.top);
        EXPECT_EQ(g.Left, c.expected.Left);
        EXPECT_EQ(g.Top, c.expected.Top);
        EXPECT_EQ(g.Width, c.expected.Width);
        EXPECT_EQ(g.Height, c.expected.Height);
    }
}

TEST(ReadWindowGeometry, MissingValuesKeepTheCurrentOnes)
{
    FakeSettings s;
    const WindowGeometry g = ReadWindowGeometry(s, kCurrent);
    EXPECT_EQ(g.Left, 100);
    EXPECT_EQ(g.Top, 200);
    EXPECT_EQ(g.Width, 7245);
    EXPECT_EQ(g.Height, 5580);
}

TEST(WriteWindowGeometry, DecimalTextOfEachValue)
{
    FakeSettings s;
    WriteWindowGeometry(s, {1500, -30, 7245.5, 5580});
    EXPECT_EQ((s.values[{"Window", "Window Left"}]), "1500");
    EXPECT_EQ((s.values[{"Window", "Window Top"}]), "-30");
    EXPECT_EQ((s.values[{"Window", "Window Width"}]), "7245.5");
    EXPECT_EQ((s.values[{"Window", "Window Height"}]), "5580");
}

TEST(WriteWindowGeometry, WithoutPlaceLeavesLeftAndTop)
{
    FakeSettings s;
    Store(s, "Window Left", "15");
    WriteWindowGeometry(s, {1500, 30, 6000, 4500}, false);
    EXPECT_EQ((s.values[{"Window", "Window Left"}]), "15");
    EXPECT_EQ(s.values.count({"Window", "Window Top"}), 0u);
    EXPECT_EQ((s.values[{"Window", "Window Width"}]), "6000");
}

TEST(RestoreSound, EachValueOnItsOwnRoundedHalvesToEven)
{
    struct Case {
        const char* volume; // nullptr: not stored
        const char* balance;
        int32_t expectedVolume;
        int32_t expectedBalance;
    };
    const Case cases[] = {
        {"-500", "300", -500, 300},
        {"-500.5", "2.5", -500, 2},
        {"-501.5", "-3.5", -502, -4},
        {"loud", "300", -1000, 300},   // no number: the engine keeps its volume
        {"-500", "", -500, 50},
        {nullptr, nullptr, -1000, 50}, // first start: the engine's own values
        {"100", "9641", -1000, 50},    // outside the engine's range
        {"-9640", "-9640", -9640, -9640},
        {"0", "9640", 0, 9640},
    };
    for (const Case& c : cases) {
        FakeSettings s;
        FakeEngine engine;
        engine.volume = -1000;
        engine.balance = 50;
        if (c.volume)
            s.values[{"Options", "Volume"}] = c.volume;
        if (c.balance)
            s.values[{"Options", "Balance"}] = c.balance;
        RestoreSound(s, engine);
        SCOPED_TRACE(std::string(c.volume ? c.volume : "-") + " / " + (c.balance ? c.balance : "-"));
        EXPECT_EQ(engine.volume, c.expectedVolume);
        EXPECT_EQ(engine.balance, c.expectedBalance);
    }
}

TEST(SaveSound, WholeNumbers)
{
    FakeSettings s;
    FakeEngine engine;
    engine.volume = -1234;
    engine.balance = 56;
    SaveSound(s, engine);
    EXPECT_EQ((s.values[{"Options", "Volume"}]), "-1234");
    EXPECT_EQ((s.values[{"Options", "Balance"}]), "56");
}

} // namespace
