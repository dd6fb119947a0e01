/*
 * Tests for opening help topics. Each test gets a fake core, an empty temporary folder and an
 * owner widget, opens a topic through showHelpTopic, then inspects the one HelpWindow among the
 * owner's children. The checks cover the page shown, its qthelp path and titles, the node marked
 * in the contents tree, and how clicked links are followed. They also cover the message the fake
 * notifier gets when the help file is missing or damaged, or the help module cannot load. The last
 * test checks how openDocument turns text into a desktop address, caught by UrlCatcher.
 */
#include "dialogs/HelpLauncher.h"
#include "UrlCatcher.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/OwnedHelpViewer.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{

// The help file the build made from the project's help sources.
const std::string kBuiltFolder = TAMBORO_BUILD_DIR;

// Members are built in declaration order for each test, and the owner is the parent every help
// window should take.
struct HelpTest : testing::Test {
    FakeCore fake;
    TempDir folder;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();

    void SetUp() override
    {
        // An assertion in SetUp ends the test before its body, so no test runs against a build
        // without the help file.
        ASSERT_TRUE(std::filesystem::is_regular_file(kBuiltFolder + "/Tamboro.qch"))
            << "the build makes Tamboro.qch next to the executable";
    }
    HelpWindow* helpWindow() const
    {
        // findChildren searches the whole tree below the owner; two windows give nullptr just as
        // none do, so a window that is not reused fails the test.
        const auto found = owner->findChildren<HelpWindow*>();
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Call this only after a window is known to exist, since the result of helpWindow is used
    // without a check.
    QString page() const { return helpWindow()->browser()->toPlainText(); }
    // As the help module opens a topic: the module itself is found beside the program only.
    void show(QWidget* who, const std::string& topic, const std::string& where)
    {
        // A new viewer wraps the owner for each call, and `where` is the folder searched for
        // Tamboro.qch.
        OwnedHelpViewer viewer(who);
        showHelpTopic(fake.core, viewer, where, topic);
    }
};

struct TopicCase {
    const char* topic;
    const char* path;
    const char* title;
    const char* text;
    const char* node; // the node of the contents marked for the topic
};

TEST_F(HelpTest, TopicsOpenInAWindowOfTheOwner)
{
    const TopicCase cases[] = {
        {"/index.html", "/tamboro/index.html", "Welcome", "Getting started", "Tamboro Help"},
        // "Windows" heads the windows' pages and names the first of them too: the topic's
        // own node is the one marked.
        {"\\using\\windows\\hotkeys window.html", "/tamboro/using/windows/hotkeys window.html",
         "The Hotkeys window", "Use hotkeys?", "The Hotkeys window"},
        {"\\using\\windows\\volume balance window.html",
         "/tamboro/using/windows/volume balance window.html", "The Volume and Balance window",
         "balance", "The Volume and Balance window"},
        {"/hotkeys.html", "/tamboro/hotkeys.html", "Hotkeys", "Alt", "Hotkeys"},
    };
    for (const auto& c : cases) {
        show(owner.get(), c.topic, kBuiltFolder);
        ASSERT_NE(helpWindow(), nullptr) << c.topic << ": one help window, reused";
        EXPECT_TRUE(helpWindow()->isVisible());
        EXPECT_EQ(helpWindow()->parentWidget(), owner.get());
        EXPECT_TRUE(helpWindow()->isWindow());
        const QUrl source = helpWindow()->browser()->source();
        EXPECT_EQ(source.scheme(), "qthelp");
        EXPECT_EQ(source.path(), QString::fromLatin1(c.path));
        EXPECT_EQ(helpWindow()->browser()->documentTitle(), c.title);
        EXPECT_EQ(helpWindow()->windowTitle(), QStringLiteral("Tamboro Help - ") + c.title);
        EXPECT_TRUE(page().contains(QLatin1String(c.text))) << c.topic;
        // The contents are read in the background: wait until the mark is on a node.
        auto* contents = helpWindow()->findChild<QTreeView*>(QStringLiteral("Contents"));
        ASSERT_NE(contents, nullptr);
        // qWaitFor runs the event loop until the marked node's text matches or its default timeout
        // passes, and the message then reports what was marked instead.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return contents->currentIndex().data().toString() == QLatin1String(c.node);
        })) << c.topic
            << " marks " << contents->currentIndex().data().toString().toStdString();
    }
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_TRUE(fake.errors.errors.empty());

    // The QPointer turns null when the window is deleted, which lets the check run after the owner
    // is gone.
    QPointer<HelpWindow> window = helpWindow();
    owner.reset();
    EXPECT_TRUE(window.isNull()) << "the help window goes with its owner";
}

