/*
 * Checks how the editor window's geometry and the sound settings are kept in settings. Place and
 * size are stored as decimal twips in the Window section and read back as pixels; volume and
 * balance are stored as whole numbers in Options. Reading takes each value on its own, keeps the
 * current value where the text is no usable number, and reports whether a place was stored. The
 * round-trip tests require that repeated saving and restoring never moves a window. keepOnScreen
 * pulls a window that touches no screen area onto the primary one.
 */
#include "editor/WindowSettings.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

// At 96 DPI: 15 twips to the pixel.
const TwipsPerPixel k96Dpi{15, 15};
// The geometry the window already has: left 7, top 13, 483 by 372 pixels; it is the fallback for
// values that cannot be used.
const WindowGeometry kCurrent{7, 13, 483, 372};

// Puts raw text into the Window section, as if an earlier run had stored it.
void store(FakeSettings& s, const char* name, const char* value)
{
    s.values[{"Window", name}] = value;
}

std::string stored(FakeSettings& s, const char* name)
{
    return s.values[{"Window", name}];
}

void expectGeometry(const WindowGeometry& g, const WindowGeometry& expected)
{
    EXPECT_EQ(g.left, expected.left);
    EXPECT_EQ(g.top, expected.top);
    EXPECT_EQ(g.width, expected.width);
    EXPECT_EQ(g.height, expected.height);
}

TEST(ReadWindowGeometry, EachValueOnItsOwnInPixels)
{
    struct Case {
        const char* left;
        const char* top;
        WindowGeometry expected;
        bool placeStored;
    };
    // At 15 twips a pixel, 1500 and 3000 give 100 and 200, width 6000 gives 400 and height 4500
    // gives 300. Text with spaces and a fraction is read, with 12.5 giving 1, but exponent text is
    // not. 105 and 195 give 7 and 13, the current place, so no place counts as stored. 1000 is
    // 66.67 pixels and becomes 67; -7.5 is -0.5 and becomes -1.
    const Case cases[] = {
        {"1500", "3000", {100, 200, 400, 300}, true},
        {"abc", "3000", {7, 200, 400, 300}, true},      // no number: left stays
        {"", "-450", {7, -30, 400, 300}, true},         // empty text: no number either
        {"99999999", "3000", {7, 200, 400, 300}, true}, // beyond any screen
        {" 12.5 ", "1e3", {1, 13, 400, 300}, true},
        {"105", "195", {7, 13, 400, 300}, false},   // where the window already is
        {"1000", "-7.5", {67, -1, 400, 300}, true}, // to the nearest pixel, halves away from 0
    };
    for (const Case& c : cases) {
        FakeSettings s;
        store(s, "Window Left", c.left);
        store(s, "Window Top", c.top);
        store(s, "Window Width", "6000");
        store(s, "Window Height", "4500");
        const StoredWindowGeometry g = readWindowGeometry(s, kCurrent, k96Dpi);
        SCOPED_TRACE(std::string(c.left) + " / " + c.top);
        expectGeometry(g.geometry, c.expected);
        EXPECT_EQ(g.placeStored, c.placeStored);
    }
}

TEST(ReadWindowGeometry, MissingValuesKeepTheCurrentOnes)
{
    FakeSettings s;
    const StoredWindowGeometry g = readWindowGeometry(s, kCurrent, k96Dpi);
    expectGeometry(g.geometry, kCurrent);
    EXPECT_FALSE(g.placeStored);
}

