#include "dialogs/NotificationPopup.h"
#include "TextFit.h"
#include "dialogs/PopupCaption.h"
#include "support/Fakes.h"

#include <QEventLoop>
#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

// Runs the event loop until `condition` holds, for 5 s at most. QTest::qWaitFor sleeps 10 ms
// between its passes, and a motion of hundreds of steps, one per turn of the loop, would
// crawl through it.
template <class Condition> [[nodiscard]] bool waitUntil(Condition condition)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    check.start(0);
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    return loop.exec() == 0;
}

// Heights of the window as it was resized, in the order they came; can run something once,
// at the first height that meets a condition.
class HeightLog : public QObject
{
  public:
    std::vector<int> heights;
    std::function<bool(int)> when;
    std::function<void()> trigger;

    // Runs `what` from the event loop once the window stands at least `height` high.
    void atHeight(int height, std::function<void()> what)
    {
        when = [height](int h) { return h >= height; };
        trigger = std::move(what);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            heights.push_back(static_cast<QResizeEvent*>(event)->size().height());
            if (trigger && when(heights.back()))
                QTimer::singleShot(0, std::exchange(trigger, nullptr));
        }
        return false;
    }
};

constexpr int kFullHeight = PopupMotion::kFullHeight; // at 96 DPI
constexpr int kWidth = PopupMotion::kWidth;

struct PopupFixture : testing::Test {
    FakeErrorSink errors;
    PopupScreen screen{{0, 0, 1280, 770}, {1, 1}};
    NotificationPopup popup{errors, [this] { return screen; }};
    HeightLog log;

    PopupFixture()
    {
        popup.setAnimationTime(std::chrono::milliseconds(0));
        popup.installEventFilter(&log);
    }
    ~PopupFixture() override { popup.removeEventFilter(&log); }

    PopupCaption* caption() { return popup.findChild<PopupCaption*>("caption"); }
    QWidget* clickArea() { return popup.findChild<QWidget*>("clickArea"); }
    QTimer* closeTimer() { return popup.findChild<QTimer*>("closeTimer"); }

