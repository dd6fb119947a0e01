// The laid-out windows with the user's font as 120 and 192 DPI scale it (the offscreen
// screen stays at 96 DPI, so the font stands in for the screen) and with large fonts: nothing
// they show is cut, their size is fixed and follows the font, and every control uses the
// user's font family. The checker itself is tested on widgets cut on purpose.
#include "dialogs/AboutWindow.h"
#include "dialogs/ErrorWindow.h"
#include "hotkeys/Hotkeys.h"
#include "hotkeys/HotkeysWindow.h"
#include "playback/VolumeBalanceWindow.h"
#include "support/CutTexts.h"
#include "support/FakeHotkeyBackend.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace
{

// A font to test under: scale is used when above 0, otherwise points when above 0, otherwise
// pixels.
struct FontCase {
    const char* name;
    double scale;   // of the system font's size; 0: the sizes below instead
    double points;  // a size in points, or 0
    int pixels;     // a size in pixels, or 0
    double spacing; // letter spacing in percent
};

// Gives gtest the case's name when it prints a parameter.
void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.name;
}

// The tests below use index 0 as the normal font and index 2 as the doubled one.
const FontCase kFonts[] = {
    {"Dpi96", 1.0, 0, 0, 100},
    {"Dpi120", 1.25, 0, 0, 100},
    {"Dpi192", 2.0, 0, 0, 100},
    {"LargeWideFont", 0, 16, 0, 115},
    {"LargeFontInPixels", 0, 0, 26, 100},
};

enum class Window { Hotkeys, VolumeBalance, About, Error };

const std::pair<Window, const char*> kWindows[] = {
    {Window::Hotkeys, "Hotkeys"},
    {Window::VolumeBalance, "VolumeBalance"},
    {Window::About, "About"},
    {Window::Error, "Error"},
};

// Captured on the first call, before any test changes the application font. SetUp calls it so the
// capture happens early, and TearDown restores this font after each test.
const QFont& systemFont()
{
    static const QFont kSystemFont = QApplication::font();
    return kSystemFont;
}

QFont fontFor(const FontCase& c)
{
    QFont font = systemFont();
    // Example: a 10-point system font under Dpi120 becomes 12.5 points.
    if (c.scale > 0)
        font.setPointSizeF(font.pointSizeF() * c.scale);
    else if (c.points > 0)
        font.setPointSizeF(c.points);
    else
        font.setPixelSize(c.pixels);
    // 100 percent is Qt's default spacing, so spacing is set only for other values.
    if (c.spacing != 100)
        font.setLetterSpacing(QFont::PercentageSpacing, c.spacing);
    return font;
}

// Makes each window over fakes; the font in force when it is made is the user's.
class WindowMaker
{
  public:
    std::unique_ptr<QWidget> make(Window kind)
    {
        std::unique_ptr<QWidget> window;
        switch (kind) {
        case Window::Hotkeys:
            window = std::make_unique<HotkeysWindow>(fake_.core, hotkeys_, nullptr);
            break;
        case Window::VolumeBalance:
            window = std::make_unique<VolumeBalanceWindow>(fake_.engine, nullptr);
            break;
        case Window::About:
            window = std::make_unique<AboutWindow>(fake_.core, nullptr, folder_.path().string());
            break;
        case Window::Error:
            window = std::make_unique<ErrorWindow>(
                UnexpectedError{"Tamboro", 53, "File Not Found", 2},
                SystemInfo{"Debian GNU/Linux 12 (bookworm)", 6, 1, 0, "Germany", "German"},
                ErrorWindowActions{QString(), nullptr, nullptr});
            break;
        }
        // With this off, closing only hides the window, so the unique_ptr stays its sole owner and
        // deleting it is the only deletion.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }

  private:
    FakeCore fake_;
    FakeHotkeyBackend backend_;
    // Built after fake_ and backend_, because members are initialised in declaration order.
    Hotkeys hotkeys_{fake_.core, backend_};
    TempDir folder_;
};

class LaidOutWindowsTest : public testing::Test
{
  protected:
    void SetUp() override { systemFont(); }
    void TearDown() override { QApplication::setFont(systemFont()); }

