#include "app/SessionKeeper.h"
#include "app/SessionFiles.h"

#include "playlist/PlaylistLines.h"
#include "support/FakeUiQueue.h"
#include "support/Fakes.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"

#include <glib.h>

#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using namespace std::chrono_literals;

TEST(SessionFilesTest, WritesBothFilesWholeInAPrivateFolder)
{
    TempDir home;
    const std::string folder = (home / "state/tamboro").string(); // not there yet
    SessionFiles files(folder);
    EXPECT_EQ(files.read(SessionFile::Playlist).status, ReadStatus::Missing);
    ASSERT_EQ(files.write("/m/a.mp3\r\n", "Entry=1\n"), "");
    EXPECT_EQ(files.path(SessionFile::Playlist), folder + "/session.m3u");
    EXPECT_EQ(TempDir::read(folder + "/session.m3u"), "/m/a.mp3\r\n");
    EXPECT_EQ(TempDir::read(folder + "/session.marks"), "Entry=1\n");
    struct stat st {
    };
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A second write replaces both.
    ASSERT_EQ(files.write("", "Entry=0\n"), "");
    const FileBytes playlist = files.read(SessionFile::Playlist);
    EXPECT_EQ(playlist.status, ReadStatus::Ok);
    EXPECT_EQ(playlist.bytes, "");
    EXPECT_EQ(files.read(SessionFile::Marks).bytes, "Entry=0\n");
}

TEST(SessionFilesTest, AFileThatCannotBeUsedIsSetAside)
{
    TempDir state;
    SessionFiles files(state.path().string());
    state.write("session.marks", std::string("\0\1\2", 3));
    EXPECT_EQ(files.read(SessionFile::Marks).status, ReadStatus::NotText);
    const std::string aside = files.setAside(SessionFile::Marks);
    EXPECT_NE(aside.find("/session.marks.damaged-"), std::string::npos) << aside;
    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(files.read(SessionFile::Marks).status, ReadStatus::Missing);
    // Nothing there to move: the empty text.
    EXPECT_EQ(files.setAside(SessionFile::Playlist), "");
}

// Neither file is ever written through to a FIFO or a device in its place, whichever of the
// two it is (the marks are written even when the playlist is missing).
TEST(SessionFilesTest, ANodeInPlaceOfAFileIsNeverWrittenThrough)
{
    for (const char* name : {"session.m3u", "session.marks"}) {
        for (const SpecialNode& node : specialNodes()) {
            SCOPED_TRACE(std::string(name) + ", " + node.what);
            TempDir state;
            const std::filesystem::path at = state / name;
            std::filesystem::path device = at;
            device += ".device";
            if (!node.make(at))
                continue; // a device node needs root
            const NodeStamp before = NodeStamp::of(at), deviceBefore = NodeStamp::of(device);
            SessionFiles files(state.path().string());
            const FileBytes read = files.read(
                std::string(name) == "session.m3u" ? SessionFile::Playlist : SessionFile::Marks);
            EXPECT_NE(read.status, ReadStatus::Ok);
            const std::string reason = files.write("/m/a.mp3\r\n", "Entry=1\n");
            EXPECT_NE(reason, "");
            if (*node.kind) {
                EXPECT_EQ(read.kind, node.kind);
            }
            EXPECT_EQ(NodeStamp::of(at), before);
            EXPECT_EQ(NodeStamp::of(device), deviceBefore);
        }
    }
}

TEST(SessionFilesTest, AFolderThatCannotBeMadeGivesTheReason)
{
    TempDir home;
    home.write("state", "a file where the folder should be");
    SessionFiles files((home / "state/tamboro").string());
    // Known at start, before any write fails.
    EXPECT_EQ(files.writeObstacle(), (home / "state").string() + " is a file, not a folder");
    EXPECT_NE(files.write("x\r\n", "Entry=1\n"), "");
    EXPECT_EQ(SessionFiles((home / "fresh/state/tamboro").string()).writeObstacle(), "");

    // No folder at all keeps nothing, quietly.
    SessionFiles none("");
    EXPECT_EQ(none.writeObstacle(), "");
    EXPECT_EQ(none.write("x\r\n", "Entry=1\n"), "");
    EXPECT_EQ(none.read(SessionFile::Playlist).status, ReadStatus::Missing);
}

TEST(SessionFilesTest, TheFolderFollowsXdgStateHome)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/xdg/state");
    EXPECT_EQ(defaultSessionFolder(), "/xdg/state/tamboro");
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(defaultSessionFolder(), std::string(g_get_home_dir()) + "/.local/state/tamboro");
    if (saved.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", saved);
}

