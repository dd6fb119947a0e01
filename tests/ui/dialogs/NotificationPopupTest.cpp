#include "support/Fakes.h"
#include "dialogs/PopupCaption.h"
#include "dialogs/NotificationPopup.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <stdexcept>

namespace {

// Heights of the window as it was resized, in the order they came; can run something once
// the window first stands at least a given height.
class HeightLog : public QObject {
public:
    std::vector<int> heights;
    int triggerHeight = 0;
    std::function<void()> trigger;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            heights.push_back(static_cast<QResizeEvent*>(event)->size().height());
            if (trigger && heights.back() >= triggerHeight)
                QTimer::singleShot(0, std::exchange(trigger, nullptr));
        }
        return false;
    }
};

constexpr int kFullHeight = 127; // 1905 twips at 15 twips per pixel
constexpr int kWidth = 261;      // 3915 twips

struct PopupFixture : testing::Test {
    FakeErrorSink errors;
    PopupScreen screen{{0, 0, 1280, 770}, {15, 15}};
    NotificationPopup popup{errors, [this] { return screen; }};
    HeightLog log;

    PopupFixture()
    {
        popup.setAnimationTime(std::chrono::milliseconds(0));
        popup.installEventFilter(&log);
    }
    ~PopupFixture() override { popup.removeEventFilter(&log); }

    PopupCaption* captionLabel() { return popup.findChild<PopupCaption*>("captionLabel"); }
    QWidget* catcher() { return popup.findChild<QWidget*>("catchLabel"); }
    QTimer* closeTimer() { return popup.findChild<QTimer*>("closeTimer"); }

    // The highest the window stood after the last time it was put back to 5 pixels.
    int highestAfterLastRestart() const
    {
        auto restart = std::find(log.heights.rbegin(), log.heights.rend(), 5);
        return *std::max_element(log.heights.rbegin(), restart);
    }
};

struct PanelCase {
    const char* name;
    WorkArea area;
    QRect risen;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class PopupPanelTest : public PopupFixture, public testing::WithParamInterface<PanelCase> {};

TEST_P(PopupPanelTest, StandsInTheBottomRightCornerOfTheWorkArea)
{
    screen.area = GetParam().area;
    popup.animate("Hello");
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.geometry(), GetParam().risen);
    EXPECT_TRUE(errors.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PopupPanelTest,
    testing::Values(
        PanelCase{"Bottom", {0, 0, 800, 770}, QRect(800 - kWidth, 770 - kFullHeight, kWidth, kFullHeight)},
        PanelCase{"Top", {0, 30, 800, 800}, QRect(800 - kWidth, 800 - kFullHeight, kWidth, kFullHeight)},
        PanelCase{"Left", {40, 0, 800, 800}, QRect(800 - kWidth, 800 - kFullHeight, kWidth, kFullHeight)}),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_F(PopupFixture, IsATopmostToolWindowThatTakesNoFocus)
{
    popup.animate("Hello");
    const Qt::WindowFlags flags = popup.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(popup.parentWidget(), nullptr);
}

TEST_F(PopupFixture, FollowsAPanelMovedBetweenTwoMessages)
{
    popup.animate("first");
    screen.area = {0, 40, 700, 600};
    popup.animate("second");
    EXPECT_EQ(popup.geometry(), QRect(700 - kWidth, 600 - kFullHeight, kWidth, kFullHeight));
}

TEST_F(PopupFixture, RisesFromFivePixelsToFullHeight)
{
    popup.animate("Hello");
    ASSERT_FALSE(log.heights.empty());
    EXPECT_EQ(log.heights.front(), 5);
    EXPECT_TRUE(std::is_sorted(log.heights.begin(), log.heights.end()));
    EXPECT_EQ(popup.height(), kFullHeight);
}

TEST_F(PopupFixture, LongMessageWrapsAtTheLabelAndIsCutAtItsBottom)
{
    std::string message =
        "The file /home/user/Music/AFolderWithAVeryLongNameThatHasNoSpacesAtAllInIt/"
        "AndAnotherOne/track.mp3 could not be found";
    for (int i = 0; i < 20; ++i)
        message += ", and more words follow";
    popup.animate(message);
    PopupCaption* caption = captionLabel();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->geometry(), QRect(40, 20, 213, 93));
    EXPECT_EQ(popup.height(), kFullHeight);

    const QStringList lines = caption->visibleLines();
    EXPECT_GT(lines.size(), 3);
    const QFontMetrics metrics(caption->font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), caption->width()) << line.toStdString();
    // What shows is the start of the message, and not all of it.
    const QString shown = lines.join(QString());
    EXPECT_TRUE(QString::fromStdString(message).startsWith(shown));
    EXPECT_LT(shown.size(), static_cast<qsizetype>(message.size()));
    // The last line starts inside the label.
    EXPECT_LT(metrics.lineSpacing() * (lines.size() - 1), caption->height());
}