    // The rise or sink under way has ended.
    [[nodiscard]] bool still()
    {
        return waitUntil([this] { return !popup.isMoving(); });
    }
    // The window has sunk and closed.
    [[nodiscard]] bool closed()
    {
        return waitUntil([this] { return !popup.isOpen(); });
    }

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
void PrintTo(const PanelCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupPanelTest : public PopupFixture, public testing::WithParamInterface<PanelCase>
{
};

TEST_P(PopupPanelTest, StandsInTheBottomRightCornerOfTheWorkArea)
{
    screen.area = GetParam().area;
    popup.notify("Hello");
    ASSERT_TRUE(still());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.geometry(), GetParam().risen);
    EXPECT_TRUE(errors.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PopupPanelTest,
    testing::Values(PanelCase{"Bottom",
                              {0, 0, 800, 770},
                              QRect(800 - kWidth, 770 - kFullHeight, kWidth, kFullHeight)},
                    PanelCase{"Top",
                              {0, 30, 800, 800},
                              QRect(800 - kWidth, 800 - kFullHeight, kWidth, kFullHeight)},
                    PanelCase{"Left",
                              {40, 0, 800, 800},
                              QRect(800 - kWidth, 800 - kFullHeight, kWidth, kFullHeight)}),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_F(PopupFixture, IsATopmostToolWindowThatTakesNoFocus)
{
    popup.notify("Hello");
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
    popup.notify("first");
    ASSERT_TRUE(still());
    screen.area = {0, 40, 700, 600};
    popup.notify("second"); // shows once the first has sunk
    QMetaObject::invokeMethod(closeTimer(), "timeout");
    ASSERT_TRUE(waitUntil([this] { return popup.message() == "second"; }));
    ASSERT_TRUE(still());
    EXPECT_EQ(popup.geometry(), QRect(700 - kWidth, 600 - kFullHeight, kWidth, kFullHeight));
}

TEST_F(PopupFixture, ReturnsAtOnceAndRisesFromFivePixelsToFullHeight)
{
    popup.setAnimationTime(std::chrono::milliseconds(500));
    popup.notify("Hello");
    // The call only starts the rise.
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(popup.isMoving());
    EXPECT_EQ(popup.height(), 5);
    ASSERT_TRUE(still());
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
    popup.notify(message);
    ASSERT_TRUE(still());
    PopupCaption* label = caption();
    ASSERT_NE(label, nullptr);
    // Beside the icon and below the title, as wide as the title, down to the face's margin.
    const QLabel* title = popup.findChild<QLabel*>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(label->x(), 40);
    EXPECT_EQ(label->width(), 213);
    EXPECT_EQ(label->x(), title->x());
    EXPECT_EQ(label->width(), title->width());
    EXPECT_EQ(label->y(), title->geometry().bottom() + 1);
    EXPECT_EQ(label->geometry().bottom() + 1, 113);
    EXPECT_EQ(popup.height(), kFullHeight);

    const QStringList lines = label->visibleLines();
    EXPECT_GT(lines.size(), 3);
    const QFontMetrics metrics(label->font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), label->width()) << line.toStdString();
    // What shows is the start of the message, and not all of it.
    const QString shown = lines.join(QString());
    EXPECT_TRUE(QString::fromStdString(message).startsWith(shown));
    EXPECT_LT(shown.size(), static_cast<qsizetype>(message.size()));
    // Only whole lines show: the last one ends inside the label.
    EXPECT_LE(lines.size() * std::ceil(QFontMetricsF(label->font()).height()), label->height());
}

TEST_F(PopupFixture, ShowsTextAsItIsAndEmptyTextAsNothing)
{
    const std::pair<std::string, QString> cases[] = {
        {"<b>Not bold</b> &amp; <i>plain</i>", "<b>Not bold</b> &amp; <i>plain</i>"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        popup.notify(message);
        EXPECT_EQ(popup.message().toStdString(), message);
        EXPECT_EQ(caption()->visibleLines().join(QString()), shown);
        popup.animateClose();
        ASSERT_TRUE(closed());
    }
}

TEST_F(PopupFixture, AClickAnywhereOnTheFaceClosesIt)
{
    for (const QPoint at :
         {QPoint(5, 5), QPoint(20, 20), QPoint(60, 10), QPoint(130, 60), QPoint(250, 110)}) {
        popup.notify("Hello");
        ASSERT_TRUE(still());
        QWidget* target = popup.childAt(at);
        ASSERT_EQ(target, clickArea()) << at.x() << "," << at.y();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&popup, at));
        ASSERT_TRUE(closed());
        EXPECT_FALSE(popup.isVisible());
    }
}

TEST_F(PopupFixture, TheTimersFirstTickClosesItAndTheNextMessageStartsANewOne)
{
    popup.notify("Hello");
    ASSERT_TRUE(still());
    ASSERT_NE(closeTimer(), nullptr);
    EXPECT_TRUE(closeTimer()->isActive());
    EXPECT_EQ(closeTimer()->interval(), 4000);
    QMetaObject::invokeMethod(closeTimer(), "timeout"); // the tick, as the timer gives it
    EXPECT_TRUE(popup.isMoving());
    ASSERT_TRUE(closed());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(closeTimer()->isActive());

    popup.notify("Again");
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(closeTimer()->isActive());
}

// The messages shown, in order, as the close timer's ticks let each one sink in turn.
std::vector<std::string> shownInTurn(PopupFixture& f)
{
    std::vector<std::string> shown;
    while (f.popup.isOpen() && shown.size() < 50) {
        if (!f.still())
            break;
        shown.push_back(f.popup.message().toStdString());
        QMetaObject::invokeMethod(f.closeTimer(), "timeout");
        if (!waitUntil([&] {
                return !f.popup.isOpen() || f.popup.message().toStdString() != shown.back();
            }))
            break;
    }
    return shown;
}

TEST_F(PopupFixture, ASecondMessageWaitsForTheFirstToHaveItsTime)
{
    popup.notify("first");
    ASSERT_TRUE(still());
    // The timer has run a little, so that a restart would show.
    ASSERT_TRUE(waitUntil([this] { return closeTimer()->remainingTime() < 3700; }));
    popup.notify("second");
    EXPECT_EQ(popup.message(), "first");
    EXPECT_LT(closeTimer()->remainingTime(), 3700);

    QMetaObject::invokeMethod(closeTimer(), "timeout");
    ASSERT_TRUE(waitUntil([this] { return popup.message() == "second"; }));
    // The second rises from 5 pixels with a full time of its own.
    ASSERT_TRUE(still());
    EXPECT_EQ(popup.height(), kFullHeight);
    EXPECT_GT(closeTimer()->remainingTime(), 3700);
    EXPECT_EQ(highestAfterLastRestart(), kFullHeight);
}

// A message while the first rises or sinks lets that motion go on whole, then shows.
TEST_F(PopupFixture, AMessageWhileItMovesComesAfterTheMotion)
{
    log.atHeight(50, [this] { popup.notify("during the rise"); });
    popup.notify("first");
    ASSERT_TRUE(still());
    EXPECT_EQ(popup.message(), "first");
    EXPECT_EQ(popup.height(), kFullHeight);

    log.heights.clear();
    log.when = [](int h) { return h < 80; };
    log.trigger = [this] { popup.notify("during the sink"); };
    popup.animateClose();
    ASSERT_TRUE(waitUntil([this] { return popup.message() == "during the rise"; }));
    // The sink went down all the way before the next rose.
    auto restart = std::find(log.heights.begin(), log.heights.end(), 5);
    ASSERT_NE(restart, log.heights.end());
    EXPECT_TRUE(std::is_sorted(log.heights.begin(), restart, std::greater<>()));
    EXPECT_EQ(shownInTurn(*this), (std::vector<std::string>{"during the rise", "during the sink"}));
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupFixture, RepeatsAreDroppedAndAFloodKeepsTheNewest)
{
    popup.notify("a");
    for (const char* text : {"a", "b", "b", "a"})
        popup.notify(text);
    for (int i = 0; i < 20; ++i)
        popup.notify("c" + std::to_string(i));
    EXPECT_EQ(shownInTurn(*this),
              (std::vector<std::string>{"a", "b", "c0", "c1", "c2", "c3", "c4", "c5", "c19"}));
}

TEST_F(PopupFixture, AHugeWordIsCutInItsMiddle)
{
    const std::string name = "/music/" + std::string(100000, 'x') + ".mp3";
    popup.notify("Could not play the file " + name + " because it could not be found!");
    const QString shown = popup.message();
    EXPECT_LE(shown.size(), 600);
    EXPECT_TRUE(shown.startsWith("Could not play the file /music/xxx"));
    EXPECT_TRUE(shown.endsWith("xxx.mp3 because it could not be found!"));
}

// A long path gives up folders from its middle, so the file's name and the end of the
// sentence still show; a text that fits stays as it is.
TEST_F(PopupFixture, ALongPathIsShortenedInItsMiddleToFit)
{
    const std::string path = "/home/somebody/.config/Quorvane/with/some/folders/deep/down/here/"
                             "Tamboro.ini.damaged-2026-12-13T01-02-03";
    popup.notify("The settings file was damaged. It was kept as " + path +
                 " and the default settings are used.");
    ASSERT_TRUE(still());
    const QString shown = caption()->visibleLines().join(QString());
    EXPECT_TRUE(shown.startsWith("The settings file was damaged. It was kept as /home/"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\u2026/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/Tamboro.ini.damaged-2026-12-13T01-02-03 and the default "
                               "settings are used."))
        << shown.toStdString();
}

TEST_F(PopupFixture, AClickWhileItRisesTakesItAwayForGood)
{
    log.atHeight(50, [this] { QTest::mouseClick(clickArea(), Qt::LeftButton, {}, QPoint(2, 2)); });
    popup.notify("Hello");
    ASSERT_TRUE(closed());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_LT(*std::max_element(log.heights.begin(), log.heights.end()), kFullHeight);
    EXPECT_LT(log.heights.back(), 10);
}

TEST_F(PopupFixture, AClickWhileItSinksLetsTheSinkGoOn)
{
    popup.notify("Hello");
    ASSERT_TRUE(still());
    log.heights.clear();
    log.when = [](int h) { return h < 80; };
    log.trigger = [this] { QTest::mouseClick(clickArea(), Qt::LeftButton, {}, QPoint(2, 2)); };
    popup.animateClose();
    ASSERT_TRUE(closed());
    EXPECT_FALSE(log.trigger) << "the click came";
    // One sink, down all the way, without a step back up.
    EXPECT_TRUE(std::is_sorted(log.heights.rbegin(), log.heights.rend()));
    EXPECT_LT(log.heights.back(), 10);
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupFixture, AFailureGoesToTheUnexpectedErrorWindow)
{
    NotificationPopup failing(errors,
                              []() -> PopupScreen { throw std::runtime_error("No screen"); });
    failing.notify("Hello");
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.errors[0].description, "No screen");
    EXPECT_FALSE(failing.isVisible());
}