TEST(WriteWindowGeometry, DecimalTextOfTheTwips)
{
    FakeSettings s;
    // 483 and 372 pixels become 7245 and 5580 twips, and a negative top stays negative.
    writeWindowGeometry(s, {100, -2, 483, 372}, k96Dpi);
    EXPECT_EQ(stored(s, "Window Left"), "1500");
    EXPECT_EQ(stored(s, "Window Top"), "-30");
    EXPECT_EQ(stored(s, "Window Width"), "7245");
    EXPECT_EQ(stored(s, "Window Height"), "5580");

    // Where a pixel is no whole number of twips the text carries a fraction, so 1 pixel is
    // 13.090909; whole values have no decimal point.
    writeWindowGeometry(s, {100, -2, 1, 3}, TwipsPerPixel{1440.0 / 110, 12});
    EXPECT_EQ(stored(s, "Window Width"), "13.090909");
    EXPECT_EQ(stored(s, "Window Height"), "36");
}

TEST(WriteWindowGeometry, WithoutPlaceLeavesLeftAndTop)
{
    FakeSettings s;
    store(s, "Window Left", "15");
    // Passing false writes only the size: the stored left is kept and no top is created, which
    // count checks without adding the key.
    writeWindowGeometry(s, {100, 2, 400, 300}, k96Dpi, false);
    EXPECT_EQ(stored(s, "Window Left"), "15");
    EXPECT_EQ(s.values.count({"Window", "Window Top"}), 0u);
    EXPECT_EQ(stored(s, "Window Width"), "6000");
}

// Saved and restored again and again, a geometry stays where it is, at every DPI, also where a
// pixel is no whole number of twips.
TEST(WindowGeometryRoundTrip, NothingDriftsOnRepeatedSaveAndRestore)
{
    // Twips per pixel for common DPIs, including ones that do not divide 1440 evenly.
    const double twipsPerPixel[] = {15, 12, 10, 7.5, 1440.0 / 110, 1440.0 / 97, 1440.0 / 133};
    const WindowGeometry geometries[] = {
        {0, 0, 483, 372},           {1, -1, 1, 1}, {67, 44, 482, 371}, {-1366, 17, 3839, 2159},
        {9999, -9999, 10000, 7777},
    };
    for (const double t : twipsPerPixel) {
        for (const WindowGeometry& g : geometries) {
            SCOPED_TRACE(std::to_string(t) + " at " + std::to_string(g.left) + "," +
                         std::to_string(g.top));
            FakeSettings s;
            WindowGeometry current = g;
            std::vector<std::string> firstTexts;
            // Three rounds: each round must write the same text as the first, and each read must
            // give back the starting geometry.
            for (int round = 0; round < 3; ++round) {
                writeWindowGeometry(s, current, {t, t});
                const std::vector<std::string> texts = {
                    stored(s, "Window Left"), stored(s, "Window Top"), stored(s, "Window Width"),
                    stored(s, "Window Height")};
                if (round == 0)
                    firstTexts = texts;
                EXPECT_EQ(texts, firstTexts) << "round " << round;
                // Every value is stored, so the empty current geometry is never used.
                current = readWindowGeometry(s, {}, {t, t}).geometry;
                expectGeometry(current, g);
            }
        }
    }
}

