/*
 * Drives PositionBar through a FakeEngine and checks the image it paints, not what reaches the
 * screen. The fixture sets the active Highlight and HighlightedText colours to pure blue and
 * white, so each pixel can be told apart as fill, back or text. It then sizes the bar to 200
 * pixels and shows it, since ticking depends on visibility. drawAt sets the engine's state and
 * position, then calls tick to repaint from the engine. click sends a right-button press at a
 * given x; any seek shows up in the engine's calls log and its seeked signal.
 */
#include "playback/PositionBar.h"

#include "playback/PositionBarLayout.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace
{

const QColor kHighlight(0, 0, 255);
const QColor kHighlightText(255, 255, 255);
constexpr int kWidth = 200;

class PositionBarTest : public ::testing::Test
{
  protected:
    PositionBarTest()
    {
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Active, QPalette::Highlight, kHighlight);
        palette.setColor(QPalette::Active, QPalette::HighlightedText, kHighlightText);
        bar.setPalette(palette);
        bar.resize(kWidth, 21);
        bar.show();
        // A length of 100 makes a position equal to its percentage, so drawAt(50.5) means 50.5 %.
        engine.length = 100;
    }

    void drawAt(double position, PlayState state = PlayState::Playing)
    {
        engine.state = state;
        engine.position = position;
        bar.tick();
    }

    // True when the whole picture is the back colour, HighlightedText, with no fill and no text.
    bool allBack() const
    {
        const QImage& image = bar.picture();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kHighlightText)
                    return false;
        return true;
    }

    void click(int x)
    {
        // A press at mid-height. The global point is mapped from the same local point, so both
        // agree.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, 10), bar.mapToGlobal(QPointF(x, 10)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &press);
    }

    FakeEngine engine;
    FakeErrorSink errors;
    PositionBar bar{engine, errors};
};

// The picture against what the layout says: the fill up to its width, the text in the
// contrasting colour inside the box the layout gives it, and nothing else.
TEST_F(PositionBarTest, FillWidthTextColourAndPlace)
{
    // 50.5 and 51.0 test rounding near a half. The expected text and boxes come from the same
    // shownPercent, percentText and layOutPositionBar, with the bar's own font metrics.
    for (double percent : {0.0, 50.0, 50.5, 51.0}) {
        SCOPED_TRACE(percent);
        drawAt(percent);
        const QImage& image = bar.picture();
        ASSERT_EQ(image.width(), kWidth);
        const int32_t shown = shownPercent(percent, 100);
        const QString text = QString::fromStdString(percentText(shown));
        const QFontMetrics metrics(bar.font());
        const PositionBarDrawing d =
            layOutPositionBar(percent, 100, kWidth, image.height(), metrics.horizontalAdvance(text),
                              metrics.height());
        const int fill = qRound(d.fillWidth);
        // The fill is the width times the percent over 100, rounded: 200 × 50.5 / 100 = 101
        // pixels.
        EXPECT_EQ(fill, qRound(kWidth * percent / 100));

        // The top row holds no text: the fill alone.
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(image.pixelColor(x, 0), x < fill ? kHighlight : kHighlightText) << x;

        // Letters: every pixel that is not its part's fill lies in the text's box.
        int inkLeft = kWidth, inkRight = -1, inkPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool filled = x < fill;
                const QColor c = image.pixelColor(x, y);
                // A pixel in its part's plain colour is background; anything else, anti-aliased
                // edges included, counts as ink.
                if (c == (filled ? kHighlight : kHighlightText))
                    continue;
                ++inkPixels;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                // Drawn in the colour of the other part, so it shows.
                EXPECT_EQ(filled, d.textOnFill) << x << "," << y;
                // Text on the fill is drawn in the back colour, so its pixels carry some red. Text
                // on the back is drawn in blue, so its red stays below 255.
                if (d.textOnFill)
                    EXPECT_GT(c.red(), 0) << x << "," << y;
                else
                    EXPECT_LT(c.red(), 255) << x << "," << y;
            }
        }
        ASSERT_GT(inkPixels, 0);
        // One pixel of slack on each side allows for anti-aliasing just outside the text's
        // advance.
        EXPECT_GE(inkLeft, int(d.textLeft) - 1);
        EXPECT_LE(inkRight, int(d.textLeft + metrics.horizontalAdvance(text)) + 1);
        const double centre = (inkLeft + inkRight + 1) / 2.0;
        // The text is centred in whichever part holds it. On the fill that is half the fill width.
        // On the back it is midway between the fill's end and the bar's end; at 0 % that is (200 +
        // 0) / 2 = 100.
        const double expected = d.textOnFill ? fill / 2.0 : (kWidth + d.fillWidth) / 2;
        EXPECT_NEAR(centre, expected, 3);
    }
}