// The program ends at once, in the middle of a rise or a sink: the window goes with it and
// nothing of the motion runs afterwards.
TEST(PopupExitTest, EndingWhileItMovesLeavesNothingBehind)
{
    for (const bool sinking : {false, true}) {
        FakeErrorSink errors;
        auto popup = std::make_unique<NotificationPopup>(errors, [] {
            return PopupScreen{{0, 0, 1280, 770}, {1, 1}};
        });
        QPointer<NotificationPopup> watch = popup.get();
        popup->setAnimationTime(std::chrono::milliseconds(0));
        HeightLog log;
        popup->installEventFilter(&log);
        popup->notify("Hello");
        if (sinking) {
            ASSERT_TRUE(waitUntil([&] { return !popup->isMoving(); }));
            popup->animateClose();
            log.when = [](int h) { return h < 80; };
        } else {
            log.when = [](int h) { return h >= 50; };
        }
        log.trigger = [&] { popup.reset(); };
        ASSERT_TRUE(waitUntil([&] { return watch.isNull(); })) << sinking;
        // The loop goes on turning as the tests' application does after the exit.
        bool later = false;
        QTimer::singleShot(50, [&] { later = true; });
        ASSERT_TRUE(waitUntil([&] { return later; }));
        EXPECT_TRUE(errors.errors.empty());
    }
}

