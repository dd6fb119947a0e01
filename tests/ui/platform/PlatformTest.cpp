/*
 * Checks the platform helpers against hand-built inputs and against the machine running the tests.
 * os-release text and kernel release strings are parsed into a display name and a three-part
 * version, locales are named by country and language, and readSystemInfo is compared with the
 * os-release file read directly. The twips helpers are checked against the widget's logical DPI
 * and, on a 96 DPI screen, against worked conversions. Program folder lookup is tried in temporary
 * directory trees, and window centring against the primary screen's geometry.
 */
#include "platform/CentreWindow.h"
#include "platform/OsRelease.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemInfoReader.h"
#include "platform/TwipsPerPixel.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{

TEST(OsReleaseTest, TakesThePrettyNameElseTheName)
{
    // Each pair is os-release text and the name expected. A non-empty PRETTY_NAME wins over NAME,
    // and quotes of either kind are stripped. Backslash escapes inside double quotes are undone,
    // and an unquoted value ends at a trailing '#' comment. Text with no usable key gives the
    // empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Fedora Linux 39 (Workstation Edition)'\n",
         "Fedora Linux 39 (Workstation Edition)"},
        {"NAME=Arch\n# a comment\nID=arch\n", "Arch"},
        {"NAME=\"Linux\"\nPRETTY_NAME=\"\"\n", "Linux"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ there\"\n", "Say \"hi\" \\ there"},
        {"PRETTY_NAME=Plain # trailing comment\n", "Plain"},
        {"", ""},
        {"garbage without equals\n=\n", ""},
    };
    // The input text is streamed with any failure, so the report shows which case broke.
    for (const auto& [text, name] : cases)
        EXPECT_EQ(osReleaseName(text), name) << text;
}

TEST(OsReleaseTest, ReadsTheKernelReleaseAsVersionAndBuild)
{
    // The three fields expected back in KernelVersion for one release string.
    struct Case {
        const char* release;
        int32_t major, minor, build;
    };
    // Leading dot-separated numbers are read until the first non-digit. Missing parts become 0,
    // text without a leading number gives all zeros, and a part too large for int32_t is clamped
    // to INT32_MAX. For example, "6.1.0-13-amd64" stops at the '-' after its third part and gives
    // 6, 1, 0.
    const Case cases[] = {
        {"6.1.0-13-amd64", 6, 1, 0},
        {"6.18.44-fc-v1607", 6, 18, 44},
        {"5.15", 5, 15, 0},
        {"4", 4, 0, 0},
        {"", 0, 0, 0},
        {"weird", 0, 0, 0},
        {"99999999999.1.2", INT32_MAX, 1, 2},
    };
    for (const Case& c : cases) {
        const KernelVersion v = parseKernelRelease(c.release);
        EXPECT_EQ(v.major, c.major) << c.release;
        EXPECT_EQ(v.minor, c.minor) << c.release;
        EXPECT_EQ(v.build, c.build) << c.release;
    }
}

TEST(LocaleNamesTest, NamesCountryAndLanguageOrUnknown)
{
    struct Case {
        QLocale locale;
        const char* country;
        const char* language;
    };
    // A locale with a country and a language gets both names in English; the C locale has neither,
    // so both come back as "unknown".
    const Case cases[] = {
        {QLocale(QStringLiteral("de_DE")), "Germany", "German"},
        {QLocale(QStringLiteral("pt_BR")), "Brazil", "Portuguese"},
        {QLocale::c(), "unknown", "unknown"},
    };
    for (const Case& c : cases) {
        const LocaleNames names = namesOfLocale(c.locale);
        EXPECT_EQ(names.country, c.country) << c.locale.name().toStdString();
        EXPECT_EQ(names.language, c.language) << c.locale.name().toStdString();
    }
}

TEST(SystemInfoTest, NamesThisSystemFromItsOsReleaseAndKernel)
{
    // The file is looked for here as it is on a standard system: /etc/os-release first, then
    // /usr/lib/os-release. A machine with neither fails the test outright.
    std::ifstream in("/etc/os-release");
    if (!in)
        in.open("/usr/lib/os-release");
    ASSERT_TRUE(in) << "this machine has no os-release";
    // Reads the whole file. The extra parentheses keep the declaration from being parsed as a
    // function.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const SystemInfo info = readSystemInfo();
    EXPECT_EQ(info.name, osReleaseName(text));
    // Only the shape of the running system's values can be checked: a positive major kernel
    // version and non-empty locale names.
    EXPECT_GT(info.major, 0);
    EXPECT_FALSE(info.country.empty());
    EXPECT_FALSE(info.language.empty());
}

