#include "core/FilePaths.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{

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

} // namespace
