/*
 * Checks dropFiles, which takes files dropped on the program. Media files are appended to the
 * playlist and the last one added plays, and stream addresses go in as written. A playlist file
 * replaces the whole playlist and ends the drop. Other files are passed over; problems go to the
 * notifier, or to the error window when something throws. Tests that drop a playlist file call
 * finishLoading and require it to succeed before checking anything.
 */
#include "editor/DroppedFiles.h"

#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

class DropFilesTest : public ::testing::Test
{
  protected:
    // Writes a small file under the given name in the test folder and returns its path; the
    // content does not matter.
    std::string media(const std::string& name) { return dir.write(name, "x").string(); }

    TempDir dir;
    FakeCore fake;
};

TEST_F(DropFilesTest, ThreeMediaFilesAreAppendedAndTheThirdPlays)
{
    const std::string old = media("old.mp3");
    fake.setEntries({old});
    const std::vector<std::string> dropped{media("a.mp3"), media("b.wav"), media("c.mid")};
    dropFiles(fake.core, dropped);
    EXPECT_EQ(fake.playlist.entries(),
              (std::vector<std::string>{old, dropped[0], dropped[1], dropped[2]}));
    // Positions count from 1: the old entry is 1, so the third dropped file is at 4.
    EXPECT_EQ(fake.playlist.currentIndex(), 4);
    EXPECT_EQ(fake.engine.fileName, dropped[2]);
    EXPECT_TRUE(fake.errors.errors.empty());
}

// A dropped web address of a stream is an entry as written; another scheme is no song.
TEST_F(DropFilesTest, AStreamIsAnEntryAsWritten)
{
    const std::string old = media("old.mp3");
    fake.setEntries({old});
    // Only the https address is kept; the ftp one is left out without an error.
    dropFiles(fake.core, {"ftp://radio.example/live", "https://radio.example/live?x=1"});
    EXPECT_EQ(fake.playlist.entries(),
              (std::vector<std::string>{old, "https://radio.example/live?x=1"}));
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(DropFilesTest, PlaylistFileReplacesThePlaylistAndEndsTheDrop)
{
    const std::string a = media("a.mp3");
    const std::string x = media("x.mp3");
    const std::string y = media("y.mp3");
    // An upper-case extension still marks a playlist file, which here lists two songs on CR LF
    // lines.
    const std::string list = dir.write("list.M3U", x + "\r\n" + y + "\r\n").string();
    // after.mp3 comes after the playlist file, so it is never added.
    dropFiles(fake.core, {a, list, media("after.mp3")});
    ASSERT_TRUE(fake.finishLoading());
    // The media file went in first, then the playlist file took the playlist's place.
    EXPECT_EQ(fake.playlist.entries(), (std::vector<std::string>{x, y}));
    EXPECT_EQ(fake.playlist.currentIndex(), 1);
    EXPECT_EQ(fake.engine.fileName, x);
    ASSERT_FALSE(fake.views.calls.empty());
    // The first announcement is the single media file inserted at position 1, before the playlist
    // file took over.
    EXPECT_EQ(fake.views.calls.front(), "Inserted:1-1"); // the media file, announced
}

TEST_F(DropFilesTest, AnM3u8FileIsAPlaylistFile)
{
    const std::string x = media("x.mp3");
    // The list starts with three extra bytes before its only path, yet the entry read is the plain
    // path.
    const std::string list = dir.write("list.m3u8", "\xEF\xBB\xBF" + x + "\n").string();
    dropFiles(fake.core, {list});
    ASSERT_TRUE(fake.finishLoading());
    EXPECT_EQ(fake.playlist.entries(), std::vector<std::string>{x});
    EXPECT_EQ(fake.engine.fileName, x);
}

// A playlist file that gives no entry keeps what the user had, files dropped before it
// included, and plays nothing.
TEST_F(DropFilesTest, APlaylistFileWithNoEntryKeepsThePlaylistAndPlaysNothing)
{
    const std::string old = media("old.mp3");
    const std::string a = media("a.mp3");
    const std::string empty = dir.write("empty.m3u", "").string();
    const std::string allMissing = dir.write("gone.txt", "/nowhere/x.mp3\n").string();
    // An empty list and a list whose only path does not exist both give no entry; a .txt file is
    // read as a playlist file too.
    for (const std::string& list : {empty, allMissing}) {
        FakeCore f;
        f.setEntries({old});
        f.playlist.setCurrentIndex(1);
        dropFiles(f.core, {a, list, media("after.mp3")});
        ASSERT_TRUE(f.finishLoading());
        EXPECT_EQ(f.playlist.entries(), (std::vector<std::string>{old, a})) << list;
        EXPECT_EQ(f.playlist.currentIndex(), 1) << list;
        EXPECT_TRUE(f.engine.calls.empty()) << list;
        EXPECT_EQ(f.notifier.messages.size(), 1u) << list;
        EXPECT_TRUE(f.errors.errors.empty()) << list;
    }
}

TEST_F(DropFilesTest, MissingLastFileIsToldAndTheListStillShowsTheNewEntries)
{
    const std::string missing = (dir / "gone.mp3").string();
    dropFiles(fake.core, {media("a.mp3"), missing});
    EXPECT_EQ(fake.playlist.count(), 2);
    // No entry is current, and exactly one message names the missing file.
    EXPECT_EQ(fake.playlist.currentIndex(), 0);
    ASSERT_EQ(fake.notifier.messages.size(), 1u);
    EXPECT_NE(fake.notifier.messages[0].find("gone.mp3"), std::string::npos);
    // Both entries were announced, though the last one cannot play.
    EXPECT_EQ(fake.views.calls, (std::vector<std::string>{"Inserted:1-1", "Inserted:2-2"}));
}

TEST_F(DropFilesTest, FailureGoesToTheErrorWindow)
{
    // Every insertion announcement throws, so the drop ends in the error window and nothing
    // reaches the engine.
    const auto failingView = fake.playlist.inserted.connect(
        [](int32_t, int32_t) { throw std::runtime_error("menu gone"); });
    dropFiles(fake.core, {media("a.mp3"), media("b.mp3")});
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].description, "menu gone");
    EXPECT_TRUE(fake.engine.calls.empty());
}

