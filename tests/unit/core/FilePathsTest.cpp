#include "core/FilePaths.h"
#include "playlist/PlaylistEditing.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameOf, TakesThePartAfterTheLastSlash)
{
    EXPECT_EQ(FileNameOf("/music/a.mp3"), "a.mp3");
    EXPECT_EQ(FileNameOf("a.mp3"), "a.mp3");
    EXPECT_EQ(FileNameOf("/music/"), "");
    EXPECT_EQ(FileNameOf(""), "");
}

TEST(BuildPath, PutsOneSlashBetween)
{
    EXPECT_EQ(BuildPath("/", "x.qch"), "/x.qch");
    EXPECT_EQ(BuildPath("/opt/tamboro", "x.qch"), "/opt/tamboro/x.qch");
}

TEST(FileExists, TrueForRegularFilesOnly)
{
    TempDir dir;
    const auto file = dir.Write("a.mp3", "x");
    EXPECT_TRUE(FileExists(file.string()));
    EXPECT_FALSE(FileExists(dir.path().string()));
    EXPECT_FALSE(FileExists((dir / "missing.mp3").string()));
    EXPECT_FALSE(FileExists(""));
    std::filesystem::create_symlink(file, dir / "link.mp3");
    EXPECT_TRUE(FileExists((dir / "link.mp3").string()));
}

TEST(EntryFileName, GivesTheEntrysFileNameOrNothing)
{
    PlaylistState state;
    state.Playlist = {"", "/music/a.mp3", "b.wav"};
    EXPECT_EQ(EntryFileName(state, 1), "a.mp3");
    EXPECT_EQ(EntryFileName(state, 2), "b.wav");
    EXPECT_EQ(EntryFileName(state, 0), "");
    EXPECT_EQ(EntryFileName(state, 3), "");
    EXPECT_EQ(EntryFileName(state, -1), "");
}

} // namespace