TEST(TwipsPerPixelTest, ThePrimaryScreenAndItsWidgetsAgree)
{
    QWidget widget;
    // There are 1440 twips to the inch, so twips per pixel is 1440 over the logical DPI. The
    // screen scale is that DPI over 96, and the widget's scale must match the primary screen's.
    EXPECT_DOUBLE_EQ(twipsPerPixelX(widget), 1440.0 / widget.logicalDpiX());
    EXPECT_DOUBLE_EQ(twipsPerPixelY(widget), 1440.0 / widget.logicalDpiY());
    EXPECT_DOUBLE_EQ(twipsPerPixel(widget).x, twipsPerPixelX(widget));
    EXPECT_DOUBLE_EQ(twipsPerPixel(widget).y, twipsPerPixelY(widget));
    const ScreenScale scale = primaryScreenScale();
    EXPECT_DOUBLE_EQ(scale.x, widget.logicalDpiX() / 96.0);
    EXPECT_DOUBLE_EQ(scale.y, widget.logicalDpiY() / 96.0);
    EXPECT_DOUBLE_EQ(screenScale(widget).x, scale.x);
    EXPECT_DOUBLE_EQ(screenScale(widget).y, scale.y);
}

// The offscreen screen has 96 DPI: 15 twips to the pixel, each figure rounded to the nearest.
TEST(TwipsPerPixelTest, StoredTwipsInPixels)
{
    QWidget widget;
    ASSERT_EQ(widget.logicalDpiX(), 96);
    ASSERT_EQ(widget.logicalDpiY(), 96);
    const TwipsPerPixel twips = twipsPerPixel(widget);
    struct Case {
        double left, top, width, height;
        QRect pixels;
    };
    // Each figure is divided by 15 and rounded to the nearest whole number. 7245/15 = 483 and
    // 660/15 = 44. 22/15 ≈ 1.47 gives 1 and 23/15 ≈ 1.53 gives 2. -7.6/15 ≈ -0.51 gives -1, so
    // negative values round the same way.
    const Case cases[] = {
        {0, 0, 7245, 5580, QRect(0, 0, 483, 372)},
        {60, 660, 480, 480, QRect(4, 44, 32, 32)},
        {7, 8, 22, 23, QRect(0, 1, 1, 2)},
        {-150, -7.6, 0, 330, QRect(-10, -1, 0, 22)},
    };
    for (const Case& c : cases) {
        // Each figure is converted on its own, so a width is rounded independently of its left
        // edge and is not derived from a rounded right edge.
        const QRect pixels(twipsToPixels(c.left, twips.x), twipsToPixels(c.top, twips.y),
                           twipsToPixels(c.width, twips.x), twipsToPixels(c.height, twips.y));
        EXPECT_EQ(pixels, c.pixels) << c.left << "," << c.top << " " << c.width << "x" << c.height;
    }
}

// Installed, the data lies in <prefix>/share/tamboro beside <prefix>/bin; in a build tree,
// beside the executable.
TEST(ProgramFolderTest, InstalledDataFolderElseTheExecutablesOwn)
{
    TempDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/tamboro");
    const std::string bin = (prefix / "bin").string();
    // The expected path is built without "..", so the result must come back with the parent step
    // resolved.
    EXPECT_EQ(installedFolderOr(bin, "../share/tamboro"), (prefix / "share/tamboro").string());
    // A relative path naming no existing folder falls back to the executable's folder unchanged.
    EXPECT_EQ(installedFolderOr(bin, "../share/doc/tamboro"), bin);

    TempDir build; // an executable with its data beside it
    build.write("Tamboro.qch", "x");
    // There is no share folder beside this folder, so the executable's own folder is kept even
    // though a data file lies in it.
    EXPECT_EQ(installedFolderOr(build.path().string(), "../share/tamboro"), build.path().string());

    // A file of that name is no installed folder.
    TempDir odd;
    odd.write("share/tamboro", "x");
    std::filesystem::create_directories(odd / "bin");
    EXPECT_EQ(installedFolderOr((odd / "bin").string(), "../share/tamboro"),
              (odd / "bin").string());

    // This test's own executable lies in a build tree.
    EXPECT_EQ(programFolder(),
              QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

// A window is centred on the whole primary screen; one with a layout takes its size from
// the layout first, so it can be centred before it is shown.
TEST(CentreWindowTest, PutsWindowsInTheMiddleOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    QWidget sized;
    sized.resize(300, 201);
    centreOnScreen(&sized);
    // Integer halving drops the odd half. With a screen height of 1080, (1080 - 201) / 2 = 439,
    // not 439.5.
    EXPECT_EQ(sized.pos(), QPoint(screen.x() + (screen.width() - 300) / 2,
                                  screen.y() + (screen.height() - 201) / 2));

    QWidget laidOut;
    auto* layout = new QVBoxLayout(&laidOut);
    // SetFixedSize makes the layout fix the widget at its size hint, which centreOnScreen is
    // expected to apply before the window is ever shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QPushButton(QStringLiteral("A button as wide as its text"), &laidOut));
    centreOnScreen(&laidOut);
    EXPECT_EQ(laidOut.size(), laidOut.sizeHint());
    EXPECT_EQ(laidOut.pos(), QPoint(screen.x() + (screen.width() - laidOut.width()) / 2,
                                    screen.y() + (screen.height() - laidOut.height()) / 2));
}

} // namespace