TEST_F(HelpTest, EverySourcePageIsInTheFileAndItsLinksLeadToPages)
{
    // Every .html file under the help sources becomes a topic: "/" followed by its path relative
    // to this folder.
    const std::filesystem::path sources = std::string(TAMBORO_SOURCE_DIR) + "/resources/help";
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    int pages = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        std::string topic = "/";
        topic += entry.path().lexically_relative(sources).string();
        show(owner.get(), topic, kBuiltFolder);
        ASSERT_NE(helpWindow(), nullptr) << topic;
        HelpBrowser* browser = helpWindow()->browser();
        EXPECT_FALSE(browser->documentTitle().isEmpty()) << topic;
        EXPECT_FALSE(page().contains(QLatin1String("Page not found"))) << topic;

        QFile file(QString::fromStdString(entry.path().string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << topic;
        const QString html = QString::fromUtf8(file.readAll());
        for (auto it = href.globalMatch(html); it.hasNext();) {
            // Resolving against the page's own qthelp source turns relative hrefs such as
            // "../x.html" into full help addresses.
            const QUrl link = browser->source().resolved(QUrl(it.next().captured(1)));
            if (link.scheme() != QLatin1String("qthelp"))
                continue; // web and mail addresses leave the help
            // loadResource fetches the target without navigating, so the browser stays on the page
            // whose links are being checked.
            const QString target =
                browser->loadResource(QTextDocument::HtmlResource, link).toString();
            EXPECT_FALSE(target.contains(QLatin1String("Page not found")))
                << topic << " links to the missing " << link.path().toStdString();
        }
    }
    // The count is exact, so adding or removing a source page means changing this number.
    EXPECT_EQ(pages, 9);
}

TEST_F(HelpTest, MissingHelpFileIsToldAndOpensNothing)
{
    // The temporary folder is empty, so no Tamboro.qch is found there.
    show(owner.get(), "/index.html", folder.path().string());
    EXPECT_EQ(
        fake.notifier.messages,
        std::vector<std::string>{"The Tamboro help file (Tamboro.qch), could not be located."});
    EXPECT_TRUE(owner->findChildren<HelpWindow*>().isEmpty());
}

TEST_F(HelpTest, DamagedHelpFileIsToldAndOpensNothing)
{
    // A file with the right name but the wrong content must be told apart from a missing one.
    folder.write("Tamboro.qch", "this is no help file");
    show(owner.get(), "/index.html", folder.path().string());
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{
                  "The Tamboro help file (Tamboro.qch) could not be read. It may be damaged."});
    EXPECT_TRUE(owner->findChildren<HelpWindow*>().isEmpty());
}

TEST_F(HelpTest, WithoutTheHelpModuleTheUserIsToldAndNothingOpens)
{
    // This test program has no help module beside it.
    showHelp(fake.core, owner.get(), "/index.html", kBuiltFolder);
    // The help module is looked for beside the program only, so this message comes even though the
    // help file exists.
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{
                  "Tamboro cannot show its help because a part of it, its help module, could "
                  "not be loaded. Reinstalling Tamboro should mend this."});
    EXPECT_TRUE(owner->findChildren<HelpWindow*>().isEmpty());
}

TEST_F(HelpTest, LinksLeadToPagesAndMailToTheMailProgram)
{
    show(owner.get(), "\\using\\windows\\hotkeys window.html", kBuiltFolder);
    HelpBrowser* browser = helpWindow()->browser();
    // Emitting anchorClicked acts as a click on a link, and the relative URL is resolved against
    // the current page.
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("../../hotkeys.html")));
    EXPECT_EQ(browser->source().path(), "/tamboro/hotkeys.html");
    EXPECT_TRUE(page().contains(QLatin1String("Alt+P")));

    UrlCatcher catcher;
    // A mailto link goes to the desktop; the later check shows the browser stayed on its page.
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("mailto:support@quorvane.example")));
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("mailto:support@quorvane.example")));
    EXPECT_EQ(browser->source().path(), "/tamboro/hotkeys.html");
}