// Writes a kept session of one entry, the current one; gives why it could not be written.
std::string keepOneEntry(const TempDir& state, const std::string& entry)
{
    return SessionFiles(state.path().string())
        .write(entry + "\r\n", "Entry=1\nPosition=0\nPath=" + entry + "\n");
}

// Brings the kept session back through the keeper's worker, as at start.
void restoreInto(FakeCore& core, const TempDir& state)
{
    FakeUiQueue ui;
    SessionKeeper keeper(core.core, ui, state.path().string());
    keeper.restore();
    EXPECT_TRUE(keeper.restoring());
    ASSERT_TRUE(ui.runUntil([&] { return !keeper.restoring(); }));
}

TEST(SessionKeeperTest, KeepsTheSessionWhilePlayingAndBringsItBack)
{
    TempDir state;
    TempDir media;
    const std::vector<std::string> paths{media.write("a.mp3", "x").string(),
                                         media.write("b.mp3", "x").string()};
    FakeCore fake;
    fake.setEntries(paths);
    fake.playlist.setCurrentIndex(2);
    fake.engine.position = 75;
    FakeUiQueue ui;
    SessionKeeper keeper(fake.core, ui, state.path().string(), 10ms);
    fake.status.set(PlayState::Playing);
    const std::string marks = (state / "session.marks").string();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(marks); }, 5000));

    FakeCore next;
    restoreInto(next, state);
    EXPECT_EQ(next.playlist.entries(), paths);
    EXPECT_EQ(next.playlist.currentIndex(), 2);
    EXPECT_EQ(next.transport.resumePosition(), 75.0);
}

// A change of the playlist or its current entry is written soon, playing or not; a burst of
// changes is written once.
TEST(SessionKeeperTest, WritesSoonAfterAChange)
{
    TempDir state;
    TempDir media;
    const std::string a = media.write("a.mp3", "x").string();
    const std::string b = media.write("b.mp3", "x").string();
    FakeCore fake;
    FakeUiQueue ui;
    SessionKeeper keeper(fake.core, ui, state.path().string(), std::chrono::hours(1), 20ms);
    const auto kept = [&] { return TempDir::read(state / "session.m3u"); };
    fake.setEntries({a});
    fake.playlist.append(b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept() == a + "\r\n" + b + "\r\n"; }, 5000));
    fake.playlist.setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto marks = parseSessionMarks(TempDir::read(state / "session.marks"));
            return marks && marks->entry == 2;
        },
        5000));
}

// A big session goes to the worker and reaches the files all the same; the exit's write comes
// last.
TEST(SessionKeeperTest, ABigSessionIsWrittenOnAWorker)
{
    TempDir state;
    TempDir media;
    const std::string a = media.write("a.mp3", "x").string();
    const std::string b = media.write("b.mp3", "x").string();
    FakeCore fake;
    FakeUiQueue ui;
    SessionKeeper keeper(fake.core, ui, state.path().string(), std::chrono::hours(1), 20ms, 2);
    const auto kept = [&] { return TempDir::read(state / "session.m3u"); };
    fake.setEntries({a, b});
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept() == a + "\r\n" + b + "\r\n"; }, 5000));
    fake.playlist.append(a);
    keeper.save();
    keeper.saveNow();
    EXPECT_EQ(kept(), a + "\r\n" + b + "\r\n" + a + "\r\n");
}

// The big session written is the playlist as it was when the save was asked for, though the
// user changes it while the worker formats.
TEST(SessionKeeperTest, ABigSessionIsWrittenAsItWasWhenSaved)
{
    TempDir state;
    FakeCore fake;
    FakeUiQueue ui;
    SessionKeeper keeper(fake.core, ui, state.path().string(), std::chrono::hours(1),
                         std::chrono::hours(1), 2);
    fake.setEntries({"/m/a.mp3", "/m/b.mp3"});
    keeper.save();
    fake.playlist.remove(1);
    fake.playlist.append("/m/c.mp3");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return TempDir::read(state / "session.m3u") == "/m/a.mp3\r\n/m/b.mp3\r\n"; }, 5000));
    EXPECT_EQ(fake.playlist.entries(), (std::vector<std::string>{"/m/b.mp3", "/m/c.mp3"}));
}

