/*
 * Builds the about window over a fake core and checks its labels, fonts, links and lifetime. Every
 * window is parented to the fixture's owner widget and is given a temporary folder as the place
 * its help file and theme sound are named and looked for. Windows shown through showAboutWindow
 * delete themselves later, so the tests call flush before checking that a QPointer has gone null.
 * One test writes a sound file into the folder to see the theme load and play once per window, not
 * once per show.
 */
#include "dialogs/AboutWindow.h"
#include "UrlCatcher.h"
#include "core/Version.h"
#include "support/DesignSize.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

struct AboutTest : testing::Test {
    FakeCore fake;
    TempDir folder;
    QWidget owner;
    std::string folderPath() const { return folder.path().string(); }

    // A missing label is recorded as a failure, but the null pointer is still returned to the
    // caller.
    static QLabel* labelNamed(QWidget* w, const char* name)
    {
        QLabel* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label;
    }
    // Delivers the waiting DeferredDelete events at once; without this, a window that asked for
    // its own deletion would still exist when its QPointer is checked.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(AboutTest, SmallPrintNamesTheDocumentsInTheFolderGiven)
{
    TempDir documents;
    // The fourth argument sets where the read-me and the licence are named, so the small print
    // must carry this temporary folder's paths.
    AboutWindow about(fake.core, &owner, folderPath(), documents.path().string());
    const QString smallPrint = labelNamed(&about, "smallPrintLabel")->text();
    const QString folder = QString::fromStdString(documents.path().string());
    EXPECT_TRUE(smallPrint.contains(folder + "/README.md")) << smallPrint.toStdString();
    EXPECT_TRUE(smallPrint.contains(folder + "/LICENSE")) << smallPrint.toStdString();
}

TEST_F(AboutTest, ShowsNameVersionOwnerAndLinks)
{
    AboutWindow about(fake.core, &owner, folderPath());
    EXPECT_EQ(about.windowTitle(), "About Tamboro");
    EXPECT_EQ(labelNamed(&about, "nameLabel")->text(), "Tamboro");
    EXPECT_EQ(labelNamed(&about, "versionLabel")->text(),
              QStringLiteral("Version ") + QLatin1String(kVersion));
    EXPECT_EQ(labelNamed(&about, "ownershipLabel")->text(),
              QString::fromUtf8("\u00A9 2026 Quorvane"));
    EXPECT_EQ(labelNamed(&about, "websiteLink")->text(), "https://tamboro.quorvane.example");
    EXPECT_EQ(labelNamed(&about, "emailLink")->text(), "support@quorvane.example");
    const QString smallPrint = labelNamed(&about, "smallPrintLabel")->text();
    for (const char* named : {"README.md", "licence", "Help, Contents"})
        EXPECT_TRUE(smallPrint.contains(QLatin1String(named))) << named;
    // The help file is named where the program finds it, not in a "program folder".
    EXPECT_TRUE(smallPrint.contains(QString::fromStdString(folderPath()) + "/Tamboro.qch"))
        << smallPrint.toStdString();
    EXPECT_FALSE(smallPrint.contains(QLatin1String("program folder")));
    // The read-me and the licence are named where they lie.
    EXPECT_TRUE(smallPrint.contains(QString::fromStdString(documentFolder() + "/README.md")));
    EXPECT_TRUE(smallPrint.contains(QString::fromStdString(documentFolder() + "/LICENSE")));
    EXPECT_EQ(about.findChild<QPushButton*>("okButton")->text(), "&Ok");

    const QFont title = labelNamed(&about, "nameLabel")->font();
    // Both sizes are relative to the application's font: the title and the small print are its
    // point size times the window's scale constants.
    const double userPoints = QApplication::font().pointSizeF();
    EXPECT_TRUE(title.bold());
    EXPECT_DOUBLE_EQ(title.pointSizeF(), userPoints * AboutWindow::kTitleScale);
    EXPECT_TRUE(labelNamed(&about, "versionLabel")->font().bold());
    EXPECT_DOUBLE_EQ(labelNamed(&about, "smallPrintLabel")->font().pointSizeF(),
                     userPoints * AboutWindow::kSmallPrintScale);
    for (const char* link : {"websiteLink", "emailLink"}) {
        QLabel* label = labelNamed(&about, link);
        EXPECT_TRUE(label->font().underline()) << link;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << link;
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor) << link;
    }

    // Checked through the support helper against the size given to it, not against the current
    // pixel size.
    EXPECT_TRUE(hasAboutDesignSize(about, QSize(5235, 2775)));
    // Not modal and owned by the owner widget, so the window under it stays usable while it is
    // open.
    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(about.parentWidget(), &owner);
}

struct LinkCase {
    const char* label;
    const char* url;
};

TEST_F(AboutTest, LinksOpenInTheDesktopsPrograms)
{
    const LinkCase cases[] = {
        {"websiteLink", "https://tamboro.quorvane.example"},
        {"emailLink", "mailto:support@quorvane.example"},
    };
    AboutWindow about(fake.core, &owner, folderPath());
    about.show();
    for (const auto& c : cases) {
        // As wide as its text, so the hand shows over the text alone.
        EXPECT_EQ(labelNamed(&about, c.label)->width(),
                  labelNamed(&about, c.label)->sizeHint().width());
        // The catcher collects each URL handed to the desktop; one click must give exactly one,
        // and the e-mail link, shown without a scheme, must open with mailto:.
        UrlCatcher catcher;
        QTest::mouseClick(labelNamed(&about, c.label), Qt::LeftButton);
        ASSERT_EQ(catcher.urls.size(), 1u) << c.label;
        EXPECT_EQ(catcher.urls[0], QUrl(QString::fromLatin1(c.url))) << c.label;
    }
}

TEST_F(AboutTest, OkCloses)
{
    QPointer<AboutWindow> about = showAboutWindow(fake.core, &owner, folderPath());
    QTest::mouseClick(about->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    flush();
    EXPECT_TRUE(about.isNull());
}

TEST_F(AboutTest, WithoutThemeTheSongGoesOn)
{
    // With no theme file in the folder, showing the window issues no engine call, so the playing
    // song goes on.
    fake.engine.state = PlayState::Playing;
    showAboutWindow(fake.core, &owner, folderPath());
    EXPECT_TRUE(fake.engine.calls.empty());
    EXPECT_FALSE(fake.transport.themeSoundPlaying());
}

TEST_F(AboutTest, OpenWindowIsShownAgainWithoutTheTheme)
{
    // Any file by that name is taken as the theme; its content is never played for real here.
    folder.write("Tamboro.mp3", "ID3");
    const std::vector<std::string> once{"File:" + folderPath() + "/Tamboro.mp3"};

    QPointer<AboutWindow> first = showAboutWindow(fake.core, &owner, folderPath());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(fake.transport.themeSoundPlaying());
    EXPECT_EQ(fake.engine.calls, once);

    // A second show while the first window is open returns that same window and adds no engine
    // call.
    EXPECT_EQ(showAboutWindow(fake.core, &owner, folderPath()), first.data());
    EXPECT_EQ(fake.engine.calls, once);

    first->close();
    flush();
    EXPECT_TRUE(first.isNull());
    // After the close and the deferred delete, a new window is built, which loads and plays the
    // theme again.
    QPointer<AboutWindow> second = showAboutWindow(fake.core, &owner, folderPath());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(fake.engine.calls.size(), 2u) << "a new window loads and plays again";
}

} // namespace