// The contents mark the topic on the page, however it came there, and a single click on a
// topic in the contents opens it.
TEST_F(HelpTest, TheContentsFollowLinksAndOpenATopicOnOneClick)
{
    show(owner.get(), "/index.html", kBuiltFolder);
    HelpBrowser* browser = helpWindow()->browser();
    auto* contents = helpWindow()->findChild<QTreeView*>(QStringLiteral("Contents"));
    ASSERT_NE(contents, nullptr);
    const auto marked = [contents] { return contents->currentIndex().data().toString(); };
    const auto marks = [&](const char* node) {
        return QTest::qWaitFor([&] { return marked() == QLatin1String(node); });
    };
    ASSERT_TRUE(marks("Tamboro Help")) << marked().toStdString();

    // The encoded space is decoded, giving the path "/tamboro/playlist files.html".
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("playlist%20files.html")));
    EXPECT_EQ(browser->source().path(), "/tamboro/playlist files.html");
    EXPECT_TRUE(marks("Playlist files")) << marked().toStdString();
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("using/windows/hotkeys window.html")));
    EXPECT_TRUE(marks("The Hotkeys window")) << marked().toStdString();
    // Going back through the history moves the mark as well, not only a followed link.
    browser->backward();
    EXPECT_TRUE(marks("Playlist files")) << marked().toStdString();

    // The search runs through the whole tree from the first index and stops at one exact match.
    const QModelIndexList found = contents->model()->match(
        contents->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Troubleshooting"), 1,
        Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // Scrolling first puts the node's visualRect inside the viewport, where the click can reach
    // it.
    contents->scrollTo(found[0]);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualRect(found[0]).center());
    EXPECT_EQ(browser->source().path(), "/tamboro/troubleshooting.html");
    EXPECT_EQ(browser->documentTitle(), "Troubleshooting");
    EXPECT_TRUE(marks("Troubleshooting")) << marked().toStdString();
}

TEST_F(HelpTest, UnknownTopicShowsAPageSayingSo)
{
    // An unknown topic still opens a window, showing a not-found page rather than a notifier
    // message.
    show(owner.get(), "/no such page.html", kBuiltFolder);
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(page().contains(QLatin1String("Page not found")));
    EXPECT_TRUE(fake.notifier.messages.empty());
}

TEST_F(HelpTest, WithoutOwnerTheWindowStandsAlone)
{
    show(nullptr, "/index.html", kBuiltFolder);
    // With no owner the window is no one's child, so openFor(nullptr) is the way to reach it.
    QPointer<HelpWindow> window = HelpWindow::openFor(nullptr);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->parentWidget(), nullptr);
    window->close();
    // Deferred deletions run only when posted events are delivered, so the window's deletion after
    // close is seen only after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

struct DocumentCase {
    const char* text;
    QUrl url;
};

TEST(OpenDocumentTest, HandsAddressesAndFilesToTheDesktop)
{
    // A relative file name resolves against the current directory, and the space in an absolute
    // path is kept in the file URL.
    const DocumentCase cases[] = {
        {"https://tamboro.quorvane.example",
         QUrl(QStringLiteral("https://tamboro.quorvane.example"))},
        {"mailto:support@quorvane.example",
         QUrl(QStringLiteral("mailto:support@quorvane.example"))},
        {"/tmp/read me.txt", QUrl::fromLocalFile(QStringLiteral("/tmp/read me.txt"))},
        {"notes.txt",
         QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("notes.txt")))},
    };
    for (const auto& c : cases) {
        UrlCatcher catcher;
        openDocument(c.text);
        ASSERT_EQ(catcher.urls.size(), 1u) << c.text;
        EXPECT_EQ(catcher.urls[0], c.url) << c.text;
    }
    UrlCatcher catcher;
    // Empty text hands nothing to the desktop.
    openDocument("");
    EXPECT_TRUE(catcher.urls.empty());
}

} // namespace
