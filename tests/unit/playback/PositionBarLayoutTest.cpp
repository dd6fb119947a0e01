#include "playback/PositionBarLayout.h"

#include <gtest/gtest.h>

namespace
{

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] = {
        {0.5, 0},    {1.5, 2},    {2.5, 2},  {50.5, 50}, {51.5, 52},
        {50.49, 50}, {50.51, 51}, {-0.5, 0}, {-1.5, -2}, {7, 7},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

// A bar of 200 x 21 pixels whose text measures 20 x 13.
TEST(LayOutPositionBar, FillTextColourAndPlace)
{
    struct Case {
        double position;
        int32_t shown;
        double fill;
        bool onFill;
        double left;
    };
    const Case cases[] = {
        {0, 0, 0, false, 90},          // unfilled part is the whole bar
        {50, 50, 100, false, 140},     // exactly half: still in the unfilled part
        {50.5, 50, 101, false, 140.5}, // bar from the unrounded value, text by the rounded one
        {51, 51, 102, true, 41},       // over half: centred in the filled part
        {51.5, 52, 103, true, 41.5},   {100, 100, 200, true, 90},
        {120, 100, 200, true, 90}, // a position past the end shows the end
    };
    for (const Case& c : cases) {
        const PositionBarDrawing d = layOutPositionBar(c.position, 100, 200, 21, 20, 13);
        SCOPED_TRACE(c.position);
        EXPECT_FALSE(d.empty);
        EXPECT_EQ(d.shown, c.shown);
        EXPECT_DOUBLE_EQ(d.fillWidth, c.fill);
        EXPECT_EQ(d.textOnFill, c.onFill);
        EXPECT_DOUBLE_EQ(d.textLeft, c.left);
        EXPECT_DOUBLE_EQ(d.textTop, 4);
    }
}

TEST(LayOutPositionBar, NoDurationGivesAnEmptyBar)
{
    for (double duration : {0.0, -1.0}) {
        EXPECT_TRUE(layOutPositionBar(5, duration, 200, 21, 20, 13).empty) << duration;
        EXPECT_EQ(shownPercent(5, duration), -1) << duration;
    }
}

TEST(PercentText, NumberAndPercentSign)
{
    EXPECT_EQ(percentText(0), "0%");
    EXPECT_EQ(percentText(42), "42%");
}

TEST(ElapsedText, MinutesAndSecondsThenHours)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},    {9.9, "0:09"},     {42, "0:42"},
        {725, "12:05"}, {3723, "1:02:03"}, {-3, "0:00"}, // before a seek settles
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(elapsedText(seconds), text) << seconds;
}

TEST(ClickSeekPosition, PointUnderThePointer)
{
    struct Case {
        double duration, x, width, expected;
    };
    const Case cases[] = {
        {200, 150, 200, 150}, // three quarters of the width, three quarters of the song
        {60, 0, 300, 0},      {60, 300, 300, 60},
        {0, 10, 300, -1}, // no duration known: nowhere to go
        {60, 10, 0, -1},  // a bar without width
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(clickSeekPosition(c.duration, c.x, c.width), c.expected)
            << c.duration << " " << c.x << " " << c.width;
}

} // namespace
