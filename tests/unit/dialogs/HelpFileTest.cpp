#include "support/Fakes.h"
#include "support/TempDir.h"
#include "dialogs/HelpFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct PathCase {
    const char* given;
    const char* expected;
};

TEST(HelpFileTest, HelpFileLiesInTheProgramFolder)
{
    const PathCase cases[] = {
        {"/opt/tamboro", "/opt/tamboro/Tamboro.qch"},
        {"/opt/tamboro/", "/opt/tamboro/Tamboro.qch"},
        {"/", "/Tamboro.qch"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpFilePath(c.given), c.expected) << c.given;
}

TEST(HelpFileTest, TopicsReadBackslashesAsSlashesFromTheRoot)
{
    const PathCase cases[] = {
        {"/index.html", "/index.html"},
        {"\\using\\windows\\hotkeys window.html", "/using/windows/hotkeys window.html"},
        {"\\using\\windows\\volume balance window.html",
         "/using/windows/volume balance window.html"},
        {"using/windows/a.html", "/using/windows/a.html"},
        {"", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpTopicPath(c.given), c.expected) << c.given;
}

// Records what it was asked to show, and answers as told.
struct RecordingViewer : HelpViewer {
    std::vector<std::pair<std::string, std::string>> shown;
    bool readable = true;
    bool fail = false;
    bool DisplayTopic(const std::string& file, const std::string& topic) override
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
    std::string Folder() const { return folder.path().string(); }
};

TEST_F(ShowHelpTest, PresentFileOpensTheTopicSilently)
{
    folder.Write("Tamboro.qch", "help");
    ShowHelpTopic(fake.core, viewer, Folder(), "\\using\\windows\\hotkeys window.html");
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].first, Folder() + "/Tamboro.qch");
    EXPECT_EQ(viewer.shown[0].second, "/using/windows/hotkeys window.html");
    EXPECT_TRUE(fake.notifier.messages.empty());
}

TEST_F(ShowHelpTest, MissingFileIsToldAndNothingOpens)
{
    folder.Write("Tamboro.chm", "the old kind");
    ShowHelpTopic(fake.core, viewer, Folder(), "/index.html");
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{"The Tamboro help file (Tamboro.qch), could not be located."});
}

TEST_F(ShowHelpTest, FolderNamedLikeTheFileCountsAsMissing)
{
    std::filesystem::create_directories(folder / "Tamboro.qch");
    ShowHelpTopic(fake.core, viewer, Folder(), "/index.html");
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(fake.notifier.messages, std::vector<std::string>{kHelpFileMissingMessage});
}

TEST_F(ShowHelpTest, UnreadableFileIsTold)
{
    folder.Write("Tamboro.qch", "not help");
    viewer.readable = false;
    ShowHelpTopic(fake.core, viewer, Folder(), "/index.html");
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{
                  "The Tamboro help file (Tamboro.qch) could not be read. It may be damaged."});
}

TEST_F(ShowHelpTest, FailureGoesToTheUnexpectedErrorWindow)
{
    folder.Write("Tamboro.qch", "help");
    viewer.fail = true;
    ShowHelpTopic(fake.core, viewer, Folder(), "/index.html");
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].Description, "viewer broke");
    EXPECT_TRUE(fake.notifier.messages.empty());
}

} // namespace
