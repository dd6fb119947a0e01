/*
 * Tests the path helpers. They split off the file name, tell playlist and playable files by
 * extension in any case, and turn raw name bytes into displayable UTF-8. They also join a folder
 * and a name, and tell a regular file from a folder or a missing path.
 */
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

TEST(IsPlaylistFileName, EndsInAPlaylistExtensionInAnyCase)
{
    // The extension must end the name exactly, so "a.m3u88" and a trailing blank fail, while a
    // bare ".txt" counts. Only http and https, in any case, mark a stream; an ftp URL is still
    // judged by its ending.
    const std::pair<const char*, bool> cases[] = {
        {"/m/list.m3u", true},
        {"/m/LIST.M3U", true},
        {"/m/a.Txt", true},
        {".txt", true},
        {"/m/a.m3u8", true},
        {"/m/A.M3u8", true},
        {".m3u8", true},
        {"/m/a.mp3", false},
        {"/m/a.m3u88", false},
        {"/m/a.m3u8 ", false},
        {"/m/m3u8", false},
        {"txt", false},
        {"", false},
        {"/m/m3u", false},
        {"/m/a.m3", false},
        {"/m/radio.pls", true},
        {"/m/R.PLS", true},
        {"/m/a.pls.mp3", false},
        // A stream is no playlist file, whatever its name ends in.
        {"http://radio.example/list.m3u", false},
        {"HTTPS://radio.example/a.pls", false},
        {"ftp://radio.example/list.m3u", true},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(isPlaylistFileName(path), expected) << path;
}

TEST(PlayableFiles, KnownByTheirExtensionInAnyCase)
{
    for (const char* name :
         {"/m/a.wav", "/m/b.MID", "/m/c.midi", "/m/d.Mp3", "/m/e.mp2", "/m/f.mpg", "/m/g.mpeg",
          "/m/h.avi", "/m/i.wma", "/m/j.OGG", "/m/k.oga", "/m/l.opus", "/m/m.Flac", "/m/n.m4a",
          "/m/o.aac", "/m/p.mp4", "/m/q.webm", "/m/r.MKV"})
        EXPECT_TRUE(isPlayableFileName(name)) << name;
    // Only the very end of the path is matched. A ".mp3" folder, ".wav.bak" and ".flac.part" are
    // not playable.
    for (const char* name :
         {"/m/list.m3u", "/m/notes.txt", "/m/mp3", "/m.mp3/readme", "", "/m/", "/m/a.mp33",
          "/m/a.mp3 ", "/m/.wav.bak", "/m/cover.jpg", "/m/a.flac.part"})
        EXPECT_FALSE(isPlayableFileName(name)) << name;
}

TEST(DisplayName, ValidUtf8AsItIsElseLatin1)
{
    // A name is kept only when all of it is valid UTF-8. Otherwise each byte becomes one Latin-1
    // character: 0xE9 turns into C3 A9, and in the mixed case the valid C3 A9 also becomes C3 83
    // C2 A9.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"/music/a song.mp3", "/music/a song.mp3"},
        {"/music/\xC3\xA9t\xC3\xA9.mp3", "/music/\xC3\xA9t\xC3\xA9.mp3"}, // UTF-8 "été"
        {"/music/\xE9t\xE9.mp3", "/music/\xC3\xA9t\xC3\xA9.mp3"},         // Latin-1 "été"
        {"\xFF\xFE", "\xC3\xBF\xC3\xBE"},
        // One bad byte makes the whole name Latin-1: no mix of two readings.
        {"\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
        // A UTF-8 sequence cut short is no UTF-8.
        {"a\xC3", "a\xC3\x83"},
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(displayName(bytes), shown) << bytes;
}

TEST(BuildPath, PutsOneSlashBetween)
{
    // The root folder gets no second slash.
    EXPECT_EQ(buildPath("/", "x.qch"), "/x.qch");
    EXPECT_EQ(buildPath("/opt/tamboro", "x.qch"), "/opt/tamboro/x.qch");
}

// A symlink to a regular file counts, so links are followed. A folder, a missing path and an empty
// path do not count.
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
