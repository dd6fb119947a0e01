#include "core/FilePaths.h"
#include "playlist/PlaylistEditing.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameOf, TakesThePartAfterTheLastSlash)
{
    EXPECT_EQ(fileNameOf("/music/a.mp3"), "a.mp3");
    EXPECT_EQ(fileNameOf("a.mp3"), "a.mp3");
    EXPECT_EQ(fileNameOf("/music/"), "");
    EXPECT_EQ(fileNameOf(""), "");
}

TEST(BuildPath, PutsOneSlashBetween)
{
    EXPECT_EQ(buildPath("/", "x.qch"), "/x.qch");
    EXPECT_EQ(buildPath("/opt/tamboro", "x.qch"), "/opt/tamboro/x.qch");
}

TEST(FileExists, TrueForRegularFilesOnly)
{
    TempDir dir;
    const auto file = dir.write("a.mp3", "x");
    EXPECT_TRUE(fileExists(file.string()));
    EXPECT_FALSE(fileExists(dir.path().string()));
    EXPECT_FALSE(fileExists((dir / "missing.mp3").string()));
    EXPECT_FALSE(fileExists(""));
    std::filesystem::create_symlink(file, dir / "link.mp3");
    EXPECT_TRUE(fileExists((dir / "link.mp3").string()));
}

TEST(EntryFileName, GivesTheEntrysFileNameOrNothing)
{
    PlaylistState state;
    state.playlist = {"", "/music/a.mp3", "b.wav"};
    EXPECT_EQ(entryFileName(state, 1), "a.mp3");
    EXPECT_EQ(entryFileName(state, 2), "b.wav");
    EXPECT_EQ(entryFileName(state, 0), "");
    EXPECT_EQ(entryFileName(state, 3), "");
    EXPECT_EQ(entryFileName(state, -1), "");
}

} // namespace