class PopupFitTest : public testing::TestWithParam<FitCase>
{
};

// At every screen and font the title and a message of the usual length show whole.
TEST_P(PopupFitTest, ShowsItsTextsWhole)
{
    const CaseFont font(GetParam());
    FakeErrorSink errors;
    const ScreenScale scale = scaleOf(GetParam());
    NotificationPopup popup(errors, [scale] { return PopupScreen{{0, 0, 2560, 1600}, scale}; });
    popup.setAnimationTime(std::chrono::milliseconds(0));
    const QString message =
        "Could not play the file 07 - A Song.mp3 because it could not be found!";
    popup.notify(message.toStdString());
    ASSERT_TRUE(waitUntil([&] { return !popup.isMoving(); }));

    // The window keeps the design's size at the screen's scale, whatever the font.
    EXPECT_EQ(popup.width(), scaledPixels(PopupMotion::kWidth, scale.x));
    EXPECT_NEAR(popup.height(), PopupMotion::kFullHeight * scale.y, 1);
    expectTextsFit(popup);

    const PopupCaption* label = popup.findChild<PopupCaption*>("caption");
    ASSERT_NE(label, nullptr);
    const QStringList lines = label->visibleLines();
    EXPECT_EQ(lines.join(QString()), message);
    const QFontMetrics metrics(label->font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), label->width()) << line.toStdString();
    EXPECT_LE(lines.size() * std::ceil(QFontMetricsF(label->font()).height()), label->height());
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupFitTest, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