TEST_F(PopupFixture, ShowsTextAsItIsAndEmptyTextAsNothing)
{
    const std::pair<std::string, QString> cases[] = {
        {"<b>Not bold</b> &amp; <i>plain</i>", "<b>Not bold</b> &amp; <i>plain</i>"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        popup.animate(message);
        EXPECT_EQ(popup.message().toStdString(), message);
        EXPECT_EQ(captionLabel()->visibleLines().join(QString()), shown);
    }
}

TEST_F(PopupFixture, AClickAnywhereOnTheFaceClosesIt)
{
    for (const QPoint at : {QPoint(5, 5), QPoint(20, 20), QPoint(60, 10), QPoint(130, 60),
                            QPoint(250, 110)}) {
        popup.animate("Hello");
        QWidget* target = popup.childAt(at);
        ASSERT_EQ(target, catcher()) << at.x() << "," << at.y();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&popup, at));
        EXPECT_FALSE(popup.isVisible());
        EXPECT_FALSE(popup.isLoaded());
    }
}

TEST_F(PopupFixture, TheTimersFirstTickClosesItAndTheNextMessageStartsANewOne)
{
    popup.animate("Hello");
    ASSERT_NE(closeTimer(), nullptr);
    EXPECT_TRUE(closeTimer()->isActive());
    EXPECT_EQ(closeTimer()->interval(), 4000);
    popup.onCloseTimer();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(closeTimer()->isActive());

    popup.animate("Again");
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(closeTimer()->isActive());
}

TEST_F(PopupFixture, ASecondMessageWhileItRisesRisesAgainWithTheNewText)
{
    log.triggerHeight = 50;
    log.trigger = [this] { popup.animate("second"); };
    popup.animate("first");
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.message(), "second");
    // It had risen some way when it went back to 5 pixels, and rose to full height again.
    auto restart = std::find(log.heights.begin() + 1, log.heights.end(), 5);
    ASSERT_NE(restart, log.heights.end());
    EXPECT_GT(*std::max_element(log.heights.begin(), restart), 5);
    EXPECT_GE(highestAfterLastRestart(), kFullHeight);
    EXPECT_GE(popup.height(), kFullHeight);
    EXPECT_TRUE(closeTimer()->isActive());
}

TEST_F(PopupFixture, AClickWhileItRisesTakesItAwayForGood)
{
    log.triggerHeight = 50;
    log.trigger = [this] { QTest::mouseClick(catcher(), Qt::LeftButton, {}, QPoint(2, 2)); };
    popup.animate("Hello");
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(popup.isLoaded());
    EXPECT_LT(*std::max_element(log.heights.begin(), log.heights.end()), kFullHeight);
    EXPECT_LT(log.heights.back(), 10);
}

TEST_F(PopupFixture, AMessageWhileItSinksRisesFullyAndThenSinks)
{
    popup.animate("first");
    log.heights.clear();
    QTimer::singleShot(0, &popup, [this] { popup.animate("second"); });
    popup.animateClose();
    EXPECT_EQ(popup.message(), "second");
    EXPECT_GE(highestAfterLastRestart(), kFullHeight);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(popup.isLoaded());
}

TEST_F(PopupFixture, AFailureGoesToTheUnexpectedErrorWindow)
{
    NotificationPopup failing(errors, []() -> PopupScreen { throw std::runtime_error("No screen"); });
    failing.animate("Hello");
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.errors[0].description, "No screen");
    EXPECT_FALSE(failing.isVisible());
}

} // namespace
