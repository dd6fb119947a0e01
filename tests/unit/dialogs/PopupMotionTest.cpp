#include "dialogs/PopupMotion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>

namespace
{

// A screen of 1280 x 800 pixels with a panel of 30 pixels on one side.
struct PlacementCase {
    const char* name;
    WorkArea pixels;
    ScreenScale scale;
    PixelRect risen; // where the window stands at full height
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupPlacementTest : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(PopupPlacementTest, RisesInTheBottomRightCornerOfTheWorkArea)
{
    const PlacementCase& c = GetParam();
    PopupMotion motion;
    motion.start(c.pixels, c.scale);

    const PixelRect start = motion.placement();
    EXPECT_EQ(start.height, PopupMotion::kStartHeight);
    EXPECT_EQ(start.x + start.width, c.pixels.right);
    EXPECT_EQ(start.y + start.height, c.pixels.bottom);

    int steps = 0;
    int lastTop = start.y;
    do {
        motion.grow();
        const PixelRect r = motion.placement();
        // Only the top edge moves: the window rises.
        EXPECT_LE(r.y, lastTop);
        EXPECT_EQ(r.y + r.height, c.pixels.bottom);
        EXPECT_EQ(r.x + r.width, c.pixels.right);
        lastTop = r.y;
        ++steps;
    } while (!motion.risen());

    EXPECT_EQ(steps, motion.stepsToRise());
    const PixelRect r = motion.placement();
    EXPECT_EQ(r.x, c.risen.x);
    EXPECT_EQ(r.y, c.risen.y);
    EXPECT_EQ(r.width, c.risen.width);
    EXPECT_EQ(r.height, c.risen.height);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PopupPlacementTest,
    testing::Values(
        PlacementCase{"PanelAtBottom", {0, 0, 1280, 770}, {1, 1}, {1019, 643, 261, 127}},
        PlacementCase{"PanelAtTop", {0, 30, 1280, 800}, {1, 1}, {1019, 673, 261, 127}},
        PlacementCase{"PanelAtLeft", {30, 0, 1280, 800}, {1, 1}, {1019, 673, 261, 127}},
        PlacementCase{"PanelAtRight", {0, 0, 1250, 800}, {1, 1}, {989, 673, 261, 127}},
        // 120 DPI: the window is larger in pixels.
        PlacementCase{
            "PanelAtBottom120Dpi", {0, 0, 1280, 770}, {1.25, 1.25}, {954, 611, 326, 159}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// The heights shown, step by step: 5 pixels and 7/15 of a pixel a step, to the nearest pixel.
TEST(PopupMotionTest, HeightClimbsSevenFifteenthsOfAPixelAStep)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 5},   {1, 5},   {2, 6},    {3, 6},    {4, 7},     {5, 7},     {6, 8},
        {15, 12}, {30, 19}, {100, 52}, {200, 98}, {261, 127}, {262, 127},
    };
    for (const auto& [step, height] : cases) {
        PopupMotion motion;
        motion.start({0, 0, 1280, 770}, {1, 1});
        for (int32_t i = 0; i < step; ++i)
            motion.grow();
        EXPECT_EQ(motion.placement().height, height) << "step " << step;
        EXPECT_EQ(motion.placement().y, 770 - height) << "step " << step;
    }
}

// At every scale the top edge moves by at most one pixel a step, up in a rise and down in a
// sink, so the motion never jumps.
TEST(PopupMotionTest, TheTopEdgeMovesAPixelAtMostAStep)
{
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 110.0 / 96}) {
        PopupMotion motion;
        motion.start({0, 0, 1920, 1080}, {scale, scale});
        int32_t last = motion.placement().height;
        while (!motion.risen()) {
            motion.grow();
            const int32_t height = motion.placement().height;
            EXPECT_TRUE(height == last || height == last + 1) << scale << ": " << height;
            last = height;
        }
        while (!motion.sunk()) {
            motion.shrink();
            const int32_t height = motion.placement().height;
            EXPECT_TRUE(height == last || height == last - 1) << scale << ": " << height;
            last = height;
        }
    }
}

// Every scale must let both loops end, and the sink must leave nothing of the face.
TEST(PopupMotionTest, RiseAndSinkEndAtEveryScale)
{
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 110.0 / 96, 10.0}) {
        PopupMotion motion;
        motion.start({0, 0, 1920, 1080}, {scale, scale});
        int steps = 0;
        do {
            motion.grow();
        } while (!motion.risen() && ++steps < 100000);
        ASSERT_TRUE(motion.risen()) << scale;
        EXPECT_LT(motion.height() - motion.fullHeight(), PopupMotion::kStep) << scale;
        EXPECT_EQ(motion.placement().height, scaledPixels(PopupMotion::kFullHeight, scale))
            << scale;

        steps = 0;
        do {
            motion.shrink();
        } while (!motion.sunk() && ++steps < 100000);
        ASSERT_TRUE(motion.sunk()) << scale;
        EXPECT_EQ(motion.innerHeight(), 0);
        EXPECT_EQ(motion.placement().y + motion.placement().height, 1080);
    }
}

TEST(PopupMotionTest, NewMessageStartsAgainFromFivePixels)
{
    PopupMotion motion;
    motion.start({0, 0, 1280, 770}, {1, 1});
    while (!motion.risen())
        motion.grow();
    motion.start({0, 0, 1280, 770}, {1, 1});
    EXPECT_EQ(motion.height(), 5);
    EXPECT_EQ(motion.placement().height, 5);
}

// The steps are spread evenly over the motion's time: step 0 at once, the last step of a rise
// at the whole time, and a sink, which has fewer steps, at the same pace.
TEST(PopupMotionTest, StepsAreDueEvenlyOverTheMotionsTime)
{
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    for (const double scale : {1.0, 1.25, 2.0}) {
        PopupMotion motion;
        motion.start({0, 0, 1280, 770}, {scale, scale});
        const int32_t steps = motion.stepsToRise();
        EXPECT_EQ(motion.stepDue(0, milliseconds(500)), nanoseconds(0)) << scale;
        EXPECT_EQ(motion.stepDue(steps, milliseconds(500)), milliseconds(500)) << scale;
        nanoseconds last{0};
        for (int32_t step = 1; step <= steps; ++step) {
            const nanoseconds due = motion.stepDue(step, milliseconds(500));
            const nanoseconds gap = due - last;
            // Each gap is the whole time over the steps, to the nanosecond.
            EXPECT_LE(std::abs(gap.count() - nanoseconds(milliseconds(500)).count() / steps), 1)
                << scale << " step " << step;
            last = due;
        }
        // No time: every step is due at once.
        EXPECT_EQ(motion.stepDue(steps / 2, milliseconds(0)), nanoseconds(0));
    }
}

// The steps a rise takes are the ones the loop takes, at every scale.
TEST(PopupMotionTest, StepsToRiseAreTheStepsTheRiseTakes)
{
    const std::pair<double, int32_t> cases[] = {{1.0, 262}, {1.25, 330}, {1.5, 398}, {2.0, 534}};
    for (const auto& [scale, expected] : cases) {
        PopupMotion motion;
        motion.start({0, 0, 1280, 770}, {scale, scale});
        EXPECT_EQ(motion.stepsToRise(), expected) << scale;
        int32_t steps = 0;
        while (!motion.risen()) {
            motion.grow();
            ++steps;
        }
        EXPECT_EQ(steps, expected) << scale;
    }
}

} // namespace