// Drawn once while playing first, so the stopped tick must clear a painted bar, not merely leave
// an empty one.
TEST_F(PositionBarTest, StoppedOrWithoutDurationShowsTheBackColourAlone)
{
    drawAt(40);
    drawAt(40, PlayState::Stopped);
    EXPECT_TRUE(allBack());

    // Without a duration, and not a stream, nothing is shown even while playing.
    engine.length = 0;
    drawAt(40);
    EXPECT_TRUE(allBack());
}

// A stream has no length: the time played, centred in the highlight colour, with no fill,
// and a click moves nothing.
TEST_F(PositionBarTest, AStreamShowsTheTimePlayedAndIsNotMoved)
{
    engine.stream = true;
    engine.length = 0;
    drawAt(75);
    const QImage& image = bar.picture();
    int inkLeft = kWidth, inkRight = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kHighlightText) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ASSERT_GE(inkRight, 0) << "nothing written";
    EXPECT_NEAR((inkLeft + inkRight + 1) / 2.0, kWidth / 2.0, 3);
    // A 75 % fill would cover 150 pixels of ink; the time text alone stays under a third of the
    // width.
    EXPECT_LT(inkRight - inkLeft, kWidth / 3) << "the bar was filled";

    engine.calls.clear();
    click(150);
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(PositionBarTest, PausedKeepsShowingItsPlace)
{
    // At 40 % the fill ends at pixel 80, so on the text-free top row x 70 is blue and x 90 is
    // back.
    drawAt(40, PlayState::Paused);
    EXPECT_EQ(bar.picture().pixelColor(70, 0), kHighlight);
    EXPECT_EQ(bar.picture().pixelColor(90, 0), kHighlightText);
}

// While hidden the picture is not repainted, so the 90 % tick leaves the 30 % image. Once shown
// again, the next tick repaints.
TEST_F(PositionBarTest, HiddenKeepsItsLastPicture)
{
    drawAt(30);
    const QImage before = bar.picture();
    bar.hide();
    drawAt(90);
    EXPECT_EQ(bar.picture(), before);
    bar.show();
    drawAt(90);
    EXPECT_NE(bar.picture(), before);
}

// A hidden window must not wake the program twice a second.
TEST_F(PositionBarTest, TicksOnlyWhileShown)
{
    EXPECT_TRUE(bar.isTicking());
    bar.hide();
    EXPECT_FALSE(bar.isTicking());
    bar.show();
    EXPECT_TRUE(bar.isTicking());

    QWidget window;
    // A bar inside a window follows the window's visibility: it does not tick until the window is
    // shown, and stops when the window is hidden.
    PositionBar inside(engine, errors, &window);
    EXPECT_FALSE(inside.isTicking());
    window.show();
    EXPECT_TRUE(inside.isTicking());
    window.hide();
    EXPECT_FALSE(inside.isTicking());
}

TEST_F(PositionBarTest, ClickSeeksOnlyWhilePlaying)
{
    // With a length of 200 over 200 pixels, a click at x 150 seeks to 150 seconds.
    engine.length = 200;
    const std::pair<PlayState, std::vector<std::string>> cases[] = {
        {PlayState::Playing, {"Seek:150"}}, // three quarters of the width
        {PlayState::Paused, {}},
        {PlayState::Stopped, {}},
    };
    std::vector<double> heard; // what the desktop is told of
    auto seeked = engine.seeked.connect([&](double seconds) { heard.push_back(seconds); });
    for (const auto& [state, expected] : cases) {
        engine.calls.clear();
        heard.clear();
        engine.state = state;
        click(150);
        EXPECT_EQ(engine.calls, expected) << state;
        EXPECT_EQ(heard, expected.empty() ? std::vector<double>{} : std::vector<double>{150})
            << state;
    }
}

} // namespace
