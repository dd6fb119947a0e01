#include "playback/VolumeBalanceWindow.h"

#include "support/DesignSize.h"
#include "support/Fakes.h"

#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace
{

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
    const Case cases[] = {
        {form->volumeSlider(), -9640, 0, 2420},
        {form->balanceSlider(), -9640, 9640, 4840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider->objectName().toStdString());
        EXPECT_EQ(c.slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(c.slider->minimum(), c.minimum);
        EXPECT_EQ(c.slider->maximum(), c.maximum);
        EXPECT_EQ(c.slider->singleStep(), 1);
        EXPECT_EQ(c.slider->pageStep(), 5);
        EXPECT_EQ(c.slider->tickInterval(), c.tick);
        EXPECT_NE(c.slider->tickPosition(), QSlider::NoTicks);
    }
    for (const char* picture : {"volumelow", "volumehigh", "balanceleft", "balanceright"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(picture)), nullptr) << picture;
}

TEST_F(VolumeBalanceTest, EveryOpeningStartsWhereTheEngineIs)
{
    engine.volumeLevel = -1234;
    engine.balanceLevel = 321;
    VolumeBalanceWindow* first = open();
    EXPECT_EQ(first->volumeSlider()->value(), -1234);
    EXPECT_EQ(first->balanceSlider()->value(), 321);

    first->volumeSlider()->setValue(-50);
    first->close();
    EXPECT_EQ(open()->volumeSlider()->value(), -50);
}

TEST_F(VolumeBalanceTest, LevelsSetElsewhereMoveTheSliders)
{
    VolumeBalanceWindow* form = open();
    engine.setVolume(-2000); // as the settings or another client would
    engine.setBalance(-450);
    EXPECT_EQ(form->volumeSlider()->value(), -2000);
    EXPECT_EQ(form->balanceSlider()->value(), -450);
    EXPECT_EQ(engine.volumeLevel, -2000) << "following the engine does not set it again";
}

TEST_F(VolumeBalanceTest, ValueOutsideTheRangeReachesTheEngineOnlyWhenMoved)
{
    engine.volumeLevel = 300;
    VolumeBalanceWindow* form = open();
    EXPECT_EQ(form->volumeSlider()->value(), 0);
    EXPECT_EQ(engine.volumeLevel, 300);
}

TEST_F(VolumeBalanceTest, MovingASliderChangesTheEngineAtOnce)
{
    engine.volumeLevel = -100;
    engine.balanceLevel = 0;
    VolumeBalanceWindow* form = open();
    struct Case {
        QSlider* slider;
        QAbstractSlider::SliderAction action;
        int32_t FakeEngine::*value;
        int32_t expected;
    };
    const Case cases[] = {
        {form->volumeSlider(), QAbstractSlider::SliderSingleStepAdd, &FakeEngine::volumeLevel, -99},
        {form->volumeSlider(), QAbstractSlider::SliderPageStepSub, &FakeEngine::volumeLevel, -104},
        {form->volumeSlider(), QAbstractSlider::SliderToMaximum, &FakeEngine::volumeLevel, 0},
        {form->volumeSlider(), QAbstractSlider::SliderToMinimum, &FakeEngine::volumeLevel, -9640},
        {form->balanceSlider(), QAbstractSlider::SliderSingleStepSub, &FakeEngine::balanceLevel,
         -1},
        {form->balanceSlider(), QAbstractSlider::SliderToMaximum, &FakeEngine::balanceLevel, 9640},
        {form->balanceSlider(), QAbstractSlider::SliderToMinimum, &FakeEngine::balanceLevel, -9640},
    };
    for (const Case& c : cases) {
        c.slider->triggerAction(c.action);
        EXPECT_EQ(engine.*c.value, c.expected) << c.action;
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
    EXPECT_EQ(help[0].owner, form);
    EXPECT_EQ(help[0].topic, "/using/windows/volume balance window.html");
}

} // namespace