    std::unique_ptr<QWidget> showWith(const QFont& font, Window kind)
    {
        // Set before the window is made, because the window takes the font in force when it is
        // made.
        QApplication::setFont(font);
        std::unique_ptr<QWidget> window = maker_.make(kind);
        window->show();
        // A window that is never exposed fails the test but is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

  private:
    WindowMaker maker_;
};

class LaidOutWindowFontTest
    : public LaidOutWindowsTest,
      public testing::WithParamInterface<std::tuple<FontCase, std::pair<Window, const char*>>>
{
};

TEST_P(LaidOutWindowFontTest, NothingIsCutAndTheSizeIsFixed)
{
    const auto& [fontCase, window] = GetParam();
    const QFont font = fontFor(fontCase);
    const std::unique_ptr<QWidget> shown = showWith(font, window.first);

    // cutTexts gives one line for each cut text or picture, so an empty list means nothing is cut.
    EXPECT_EQ(cutTexts(*shown), QStringList());
    // Equal minimum and maximum sizes make a fixed size; the next check is that the window is
    // shown at that size.
    EXPECT_EQ(shown->minimumSize(), shown->maximumSize());
    EXPECT_EQ(shown->size(), shown->minimumSize());
    for (const QWidget* control : shown->findChildren<QWidget*>()) {
        EXPECT_EQ(control->font().family(), font.family()) << control->objectName().toStdString();
        // A control may space its letters more than the font does, but never less.
        EXPECT_GE(control->font().letterSpacing(), font.letterSpacing())
            << control->objectName().toStdString();
    }
}

// 5 fonts times 4 windows give 20 cases, named like "Dpi120_About".
INSTANTIATE_TEST_SUITE_P(FontsAndWindows, LaidOutWindowFontTest,
                         testing::Combine(testing::ValuesIn(kFonts), testing::ValuesIn(kWindows)),
                         [](const testing::TestParamInfo<LaidOutWindowFontTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).second;
                         });

TEST_F(LaidOutWindowsTest, EachWindowGrowsWithTheFont)
{
    for (const auto& [kind, name] : kWindows) {
        SCOPED_TRACE(name);
        // Each window is destroyed at the end of its statement, so only its size is kept, and the
        // two sizes come from separate windows.
        const QSize normal = showWith(fontFor(kFonts[0]), kind)->size();
        const QSize doubled = showWith(fontFor(kFonts[2]), kind)->size();
        EXPECT_GT(doubled.width(), normal.width());
        EXPECT_GT(doubled.height(), normal.height());
    }
}

TEST_F(LaidOutWindowsTest, EachWindowIsMadeInTheMiddleOfTheScreen)
{
    // The windows here are made under the restored system font and are never shown.
    const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
    WindowMaker maker;
    for (const auto& [kind, name] : kWindows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> window = maker.make(kind);
        EXPECT_EQ(window->size(), window->minimumSize()) << "sized by its layout";
        // A tolerance of 1 pixel allows for halving an odd size.
        EXPECT_LE((window->geometry().center() - middle).manhattanLength(), 1);
    }
}

// The checker finds each kind of cut it looks for, and nothing in the same widgets laid out.
TEST(CutTextsTest, FindsTextsAndPicturesWithoutRoom)
{
    struct Case {
        const char* name;
        QWidget* (*make)(QWidget* window);
        QSize size; // forced on the widget; an empty size lets the layout size it
        const char* finding;
    };
    // Each forced size is smaller than the widget needs, so exactly one finding is expected, led
    // by the widget's object name.
    const Case cases[] = {
        {"label", [](QWidget* w) -> QWidget* { return new QLabel("A text that takes room", w); },
         QSize(40, 40), "\"A text that takes room\" needs"},
        {"wrapped label too short",
         [](QWidget* w) -> QWidget* {
             auto* label = new QLabel("A text that takes a few lines when it wraps", w);
             label->setWordWrap(true);
             return label;
         },
         QSize(80, 10), "needs"},
        {"word too long to wrap",
         [](QWidget* w) -> QWidget* {
             auto* label = new QLabel("https://tamboro.quorvane.example/support", w);
             label->setWordWrap(true);
             return label;
         },
         QSize(60, 200), "needs"},
        {"picture",
         [](QWidget* w) -> QWidget* {
             auto* label = new QLabel(w);
             QPixmap pixmap(32, 32);
             pixmap.fill(Qt::red);
             label->setPixmap(pixmap);
             return label;
         },
         QSize(20, 20), "its picture needs 32x32"},
        {"button", [](QWidget* w) -> QWidget* { return new QPushButton("&Restart Tamboro", w); },
         QSize(40, 30), "\"&Restart Tamboro\" needs"},
        {"check box", [](QWidget* w) -> QWidget* { return new QCheckBox("&Use hotkeys?", w); },
         QSize(40, 30), "\"&Use hotkeys?\" needs"},
        {"list",
         [](QWidget* w) -> QWidget* {
             auto* list = new QComboBox(w);
             list->addItems({"Control", "Alt", "Shift"});
             return list;
         },
         QSize(30, 30), "\"Control\" needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget cut;
        QWidget* control = c.make(&cut);
        control->setObjectName("control");
        control->setGeometry(QRect(QPoint(0, 0), c.size));
        // The window is large, so only the control's own size cuts anything.
        cut.resize(300, 300);
        cut.show();
        const QStringList found = cutTexts(cut);
        ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
        EXPECT_TRUE(found[0].startsWith("control: ")) << found[0].toStdString();
        EXPECT_TRUE(found[0].contains(QLatin1String(c.finding))) << found[0].toStdString();

        QWidget laidOut;
        auto* layout = new QHBoxLayout(&laidOut);
        // The fixed-size constraint gives the widget all the room it asks for, so nothing should
        // be found.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(c.make(&laidOut));
        laidOut.show();
        EXPECT_EQ(cutTexts(laidOut), QStringList());
    }
}

TEST(CutTextsTest, FindsAWidgetReachingPastItsWindow)
{
    QWidget window;
    window.resize(100, 50);
    auto* button = new QPushButton("&Ok", &window);
    button->setObjectName("okButton");
    // The right edge at 140 passes the window's width of 100; the bottom at 40 stays inside its
    // height of 50.
    button->setGeometry(60, 10, 80, 30);
    window.show();
    const QStringList found = cutTexts(window);
    ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
    EXPECT_TRUE(found[0].startsWith("okButton: stands at 60,10 80x30, past QWidget's 100x50"))
        << found[0].toStdString();
}

} // namespace