// A stored value that is no whole number of pixels comes in to the nearest pixel; written back
// it is that pixel's twips, and from then on it stays.
TEST(WindowGeometryRoundTrip, OddStoredTwipsSettleAfterTheFirstSave)
{
    struct Case {
        const char* stored;
        double twipsPerPixel;
        int32_t pixels;
        const char* saved;
    };
    // 1000 at 15 is 66.67 pixels, rounded to 67 and saved as 1005. 6.5 at 13 is exactly half a
    // pixel and goes to 1, while -6.49 is just under half and gives 0.
    const Case cases[] = {
        {"1000", 15, 67, "1005"},
        {"7.5", 15, 1, "15"},
        {"-7.5", 15, -1, "-15"},
        {"22.4999", 15, 1, "15"},
        {"1309", 1440.0 / 110, 100, "1309.091"},
        {"1005", 12, 84, "1008"},
        {"6.5", 13, 1, "13"},
        {"-6.49", 13, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FakeSettings s;
        store(s, "Window Width", c.stored);
        const TwipsPerPixel twips{c.twipsPerPixel, c.twipsPerPixel};
        WindowGeometry g = readWindowGeometry(s, {}, twips).geometry;
        EXPECT_EQ(g.width, c.pixels);
        for (int round = 0; round < 3; ++round) {
            writeWindowGeometry(s, g, twips);
            EXPECT_EQ(stored(s, "Window Width"), c.saved);
            g = readWindowGeometry(s, {}, twips).geometry;
            EXPECT_EQ(g.width, c.pixels);
        }
    }
}

// The exit of a run that never showed the editor: what is stored is kept, nothing is lost.
TEST(SaveUnmadeEditorSettings, KeepsTheStoredGeometryAndSavesTheSound)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> stored; // of the "Window" section
        std::map<std::string, std::string> expected;
    };
    // With nothing stored, only the size is written: 7245 by 5580 twips, which are 483 by 372
    // pixels at 15 twips each. Stored text is kept as it is, odd place values included; only an
    // unusable width or height gets those values.
    const Case cases[] = {
        {"first run", {}, {{"Window Width", "7245"}, {"Window Height", "5580"}}},
        {"all stored",
         {{"Window Left", "-300"},
          {"Window Top", "120.5"},
          {"Window Width", "6000"},
          {"Window Height", "4500.25"}},
         {{"Window Left", "-300"},
          {"Window Top", "120.5"},
          {"Window Width", "6000"},
          {"Window Height", "4500.25"}}},
        {"a place the editor would not take stays as the user left it",
         {{"Window Left", "wide"}, {"Window Top", "99999999"}, {"Window Width", "6000"}},
         {{"Window Left", "wide"},
          {"Window Top", "99999999"},
          {"Window Width", "6000"},
          {"Window Height", "5580"}}},
        {"a size it would not take: the designed one",
         {{"Window Width", "huge"}, {"Window Height", "-99999999"}},
         {{"Window Width", "7245"}, {"Window Height", "5580"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings s;
        for (const auto& [name, value] : c.stored)
            s.values[{"Window", name}] = value;
        FakeEngine engine;
        engine.volumeLevel = -2500;
        engine.balanceLevel = -40;
        saveUnmadeEditorSettings(s, engine, ScreenScale{}, TwipsPerPixel{});
        std::map<std::string, std::string> window;
        for (const auto& [key, value] : s.values)
            if (key.first == "Window")
                window[key.second] = value;
        EXPECT_EQ(window, c.expected);
        // The engine's volume and balance are written in every case, whatever the window holds.
        EXPECT_EQ((s.values[{"Options", "Volume"}]), "-2500");
        EXPECT_EQ((s.values[{"Options", "Balance"}]), "-40");
    }
}

TEST(RestoreSound, GoesOnPastAFailingValue)
{
    struct FailingVolume : FakeEngine {
      protected:
        // Only setting the volume fails; the balance must still be applied after it.
        void applyVolume(int32_t) override { throw std::runtime_error("no mixer"); }
    };
    FakeSettings s;
    FailingVolume engine;
    s.values[{"Options", "Volume"}] = "-700";
    s.values[{"Options", "Balance"}] = "300";
    restoreSound(s, engine);
    EXPECT_EQ(engine.balanceLevel, 300);
}

TEST(RestoreSound, EachValueOnItsOwnRoundedHalvesToEven)
{
    struct Case {
        const char* volume; // nullptr: not stored
        const char* balance;
        int32_t expectedVolume;
        int32_t expectedBalance;
    };
    // Halves round to the even neighbour: -500.5 gives -500, 2.5 gives 2, -501.5 gives -502 and
    // -3.5 gives -4. Values past the range are pulled to its nearest end: the range is -9640 to 0
    // for volume and -9640 to 9640 for balance, so -9640.6 gives -9640. Unusable or missing text
    // keeps the engine's value.
    const Case cases[] = {
        {"-500", "300", -500, 300},
        {"-500.5", "2.5", -500, 2},
        {"-501.5", "-3.5", -502, -4},
        {"loud", "300", -1000, 300}, // no number: the engine keeps its volume
        {"-500", "", -500, 50},
        {nullptr, nullptr, -1000, 50}, // first start: the engine's own values
        {"-9640", "-9640", -9640, -9640},
        {"0", "9640", 0, 9640},
        // Outside the engine's range: its nearest end, never the engine's own loud default.
        {"100", "9641", 0, 9640},
        {"-10000", "-20000", -9640, -9640},
        {"-9640.6", "9640.4", -9640, 9640},
        {"99999999999999999999", "-99999999999999999999", 0, -9640},
    };
    for (const Case& c : cases) {
        FakeSettings s;
        FakeEngine engine;
        engine.volumeLevel = -1000;
        engine.balanceLevel = 50;
        if (c.volume)
            s.values[{"Options", "Volume"}] = c.volume;
        if (c.balance)
            s.values[{"Options", "Balance"}] = c.balance;
        restoreSound(s, engine);
        SCOPED_TRACE(std::string(c.volume ? c.volume : "-") + " / " +
                     (c.balance ? c.balance : "-"));
        EXPECT_EQ(engine.volumeLevel, c.expectedVolume);
        EXPECT_EQ(engine.balanceLevel, c.expectedBalance);
    }
}

TEST(KeepOnScreen, AWindowOnNoScreenMovesOntoThePrimaryOne)
{
    // A primary screen with a smaller one to its right, lower down; the tops are the areas
    // left by panels.
    const PixelRect primary{0, 30, 1920, 1050};
    // The second area spans x 1920 to 2944 and y 300 to 1038, so nothing of it lies above y 300.
    const PixelRect right{1920, 300, 1024, 738};
    const std::vector<PixelRect> areas = {primary, right};
    struct Case {
        const char* name;
        PixelRect window;
        PixelRect expected;
    };
    // A window that touches any area stays put, even by a single pixel as in the corner case.
    // Otherwise it moves inside the primary area. The far-right window ends at 1920 - 500 = 1420,
    // the one under everything rises to 1080 - 400 = 680, and the one above the second area comes
    // down to the top at 30. A window larger than the primary takes its top-left corner.
    const Case cases[] = {
        {"on the primary", {100, 200, 500, 400}, {100, 200, 500, 400}},
        {"on the second", {2000, 400, 500, 400}, {2000, 400, 500, 400}},
        {"across both", {1700, 400, 500, 400}, {1700, 400, 500, 400}},
        {"a corner on screen", {-499, -399, 500, 430}, {-499, -399, 500, 430}},
        {"on a monitor unplugged, left", {-3000, 200, 500, 400}, {0, 200, 500, 400}},
        {"far right", {5000, 500, 500, 400}, {1420, 500, 500, 400}},
        {"above the second", {2000, 0, 500, 250}, {1420, 30, 500, 250}},
        {"under everything", {300, 4000, 500, 400}, {300, 680, 500, 400}},
        {"just outside the left edge", {-500, 200, 500, 400}, {0, 200, 500, 400}},
        {"larger than the primary", {-5000, -5000, 4000, 2000}, {0, 30, 4000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRect kept = keepOnScreen(c.window, areas, primary);
        EXPECT_EQ(kept.x, c.expected.x);
        EXPECT_EQ(kept.y, c.expected.y);
        EXPECT_EQ(kept.width, c.expected.width);
        EXPECT_EQ(kept.height, c.expected.height);
    }
}

TEST(SaveSound, WholeNumbers)
{
    FakeSettings s;
    FakeEngine engine;
    engine.volumeLevel = -1234;
    engine.balanceLevel = 56;
    // Volume and balance are written as whole-number text.
    saveSound(s, engine);
    EXPECT_EQ((s.values[{"Options", "Volume"}]), "-1234");
    EXPECT_EQ((s.values[{"Options", "Balance"}]), "56");
}

} // namespace
