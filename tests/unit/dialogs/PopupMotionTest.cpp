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
    EXPECT_EQ(start.height, PopupMotion::kStartPixels);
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
        PlacementCase{"PanelAtBottom", {0, 0, 1280, 770}, {15, 15}, {1019, 643, 261, 127}},
        PlacementCase{"PanelAtTop", {0, 30, 1280, 800}, {15, 15}, {1019, 673, 261, 127}},
        PlacementCase{"PanelAtLeft", {30, 0, 1280, 800}, {15, 15}, {1019, 673, 261, 127}},
        PlacementCase{"PanelAtRight", {0, 0, 1250, 800}, {15, 15}, {989, 673, 261, 127}},
        // 120 DPI: 12 twips per pixel, the window is larger in pixels.
        PlacementCase{"PanelAtBottom120Dpi", {0, 0, 1280, 770}, {12, 12}, {954, 611, 326, 159}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(PopupMotionTest, WorkAreaTurnsRightAndBottomIntoTwips)
{
    PopupMotion motion;
    motion.start({30, 20, 1280, 770}, {15, 12});
    EXPECT_EQ(motion.area().left, 30); // stays in pixels
    EXPECT_EQ(motion.area().top, 20);
    EXPECT_EQ(motion.area().right, 19200);
    EXPECT_EQ(motion.area().bottom, 9240);
}

TEST(PopupMotionTest, StepIsHalfThePixelByIntegerDivision)
{
    const std::pair<double, int32_t> cases[] = {{15, 7},           {12, 6},   {10, 5}, {7.5, 4},
                                                {1440.0 / 110, 6}, {1.44, 1}, {0.5, 1}};
    for (const auto& [twipsPerPixel, step] : cases) {
        PopupMotion motion;
        motion.start({0, 0, 800, 600}, {twipsPerPixel, twipsPerPixel});
        EXPECT_EQ(motion.step(), step) << twipsPerPixel;
    }
}

// Every scale must let both loops end, and the sink must leave nothing of the face.
TEST(PopupMotionTest, RiseAndSinkEndAtEveryScale)
{
    for (const double twipsPerPixel : {15.0, 12.0, 10.0, 7.5, 1440.0 / 110, 1.44}) {
        PopupMotion motion;
        motion.start({0, 0, 1920, 1080}, {twipsPerPixel, twipsPerPixel});
        int steps = 0;
        do {
            motion.grow();
        } while (!motion.risen() && ++steps < 100000);
        ASSERT_TRUE(motion.risen()) << twipsPerPixel;
        EXPECT_LT(motion.heightTwips() - PopupMotion::kFullHeightTwips, motion.step());

        steps = 0;
        do {
            motion.shrink();
        } while (!motion.sunk() && ++steps < 100000);
        ASSERT_TRUE(motion.sunk()) << twipsPerPixel;
        EXPECT_EQ(motion.innerHeightPixels(), 0);
        EXPECT_EQ(motion.placement().y + motion.placement().height,
                  twipsToPixels(motion.area().bottom, twipsPerPixel));
    }
}

TEST(PopupMotionTest, NewMessageStartsAgainFromFivePixels)
{
    PopupMotion motion;
    motion.start({0, 0, 1280, 770}, {15, 15});
    while (!motion.risen())
        motion.grow();
    motion.start({0, 0, 1280, 770}, {15, 15});
    EXPECT_EQ(motion.heightTwips(), 75);
    EXPECT_EQ(motion.placement().height, 5);
}

// The steps are spread evenly over the motion's time: step 0 at once, the last step of a rise
// at the whole time, and a sink, which has fewer steps, at the same pace.
TEST(PopupMotionTest, StepsAreDueEvenlyOverTheMotionsTime)
{
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    for (const double twipsPerPixel : {15.0, 12.0, 7.5}) {
        PopupMotion motion;
        motion.start({0, 0, 1280, 770}, {twipsPerPixel, twipsPerPixel});
        const int32_t steps = motion.stepsToRise();
        EXPECT_EQ(motion.stepDue(0, milliseconds(500)), nanoseconds(0)) << twipsPerPixel;
        EXPECT_EQ(motion.stepDue(steps, milliseconds(500)), milliseconds(500)) << twipsPerPixel;
        nanoseconds last{0};
        for (int32_t step = 1; step <= steps; ++step) {
            const nanoseconds due = motion.stepDue(step, milliseconds(500));
            const nanoseconds gap = due - last;
            // Each gap is the whole time over the steps, to the nanosecond.
            EXPECT_LE(std::abs(gap.count() - nanoseconds(milliseconds(500)).count() / steps), 1)
                << twipsPerPixel << " step " << step;
            last = due;
        }
        // No time: every step is due at once.
        EXPECT_EQ(motion.stepDue(steps / 2, milliseconds(0)), nanoseconds(0));
    }
}

TEST(PopupMotionTest, RiseAtFifteenTwipsPerPixelTakes262Steps)
{
    // From 75 twips (5 pixels) to 1905 or more, 7 twips a step.
    PopupMotion motion;
    motion.start({0, 0, 1280, 770}, {15, 15});
    EXPECT_EQ(motion.stepsToRise(), 262);
    int32_t steps = 0;
    while (!motion.risen()) {
        motion.grow();
        ++steps;
    }
    EXPECT_EQ(steps, 262);
    EXPECT_EQ(motion.heightTwips(), 75 + 262 * 7);
}

} // namespace