TEST_F(DropFilesTest, FilesThatAreNoSongsArePassedOver)
{
    const std::string old = media("old.mp3");
    fake.setEntries({old});
    // The extension matches regardless of case.
    const std::string song = media("b.Opus");
    // A picture, a document and a folder are skipped without any message while one song remains.
    dropFiles(fake.core, {media("cover.jpg"), song, media("notes.pdf"), dir.path().string()});
    EXPECT_EQ(fake.playlist.entries(), (std::vector<std::string>{old, song}));
    EXPECT_EQ(fake.engine.fileName, song);
    EXPECT_TRUE(fake.notifier.messages.empty());
}

TEST_F(DropFilesTest, ADropOfNoSongIsToldAndPlaysNothing)
{
    fake.setEntries({media("a.mp3")});
    // With no song among the files, one message (which includes cover.jpg) is shown and the
    // playlist keeps its single entry.
    dropFiles(fake.core, {media("cover.jpg"), media("notes.pdf")});
    EXPECT_EQ(fake.playlist.count(), 1);
    EXPECT_TRUE(fake.engine.calls.empty());
    ASSERT_EQ(fake.notifier.messages.size(), 1u);
    EXPECT_NE(fake.notifier.messages[0].find("cover.jpg"), std::string::npos);
}

TEST_F(DropFilesTest, NothingDroppedChangesNothing)
{
    fake.setEntries({media("a.mp3")});
    dropFiles(fake.core, {});
    EXPECT_EQ(fake.playlist.count(), 1);
    EXPECT_TRUE(fake.engine.calls.empty());
    EXPECT_TRUE(fake.views.calls.empty());
}

} // namespace
