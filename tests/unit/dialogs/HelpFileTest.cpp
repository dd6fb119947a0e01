/*
 * Checks how help is found and shown. helpFilePath puts the help file in the program folder, and
 * helpTopicPath turns a topic into a path from the root. showHelpTopic checks that the file is
 * there, hands both paths to a HelpViewer, and reports any problem either to the user or to the
 * error window. RecordingViewer notes each request and can be told to refuse the file or to throw.
 */
#include "dialogs/HelpFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

struct PathCase {
    const char* given;
    const char* expected;
};

TEST(HelpFileTest, HelpFileLiesInTheProgramFolder)
{
    // A trailing slash on the folder is not doubled, and the root folder gives a path directly
    // under it.
    const PathCase cases[] = {
        {"/opt/tamboro", "/opt/tamboro/Tamboro.qch"},
        {"/opt/tamboro/", "/opt/tamboro/Tamboro.qch"},
        {"/", "/Tamboro.qch"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpFilePath(c.given), c.expected) << c.given;
}

TEST(HelpFileTest, TopicsReadBackslashesAsSlashesFromTheRoot)
{
    // Each backslash becomes a slash and a leading slash is added when missing; an empty topic is
    // the root itself.
    const PathCase cases[] = {
        {"/index.html", "/index.html"},
        {"\\using\\windows\\hotkeys window.html", "/using/windows/hotkeys window.html"},
        {"\\using\\windows\\volume balance window.html",
         "/using/windows/volume balance window.html"},
        {"using/windows/a.html", "/using/windows/a.html"},
        {"", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpTopicPath(c.given), c.expected) << c.given;
}

// Records what it was asked to show, and answers as told.
struct RecordingViewer : HelpViewer {
    std::vector<std::pair<std::string, std::string>> shown;
    bool readable = true;
    bool fail = false;
    // The throw comes before the recording, so a failing call leaves shown empty.
    bool displayTopic(const std::string& file, const std::string& topic) override
    {
        if (fail)
            throw std::runtime_error("viewer broke");
        shown.emplace_back(file, topic);
        return readable;
    }
};

struct ShowHelpTest : testing::Test {
    FakeCore fake;
    TempDir folder;
    RecordingViewer viewer;
    std::string folderPath() const { return folder.path().string(); }
};

TEST_F(ShowHelpTest, PresentFileOpensTheTopicSilently)
{
    folder.write("Tamboro.qch", "help");
    showHelpTopic(fake.core, viewer, folderPath(), "\\using\\windows\\hotkeys window.html");
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].first, folderPath() + "/Tamboro.qch");
    EXPECT_EQ(viewer.shown[0].second, "/using/windows/hotkeys window.html");
    EXPECT_TRUE(fake.notifier.messages.empty());
}

TEST_F(ShowHelpTest, MissingFileIsToldAndNothingOpens)
{
    // A file with another extension does not count: only the exact file name is looked for.
    folder.write("Tamboro.chm", "the old kind");
    showHelpTopic(fake.core, viewer, folderPath(), "/index.html");
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(
        fake.notifier.messages,
        std::vector<std::string>{"The Tamboro help file (Tamboro.qch), could not be located."});
}

TEST_F(ShowHelpTest, FolderNamedLikeTheFileCountsAsMissing)
{
    std::filesystem::create_directories(folder / "Tamboro.qch");
    showHelpTopic(fake.core, viewer, folderPath(), "/index.html");
    EXPECT_TRUE(viewer.shown.empty());
    // The same text as in the test above, reached through its named constant.
    EXPECT_EQ(fake.notifier.messages, std::vector<std::string>{kHelpFileMissingMessage});
}

TEST_F(ShowHelpTest, UnreadableFileIsTold)
{
    folder.write("Tamboro.qch", "not help");
    // The file exists but the viewer says it cannot read it, which gets its own message.
    viewer.readable = false;
    showHelpTopic(fake.core, viewer, folderPath(), "/index.html");
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{
                  "The Tamboro help file (Tamboro.qch) could not be read. It may be damaged."});
}

TEST_F(ShowHelpTest, FailureGoesToTheUnexpectedErrorWindow)
{
    folder.write("Tamboro.qch", "help");
    viewer.fail = true;
    // The viewer's exception is caught: its text goes to the error window and the user gets no
    // other message.
    showHelpTopic(fake.core, viewer, folderPath(), "/index.html");
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].description, "viewer broke");
    EXPECT_TRUE(fake.notifier.messages.empty());
}

} // namespace
