#include "UrlCatcher.h"
#include "support/Fakes.h"
#include "support/TempDir.h"
#include "dialogs/AboutWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct AboutTest : testing::Test {
    FakeCore fake;
    TempDir folder;
    QWidget owner;
    std::string folderPath() const { return folder.path().string(); }

    static QLabel* labelNamed(QWidget* w, const char* name)
    {
        QLabel* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label;
    }
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(AboutTest, ShowsNameVersionOwnerAndLinks)
{
    AboutWindow about(fake.core, &owner, folderPath());
    EXPECT_EQ(about.windowTitle(), "About Tamboro");
    EXPECT_EQ(labelNamed(&about, "Label(0)")->text(), "Tamboro");
    EXPECT_EQ(labelNamed(&about, "Label(1)")->text(), "Version 2.0");
    EXPECT_EQ(labelNamed(&about, "Label(2)")->text(), QString::fromUtf8("\u00A9 2026 Quorvane"));
    EXPECT_EQ(labelNamed(&about, "websiteLink")->text(), "https://tamboro.quorvane.example");
    EXPECT_EQ(labelNamed(&about, "emailLink")->text(), "support@quorvane.example");
    const QString smallPrint = labelNamed(&about, "Label(3)")->text();
    for (const char* named : {"Tamboro.qch", "README.md", "licence", "program folder"})
        EXPECT_TRUE(smallPrint.contains(QLatin1String(named))) << named;
    EXPECT_EQ(about.findChild<QPushButton*>("okButton")->text(), "&Ok");

    const QFont title = labelNamed(&about, "Label(0)")->font();
    EXPECT_TRUE(title.bold());
    EXPECT_DOUBLE_EQ(title.pointSizeF(), 15.75);
    EXPECT_TRUE(labelNamed(&about, "Label(1)")->font().bold());
    EXPECT_DOUBLE_EQ(labelNamed(&about, "Label(3)")->font().pointSizeF(), 6.75);
    for (const char* link : {"websiteLink", "emailLink"}) {
        QLabel* label = labelNamed(&about, link);
        EXPECT_TRUE(label->font().underline()) << link;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << link;
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor) << link;
    }

    EXPECT_EQ(about.size(), QSize(349, 185)); // 5235 x 2775 twips at 96 DPI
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
    fake.engine.state = PlayState::Playing;
    showAboutWindow(fake.core, &owner, folderPath());
    EXPECT_TRUE(fake.engine.calls.empty());
    EXPECT_FALSE(fake.playlist.themeSoundPlaying);
}

TEST_F(AboutTest, OpenWindowIsShownAgainWithoutTheTheme)
{
    folder.write("Tamboro.mp3", "ID3");
    const std::vector<std::string> once{"File:" + folderPath() + "/Tamboro.mp3"};

    QPointer<AboutWindow> first = showAboutWindow(fake.core, &owner, folderPath());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(fake.playlist.themeSoundPlaying);
    EXPECT_EQ(fake.engine.calls, once);

    EXPECT_EQ(showAboutWindow(fake.core, &owner, folderPath()), first.data());
    EXPECT_EQ(fake.engine.calls, once);

    first->close();
    flush();
    EXPECT_TRUE(first.isNull());
    QPointer<AboutWindow> second = showAboutWindow(fake.core, &owner, folderPath());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(fake.engine.calls.size(), 2u) << "a new window loads and plays again";
}

} // namespace
