/*
 * Drives the splash window over a fake core and an empty temporary folder, reaching its parts
 * through their object names: the notice, the check box, the picture and the close timer. One test
 * checks the texts, window flags, size, centring and timer. Another, run once per way of closing,
 * checks that the box's state is stored under Global/Splash at the close and not before. Others
 * check that the theme plays only when Tamboro.mp3 is in the folder, that the start-up helper
 * shows a window that is deleted after its close, and that the texts fit at each screen and font
 * in kFitCases.
 */
#include "dialogs/SplashWindow.h"
#include "TextFit.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

// Each test gets a fresh fake core and a new folder, so the theme file exists only when a test
// writes it.
struct SplashTest : testing::Test {
    FakeCore fake;
    TempDir folder;
    std::string folderPath() const { return folder.path().string(); }

    // findChild yields nullptr when no child has that object name, which is why the first test
    // asserts each one before using it.
    static QCheckBox* check(SplashWindow& s) { return s.findChild<QCheckBox*>("showCheck"); }
    static QLabel* picture(SplashWindow& s) { return s.findChild<QLabel*>("picture"); }
    static QTimer* closeTimer(SplashWindow& s) { return s.findChild<QTimer*>("closeTimer"); }
};

TEST_F(SplashTest, ShowsTheNoticeAndATickedBoxOnTopOfEverything)
{
    SplashWindow splash(fake.core, folderPath());
    const QLabel* notice = splash.findChild<QLabel*>("notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QString::fromUtf8("\u00A9 2026 Quorvane"));
    EXPECT_TRUE(notice->font().bold());
    EXPECT_TRUE(notice->alignment() & Qt::AlignHCenter);
    ASSERT_NE(check(splash), nullptr);
    EXPECT_EQ(check(splash)->text(), "&Show splash and play theme");
    EXPECT_TRUE(check(splash)->isChecked());
    ASSERT_NE(picture(splash), nullptr);
    EXPECT_FALSE(picture(splash)->pixmap().isNull());

    const Qt::WindowFlags flags = splash.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    // 201 x 225 pixels at the offscreen screen's 96 DPI, grown where the font needs more, in
    // its middle; about the same size with the usual fonts.
    EXPECT_EQ(splash.size(), QSize(201, 225).expandedTo(splash.sizeHint()));
    // Caps the growth at a tenth of the design: in integer arithmetic 201 * 11 / 10 is 221 and 225
    // * 11 / 10 is 247.
    EXPECT_LE(splash.width(), 201 * 11 / 10);
    EXPECT_LE(splash.height(), 225 * 11 / 10);
    EXPECT_EQ(picture(splash)->size(), QSize(193, 169));
    // The window is placed centred on the primary screen.
    EXPECT_EQ(splash.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());

    ASSERT_NE(closeTimer(splash), nullptr);
    EXPECT_EQ(closeTimer(splash)->interval(), 4000);
    EXPECT_TRUE(closeTimer(splash)->isActive());
}

// One way of closing; stored is the text expected under Global/Splash, "1" for a ticked box and
// "0" for a cleared one.
struct CloseCase {
    const char* name;
    bool ticked;
    bool byClick; // a click on the picture, else the timer's tick
    const char* stored;
};
// Lets gtest print a failing case by its name.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplashCloseTest : public SplashTest, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(SplashCloseTest, EveryCloseStoresTheBox)
{
    SplashWindow splash(fake.core, folderPath());
    splash.show();
    // The box starts ticked, as the first test checks, so one click clears it.
    if (!GetParam().ticked)
        QTest::mouseClick(check(splash), Qt::LeftButton);
    EXPECT_TRUE(fake.settings.values.empty()) << "nothing is stored before the close";
    if (GetParam().byClick)
        QTest::mouseClick(picture(splash), Qt::LeftButton);
    else
        QMetaObject::invokeMethod(closeTimer(splash), "timeout"); // the tick, as the timer gives it
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(closeTimer(splash)->isActive());
    // Comparing the whole map also proves that no other setting was written.
    EXPECT_EQ(fake.settings.values, (std::map<std::pair<std::string, std::string>, std::string>{
                                        {{"Global", "Splash"}, GetParam().stored}}));
}

// The name generator turns each case's name field into the test's name, so the names must stay
// distinct and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Ways, SplashCloseTest,
                         testing::Values(CloseCase{"UntouchedByTimer", true, false, "1"},
                                         CloseCase{"ClearedByTimer", false, false, "0"},
                                         CloseCase{"UntouchedByClick", true, true, "1"},
                                         CloseCase{"ClearedByClick", false, true, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, PlaysTheThemeOnlyWhenItIsThere)
{
    {
        // Built in its own scope so it is destroyed before the theme file is written; with the
        // folder empty the engine gets no call.
        SplashWindow silent(fake.core, folderPath());
        EXPECT_TRUE(fake.engine.calls.empty());
        EXPECT_FALSE(fake.transport.themeSoundPlaying());
    }
    folder.write("Tamboro.mp3", "ID3");
    SplashWindow splash(fake.core, folderPath());
    // The fake engine logs the file it is given with a "File:" prefix; the path is the folder
    // joined with "/Tamboro.mp3".
    EXPECT_EQ(fake.engine.calls, std::vector<std::string>{"File:" + folderPath() + "/Tamboro.mp3"});
    EXPECT_TRUE(fake.transport.themeSoundPlaying());
}

TEST_F(SplashTest, StartUpShowsItWithoutWaitingAndItGoesWhenClosed)
{
    QPointer<SplashWindow> splash = showSplashWindow(fake.core, folderPath());
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    splash->close();
    // The deletion that follows the close is posted, not done at once; sending the posted
    // DeferredDelete events carries it out, so the QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    // The box was never touched, so the close stores "1".
    EXPECT_EQ(fake.settings.values.at({"Global", "Splash"}), "1");
}

class SplashFitTest : public SplashTest, public testing::WithParamInterface<FitCase>
{
};

// At every screen and font the notice and the check box show whole; the window grows for
// them when the design's size is too small.
TEST_P(SplashFitTest, ShowsItsTextsWhole)
{
    // Declared before the window so the window is built with the case's font, and destroyed after
    // it so the font is restored last.
    const CaseFont font(GetParam());
    const ScreenScale scale = scaleOf(GetParam());
    SplashWindow splash(fake.core, folderPath(), scale);
    splash.show();
    // At Dpi120 the scale is 1.25, so the window must be at least the scaled 201 by 225 and may be
    // larger where the font needs it.
    EXPECT_GE(splash.width(), scaledPixels(201, scale.x));
    EXPECT_GE(splash.height(), scaledPixels(225, scale.y));
    // The picture takes exactly the scaled design size and never grows with the font.
    EXPECT_EQ(picture(splash)->size(),
              QSize(scaledPixels(193, scale.x), scaledPixels(169, scale.y)));
    expectTextsFit(splash);
}

INSTANTIATE_TEST_SUITE_P(Screens, SplashFitTest, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