// A playlist that loads in parts is written once it is whole, as soon as its load ends, and
// not before, however long the load takes.
TEST(SessionKeeperTest, ALoadingPlaylistIsWrittenWhenItsLoadEnds)
{
    TempDir media;
    std::string list;
    std::vector<std::string> paths;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        paths.push_back(media.write(name, "x").string());
        list += paths.back() + "\n";
    }
    const std::string playlist = media.write("list.m3u", list).string();
    for (const auto delay : {std::chrono::milliseconds(20), std::chrono::milliseconds(1h)}) {
        SCOPED_TRACE(delay.count());
        TempDir state;
        FakeCore fake(1);
        SessionKeeper keeper(fake.core, fake.ui, state.path().string(), std::chrono::hours(1),
                             delay);
        fake.loader.load(fake.core, playlist, {});
        ASSERT_TRUE(fake.ui.runUntil([&] { return fake.playlist.count() >= 1; }));
        QTest::qWait(100); // five times the short delay
        EXPECT_FALSE(std::filesystem::exists(state / "session.m3u"));
        ASSERT_TRUE(fake.finishLoading());
        ASSERT_EQ(fake.playlist.entries(), paths);
        EXPECT_EQ(TempDir::read(state / "session.m3u"), formatPlaylist(paths));
    }
}

// While the kept session is on its way, nothing overwrites it, and a playlist the user got
// meanwhile wins over it; what waited for the restore runs once it is over.
TEST(SessionKeeperTest, APlaylistThatCameFirstWinsAndNothingIsSavedMeanwhile)
{
    TempDir state;
    TempDir media;
    const std::string kept = media.write("kept.mp3", "x").string();
    const std::string mine = media.write("mine.mp3", "x").string();
    ASSERT_EQ(keepOneEntry(state, kept), "");
    const std::string before = TempDir::read(state / "session.m3u");

    FakeCore fake;
    FakeUiQueue ui;
    SessionKeeper keeper(fake.core, ui, state.path().string());
    keeper.restore();
    std::vector<std::string> ran;
    keeper.afterRestore([&] { ran.push_back("after"); });
    keeper.save(); // an exit during the restore
    EXPECT_EQ(TempDir::read(state / "session.m3u"), before);
    fake.setEntries({mine});
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(ui.runUntil([&] { return !keeper.restoring(); }));
    EXPECT_EQ(fake.playlist.entries(), std::vector<std::string>{mine});
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
    keeper.afterRestore([&] { ran.push_back("now"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"after", "now"}));
}

// A playlist opened at start loads while the kept session is read; when it yields nothing, the
// kept playlist still comes back.
TEST(SessionKeeperTest, APlaylistThatYieldsNothingLeavesTheKeptOneToComeBack)
{
    TempDir state;
    TempDir media;
    const std::string kept = media.write("kept.mp3", "x").string();
    ASSERT_EQ(keepOneEntry(state, kept), "");
    const std::string gone = media.write("gone.m3u", (media / "nothing.mp3").string()).string();

    FakeCore fake;
    SessionKeeper keeper(fake.core, fake.ui, state.path().string());
    fake.loader.load(fake.core, gone, {});
    ASSERT_TRUE(fake.finishLoading()); // the load's end comes first
    keeper.restore();
    ASSERT_TRUE(fake.ui.runUntil([&] { return !keeper.restoring(); }));
    EXPECT_EQ(fake.playlist.entries(), std::vector<std::string>{kept});
    EXPECT_EQ(fake.notifier.messages.size(), 1u);
}

// What was just brought back is not written back: the files stay as they were (watched for
// ten times the delay of a write after a change).
TEST(SessionKeeperTest, ARestoreWritesNothing)
{
    TempDir state;
    TempDir media;
    const std::string kept = media.write("kept.mp3", "x").string();
    ASSERT_EQ(keepOneEntry(state, kept), "");
    struct stat before {
    };
    ASSERT_EQ(::stat((state / "session.m3u").c_str(), &before), 0);

    FakeCore fake;
    FakeUiQueue ui;
    SessionKeeper keeper(fake.core, ui, state.path().string(), std::chrono::hours(1), 20ms);
    keeper.restore();
    ASSERT_TRUE(ui.runUntil([&] { return !keeper.restoring(); }));
    ASSERT_EQ(fake.playlist.entries(), std::vector<std::string>{kept});
    QTest::qWait(200);
    struct stat after {
    };
    ASSERT_EQ(::stat((state / "session.m3u").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    fake.playlist.append(kept); // a change after it is written as ever
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return TempDir::read(state / "session.m3u") == kept + "\r\n" + kept + "\r\n"; },
        5000));
}

// A keeper that goes while its worker reads leaves the worker nothing to reach.
TEST(SessionKeeperTest, EndsWhileTheRestoreIsUnderWay)
{
    TempDir state;
    ASSERT_EQ(SessionFiles(state.path().string()).write("/m/a.mp3\r\n", "Entry=1\n"), "");
    FakeCore fake;
    FakeUiQueue ui;
    {
        SessionKeeper keeper(fake.core, ui, state.path().string());
        keeper.restore();
        ASSERT_TRUE(ui.waitUntilWaiting(1));
    }
    EXPECT_EQ(ui.runPending(), 1u);
    EXPECT_EQ(fake.playlist.count(), 0);
}

} // namespace
