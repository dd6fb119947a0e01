/*
 * Opens VolumeBalanceWindow over a FakeEngine and checks its caption, design size, sliders,
 * pictures and help button. It also checks how slider positions and engine levels follow each
 * other. open turns off delete-on-close and hands each window to the fixture's unique_ptr list, so
 * a closed window stays valid until the test ends. Every window opened is freed exactly once. Help
 * requests are recorded with the widget that asked, so they can be compared with the window
 * itself.
 */
#include "playback/VolumeBalanceWindow.h"

#include "support/DesignSize.h"
#include "support/Fakes.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// One call of the help callback: the widget passed as owner and the topic path.
struct HelpCall {
    QWidget* owner;
    std::string topic;
};

class VolumeBalanceTest : public ::testing::Test
{
  protected:
    VolumeBalanceWindow* open()
    {
        auto* form =
            new VolumeBalanceWindow(engine, [this](QWidget* owner, const std::string& topic) {
                help.push_back({owner, topic});
            });
        // Left on, close() would delete a window that forms also owns, and the fixture would
        // delete it a second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        forms.emplace_back(form);
        return form;
    }

    FakeEngine engine;
    std::vector<HelpCall> help;
    std::vector<std::unique_ptr<VolumeBalanceWindow>> forms;
};

TEST_F(VolumeBalanceTest, CaptionSizeAndSliders)
{
    VolumeBalanceWindow* form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Volume\\ Balance"));
    EXPECT_TRUE(hasAboutDesignSize(*form, QSize(3435, 1755)));
    EXPECT_EQ(form->helpButton()->text(), QStringLiteral("&Help"));

    struct Case {
        QSlider* slider;
        int minimum, maximum, tick;
    };
    // Ticks split each range into four: 1000 / 250 for volume and 2000 / 500 for balance.
    const Case cases[] = {
        {form->volumeSlider(), 0, 1000, 250},
        {form->balanceSlider(), -1000, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider->objectName().toStdString());
        EXPECT_EQ(c.slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(c.slider->minimum(), c.minimum);
        EXPECT_EQ(c.slider->maximum(), c.maximum);
        EXPECT_EQ(c.slider->singleStep(), 20); // 2 % of the travel
        EXPECT_EQ(c.slider->pageStep(), 100);  // 10 %
        EXPECT_EQ(c.slider->tickInterval(), c.tick);
        EXPECT_NE(c.slider->tickPosition(), QSlider::NoTicks);
    }
    // Each picture is found by object name among all the window's descendants.
    for (const char* picture : {"volumelow", "volumehigh", "balanceleft", "balanceright"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(picture)), nullptr) << picture;
}

// A stored level shows at the nearest position and stays as it is until the user moves the
// slider; a level the slider set shows where the user left it.
TEST_F(VolumeBalanceTest, EveryOpeningStartsWhereTheEngineIs)
{
    engine.volumeLevel = -1806;
    engine.balanceLevel = 275;
    VolumeBalanceWindow* first = open();
    EXPECT_EQ(first->volumeSlider()->value(), 500);
    EXPECT_EQ(first->balanceSlider()->value(), 100);

    first->volumeSlider()->setValue(750);
    // Moving the slider writes at once the level that belongs to the new position.
    EXPECT_EQ(engine.volumeLevel, -750);
    first->close();
    // The reopened window shows 750, the position that set the level, not one computed back from
    // -750.
    EXPECT_EQ(open()->volumeSlider()->value(), 750);

    engine.volumeLevel = -1234; // from an older settings file, between two positions
    engine.balanceLevel = -9000;
    VolumeBalanceWindow* third = open();
    // A volume of -1234 lies between two positions and shows at the nearer one, 623. A balance of
    // -9000 shows at -968. Showing them writes nothing back, so both stored levels stay exact.
    EXPECT_EQ(third->volumeSlider()->value(), 623);
    EXPECT_EQ(third->balanceSlider()->value(), -968);
    EXPECT_EQ(engine.volumeLevel, -1234);
    EXPECT_EQ(engine.balanceLevel, -9000);
}

TEST_F(VolumeBalanceTest, LevelsSetElsewhereMoveTheSliders)
{
    VolumeBalanceWindow* form = open();
    // setVolume and setBalance change the engine from outside the window, which must follow while
    // open.
    engine.setVolume(-6000); // as the settings or another client would
    engine.setBalance(-1806);
    EXPECT_EQ(form->volumeSlider()->value(), 100);
    EXPECT_EQ(form->balanceSlider()->value(), -500);
    EXPECT_EQ(engine.volumeLevel, -6000) << "following the engine does not set it again";
    EXPECT_EQ(engine.balanceLevel, -1806);
}

TEST_F(VolumeBalanceTest, ValueOutsideTheRangeReachesTheEngineOnlyWhenMoved)
{
    engine.volumeLevel = 300;
    VolumeBalanceWindow* form = open();
    // 300 lies above the top of the volume range, so the slider pins at 1000. The engine keeps 300
    // because the user never moved the slider.
    EXPECT_EQ(form->volumeSlider()->value(), 1000);
    EXPECT_EQ(engine.volumeLevel, 300);
}

// The keys a user presses on a focused slider, one after another, and the level each leaves.
TEST_F(VolumeBalanceTest, KeysMoveTheSlidersByAudibleSteps)
{
    engine.volumeLevel = -1806;
    engine.balanceLevel = 0;
    VolumeBalanceWindow* form = open();
    struct Case {
        QSlider* slider;
        Qt::Key key;
        int position;
        // The FakeEngine member this case's slider writes, read back with .*.
        int32_t FakeEngine::*value;
        int32_t level;
    };
    // Cases run in order on the same sliders, each from where the last left it. Volume starts at
    // 500 from -1806: Right adds a step (520), PageDown takes a page (420), Left a step (400). End
    // and Home jump to the ends of the range. Balance starts at 0 from a level of 0.
    const Case cases[] = {
        {form->volumeSlider(), Qt::Key_Right, 520, &FakeEngine::volumeLevel, -1704},
        {form->volumeSlider(), Qt::Key_PageDown, 420, &FakeEngine::volumeLevel, -2261},
        {form->volumeSlider(), Qt::Key_Left, 400, &FakeEngine::volumeLevel, -2388},
        {form->volumeSlider(), Qt::Key_End, 1000, &FakeEngine::volumeLevel, 0},
        {form->volumeSlider(), Qt::Key_Home, 0, &FakeEngine::volumeLevel, -9640},
        {form->balanceSlider(), Qt::Key_Left, -20, &FakeEngine::balanceLevel, -53},
        {form->balanceSlider(), Qt::Key_PageDown, -120, &FakeEngine::balanceLevel, -333},
        {form->balanceSlider(), Qt::Key_PageUp, -20, &FakeEngine::balanceLevel, -53},
        {form->balanceSlider(), Qt::Key_End, 1000, &FakeEngine::balanceLevel, 9640},
        {form->balanceSlider(), Qt::Key_Home, -1000, &FakeEngine::balanceLevel, -9640},
    };
    for (const Case& c : cases) {
        QTest::keyClick(c.slider, c.key);
        EXPECT_EQ(c.slider->value(), c.position) << c.key;
        EXPECT_EQ(engine.*c.value, c.level) << c.key;
    }
    // Dragging: every position on the way reaches the engine.
    form->balanceSlider()->setSliderDown(true);
    form->balanceSlider()->setSliderPosition(0);
    EXPECT_EQ(engine.balanceLevel, 0);
    form->balanceSlider()->setSliderDown(false);
}

TEST_F(VolumeBalanceTest, HelpOpensItsTopicOwnedByTheWindow)
{
    VolumeBalanceWindow* form = open();
    form->helpButton()->click();
    ASSERT_EQ(help.size(), 1u);
    // The owner handed to the callback is the window itself, not the button that was clicked.
    EXPECT_EQ(help[0].owner, form);
    EXPECT_EQ(help[0].topic, "/using/windows/volume balance window.html");
}

} // namespace
