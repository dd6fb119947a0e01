/*
 * Checks the session kept between runs. save writes the playlist and a marks file with the 1-based
 * current entry, its path and a play position. restore brings them back without playing anything.
 * FakeStore keeps both files in memory so any read status can be forced, and records set-aside
 * files, write calls and failures. The tests cover the marks format, the choice of state folder,
 * notices for missing, damaged or unusual files, and whether the saved position comes from the
 * engine, a pending resume point or nothing.
 */
#include "playlist/Session.h"

#include "PlaylistTestSupport.h"
#include "core/FilePaths.h"
#include "playlist/PlaylistLines.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// A store in memory: the files as bytes or as a read failure, and what was asked of it.
class FakeStore : public SessionStore
{
  public:
    // A file absent from the map reads as Missing; a file present here can carry any status,
    // failures included, with the given bytes.
    std::map<SessionFile, FileBytes> files;
    std::vector<std::string> setAsideNames; // "session.m3u", "session.marks"
    // When not empty, write returns this text in place of storing anything, yet the call is still
    // counted.
    std::string writeFailure;
    // Returned as it is by writeObstacle, so a test can make the folder unusable before any save
    // is tried.
    std::string obstacle;
    int writes = 0;

    std::string writeObstacle() const override { return obstacle; }
    FileBytes read(SessionFile file) override
    {
        auto it = files.find(file);
        return it == files.end() ? FileBytes{ReadStatus::Missing, {}} : it->second;
    }
    // Both files are replaced together, and an empty return means success.
    std::string write(std::string_view playlist, std::string_view marks) override
    {
        ++writes;
        if (!writeFailure.empty())
            return writeFailure;
        files[SessionFile::Playlist] = {ReadStatus::Ok, std::string(playlist)};
        files[SessionFile::Marks] = {ReadStatus::Ok, std::string(marks)};
        return {};
    }
    // The file is removed so that a later read sees Missing, and its name is recorded for the
    // tests to compare.
    std::string setAside(SessionFile file) override
    {
        setAsideNames.push_back(fileNameOf(path(file)));
        files.erase(file);
        return path(file) + ".damaged";
    }
    std::string path(SessionFile file) const override
    {
        return file == SessionFile::Playlist ? "/state/tamboro/session.m3u"
                                             : "/state/tamboro/session.marks";
    }

    // Writes both files through the same formatters the session uses, so restore tests start from
    // a well-formed save.
    void keep(const std::vector<std::string>& entries, const SessionMarks& marks)
    {
        files[SessionFile::Playlist] = {ReadStatus::Ok, formatPlaylist(entries)};
        files[SessionFile::Marks] = {ReadStatus::Ok, formatSessionMarks(marks)};
    }
};

// Members are built in declaration order, so session is constructed after fake and store, whose
// parts it takes.
class SessionTest : public testing::Test
{
  protected:
    MediaFolder media;
    FakeCore fake;
    FakeStore store;
    Session session{fake.core, store};
};

const char* const kMissingFiles = "One or more of the files of the last session could not be "
                                  "found. They stay in the playlist and are passed over until "
                                  "they are back.";

TEST(SessionMarksTest, ComeBackAsWritten)
{
    const SessionMarks cases[] = {
        {3, 42.25, "/music/a b.mp3"},
        {-1, 0, ""},
        {1, 3601.5, "/music/=odd=\xe9.wav"},
    };
    for (const SessionMarks& marks : cases) {
        // A round trip through the text must keep the entry, the fractional position and paths
        // with spaces, '=' and bytes above 127.
        const auto back = parseSessionMarks(formatSessionMarks(marks));
        ASSERT_TRUE(back) << marks.path;
        EXPECT_EQ(back->entry, marks.entry);
        EXPECT_DOUBLE_EQ(back->position, marks.position);
        EXPECT_EQ(back->path, marks.path);
    }
    // The lines come as Entry, Position, Path, each ended by '\n', and 7.5 is written with no
    // trailing zeros.
    EXPECT_EQ(formatSessionMarks({2, 7.5, "/m/x.mp3"}), "Entry=2\nPosition=7.5\nPath=/m/x.mp3\n");
}

TEST(SessionMarksTest, DamagedMarksAreRefused)
{
    // Entry and Position are both needed and must parse in full as numbers, and the position may
    // be neither negative nor nan; Path may be left out, as the accepted text shows.
    for (const char* bytes :
         {"", "Entry=2\n", "Position=3\n", "Entry=two\nPosition=3\n", "Entry=2\nPosition=-1\n",
          "Entry=2\nPosition=nan\n", "Entry=2\nPosition=3s\n", "Entry=\nPosition=3\n",
          "\x89PNG\r\n\x1a\n"})
        EXPECT_FALSE(parseSessionMarks(bytes)) << bytes;
    // Lines it does not know are passed over.
    EXPECT_TRUE(parseSessionMarks("# kept by Tamboro\nEntry=1\nPosition=0\nNew=1\n"));
}

TEST(SessionFolderTest, FollowsTheStateHomeWhenAbsolute)
{
    struct Case {
        const char* xdgStateHome;
        const char* home;
        const char* folder;
    };
    // XDG_STATE_HOME counts only when absolute; unset, empty or relative falls back to
    // HOME/.local/state, and without an absolute HOME the result is empty.
    const Case cases[] = {
        {"/xdg/state", "/home/u", "/xdg/state/tamboro"},
        {nullptr, "/home/u", "/home/u/.local/state/tamboro"},
        {"", "/home/u", "/home/u/.local/state/tamboro"},
        {"relative/state", "/home/u", "/home/u/.local/state/tamboro"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sessionFolderFor(c.xdgStateHome, c.home), c.folder)
            << (c.xdgStateHome ? c.xdgStateHome : "(unset)");
}

TEST_F(SessionTest, SavedSessionComesBackUnplayed)
{
    const auto paths = media.make(std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"});
    fake.setEntries(paths);
    // Index 2 counts from 1, so the current file is paths[1], as the later File call shows.
    fake.playlist.setCurrentIndex(2);
    fake.status.set(PlayState::Playing);
    fake.engine.position = 61.5;
    session.save();
    EXPECT_EQ(store.read(SessionFile::Playlist).bytes, formatPlaylist(paths));

    FakeCore next;
    // A fresh Core over the same store stands for the next start.
    Session(next.core, store).restore();
    EXPECT_EQ(next.playlist.entries(), paths);
    EXPECT_EQ(next.playlist.currentIndex(), 2);
    EXPECT_DOUBLE_EQ(next.transport.resumePosition(), 61.5);
    // Restoring opens nothing in the engine; the position waits in the transport until Play.
    EXPECT_TRUE(next.engine.calls.empty());
    EXPECT_TRUE(next.notifier.messages.empty());
    // The views heard of it, and offer Play.
    EXPECT_EQ(next.views.calls,
              (std::vector<std::string>{"Replaced", "Current:0>2", "Status:Stopped"}));
    // Play opens it where it was left.
    next.transport.play();
    // The resume point of 61.5 reaches the engine as Seek:61.
    EXPECT_EQ(next.engine.calls, (std::vector<std::string>{"File:" + paths[1], "Seek:61"}));
}

TEST_F(SessionTest, PositionSavedFollowsWhatTheEngineHolds)
{
    struct Case {
        const char* name;
        std::optional<PlayState> state;
        std::optional<double> resumeAt;
        bool themeSound;
        double saved;
    };
    // Playing and paused save the engine's position, and stopped saves 0. An entry restored but
    // not yet played keeps its resume point over the engine's 61.5. The theme sound playing in the
    // entry's place saves 0.
    const Case cases[] = {
        {"playing", PlayState::Playing, std::nullopt, false, 61.5},
        {"paused", PlayState::Paused, std::nullopt, false, 61.5},
        {"stopped", PlayState::Stopped, std::nullopt, false, 0},
        {"not played since it came back", std::nullopt, 12.0, false, 12.0},
        {"theme sound in its place", PlayState::Playing, std::nullopt, true, 0},
    };
    const auto paths = media.make(std::vector<std::string>{"a.mp3", "b.mp3"});
    for (const Case& c : cases) {
        FakeCore f;
        FakeStore s;
        f.setEntries(paths);
        f.playlist.setCurrentIndex(1);
        if (c.resumeAt)
            f.transport.restoreEntry(1, *c.resumeAt);
        if (c.themeSound)
            f.transport.playThemeSound(media.make("Tamboro.mp3"));
        if (c.state)
            f.status.set(*c.state);
        f.engine.position = 61.5;
        Session(f.core, s).save();
        const auto marks = parseSessionMarks(s.read(SessionFile::Marks).bytes);
        ASSERT_TRUE(marks) << c.name;
        EXPECT_EQ(marks->entry, 1) << c.name;
        // Entry 1 counts from 1, so the path saved with it is paths[0].
        EXPECT_EQ(marks->path, paths[0]) << c.name;
        EXPECT_DOUBLE_EQ(marks->position, c.saved) << c.name;
    }
}

TEST_F(SessionTest, MissingEntriesStayAndTheCurrentOneWaitsForPlay)
{
    const auto paths = media.make(std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"});
    // Two of the five entries are gone; marks entry 4 is kept[3], which is paths[1], so the marks
    // still match their entry.
    const std::vector<std::string> kept{"/gone/x.mp3", paths[0], "/gone/y.mp3", paths[1], paths[2]};
    store.keep(kept, {4, 20, paths[1]});
    session.restore();
    EXPECT_EQ(fake.playlist.entries(), kept);
    EXPECT_EQ(fake.playlist.currentIndex(), 4);
    // The two gone files give a single notice.
    EXPECT_EQ(fake.notifier.messages, std::vector<std::string>{kMissingFiles});
    // Kept for the next run too, until the user removes them.
    session.save();
    EXPECT_EQ(store.read(SessionFile::Playlist).bytes, formatPlaylist(kept));
}

// Streams are no files: never missing, kept as written with the names their playlist gave.
TEST_F(SessionTest, StreamsComeBackWithTheirNamesAndAreNeverMissing)
{
    const std::string a = media.make("a.mp3");
    const std::vector<std::string> entries{"http://radio.example/live", a, "HTTPS://b.example/"};
    fake.setEntries(entries);
    fake.streamNames.set("http://radio.example/live", "Radio A");
    fake.streamNames.setStationName("HTTPS://b.example/", "Sent by the station");
    fake.playlist.setCurrentIndex(3);
    session.save();
    // Only the name the playlist gave is written as an #EXTINF line; the file and the stream named
    // by its station get bare lines, each ended by CRLF.
    EXPECT_EQ(store.read(SessionFile::Playlist).bytes,
              "#EXTM3U\r\n#EXTINF:-1,Radio A\r\nhttp://radio.example/live\r\n" + a +
                  "\r\nHTTPS://b.example/\r\n");

    FakeCore next;
    Session(next.core, store).restore();
    EXPECT_EQ(next.playlist.entries(), entries);
    EXPECT_EQ(next.playlist.currentIndex(), 3);
    EXPECT_EQ(next.streamNames.name("http://radio.example/live"), "Radio A");
    // The station's name was not saved, so after restore the stream shows its host.
    EXPECT_EQ(next.streamNames.name("HTTPS://b.example/"), "b.example");
    EXPECT_TRUE(next.notifier.messages.empty());
}

// Whatever the marks say, the playlist waits for Play on an entry: the end of the start-up
// theme (a stop report) moves on to nothing.
TEST_F(SessionTest, NeverPlaysByItself)
{
    const auto paths = media.make(std::vector<std::string>{"a.mp3", "b.mp3"});
    // A current entry whose file vanished is still restored as 2. Marks whose path does not match
    // their entry, that lie past the playlist, say stopped, are damaged or are absent all leave
    // entry 1 current.
    const struct {
        const char* what;
        std::optional<SessionMarks> marks;
        std::string marksBytes;
        int32_t current;
    } cases[] = {
        {"its file vanished", SessionMarks{2, 20, "/gone/b.mp3"}, "", 2},
        {"written for an older playlist", SessionMarks{2, 20, paths[0]}, "", 1},
        {"beyond the playlist", SessionMarks{9, 20, paths[1]}, "", 1},
        {"stopped", SessionMarks{-1, 0, ""}, "", 1},
        {"damaged marks", std::nullopt, "Entry=x\n", 1},
        {"no marks", std::nullopt, "", 1},
    };
    for (const auto& c : cases) {
        FakeCore f;
        FakeStore s;
        std::vector<std::string> kept = paths;
        // rfind from position 0 is a starts-with test: in the vanished case the second entry
        // becomes the missing path the marks name.
        if (c.marks && c.marks->path.rfind("/gone", 0) == 0)
            kept[1] = c.marks->path;
        // Without marks, only the playlist file is stored.
        if (c.marks)
            s.keep(kept, *c.marks);
        else
            s.files[SessionFile::Playlist] = {ReadStatus::Ok, formatPlaylist(kept)};
        // The damaged case then adds marks bytes that parse to nothing.
        if (!c.marksBytes.empty())
            s.files[SessionFile::Marks] = {ReadStatus::Ok, c.marksBytes};
        Session(f.core, s).restore();
        EXPECT_EQ(f.playlist.currentIndex(), c.current) << c.what;
        EXPECT_EQ(f.status.state(), PlayState::Stopped) << c.what;
        const std::string theme = media.make("Tamboro.mp3");
        f.transport.playThemeSound(theme);
        // The theme starts and ends, and that stop report must not move on to the current entry,
        // so the theme is the only file opened.
        f.engine.announce(PlayState::Playing);
        f.engine.announce(PlayState::Stopped);
        EXPECT_EQ(f.engine.calls, std::vector<std::string>{"File:" + theme}) << c.what;
    }
}

TEST_F(SessionTest, NothingKeptYetChangesNothingAndSaysNothing)
{
    // An existing playlist with no kept session stays untouched, and the views hear nothing.
    fake.setEntries(media.make(std::vector<std::string>{"a.mp3"}));
    session.restore();
    EXPECT_EQ(fake.playlist.count(), 1);
    EXPECT_TRUE(fake.views.calls.empty());
    EXPECT_TRUE(fake.notifier.messages.empty());
}

TEST_F(SessionTest, UnreadablePlaylistIsSetAsideAndTheStartGoesOn)
{
    // TooLarge is told with the same reason as NotText.
    const std::pair<ReadStatus, const char*> cases[] = {
        {ReadStatus::NotText, "it is damaged"},
        {ReadStatus::OpenFailed, "a file of it could not be opened"},
        {ReadStatus::ReadFailed, "a file of it could not be read"},
        {ReadStatus::TooLarge, "it is damaged"},
    };
    for (const auto& [status, reason] : cases) {
        FakeCore f;
        FakeStore s;
        s.files[SessionFile::Playlist] = {status, {}};
        Session(f.core, s).restore();
        EXPECT_EQ(f.playlist.count(), 0);
        EXPECT_EQ(s.setAsideNames, std::vector<std::string>{"session.m3u"});
        EXPECT_EQ(f.notifier.messages,
                  std::vector<std::string>{std::string("The last session could not be brought "
                                                       "back because ") +
                                           reason + ". Tamboro starts with an empty playlist."});
        EXPECT_TRUE(f.errors.errors.empty());
    }
}

// A FIFO or device in place of a session file is no damaged file: it stays as it is.
TEST_F(SessionTest, NodeInPlaceOfASessionFileIsLeftWhereItIs)
{
    for (const SessionFile file : {SessionFile::Playlist, SessionFile::Marks}) {
        FakeCore f;
        FakeStore s;
        // The playlist reads as present but empty, so the Marks case still goes on to read the
        // marks file.
        s.files[SessionFile::Playlist] = {ReadStatus::Ok, "", {}};
        // The third field describes the node and is quoted in the notice.
        s.files[file] = {ReadStatus::NotAFile, {}, "a FIFO"};
        Session(f.core, s).restore();
        // Unlike damaged files, nodes are never set aside.
        EXPECT_TRUE(s.setAsideNames.empty());
        const std::string told =
            file == SessionFile::Playlist
                ? "The last session could not be brought back because a file of it is a FIFO, "
                  "not a regular file. Tamboro starts with an empty playlist."
                : "The place in the last session could not be brought back because a file of "
                  "it is a FIFO, not a regular file. Its playlist is back, from the first song.";
        // A bad playlist means an empty start; a bad marks file still brings the playlist back
        // from the first song.
        EXPECT_EQ(f.notifier.messages, std::vector<std::string>{told});
    }
}

TEST_F(SessionTest, DamagedMarksAreSetAsideAndThePlaylistStillComesBack)
{
    const auto paths = media.make(std::vector<std::string>{"a.mp3", "b.mp3"});
    store.files[SessionFile::Playlist] = {ReadStatus::Ok, formatPlaylist(paths)};
    store.files[SessionFile::Marks] = {ReadStatus::Ok, "Entry=x\n"};
    session.restore();
    EXPECT_EQ(fake.playlist.entries(), paths);
    EXPECT_EQ(fake.playlist.currentIndex(), 1);
    // Only the marks file is set aside; the playlist stays in place.
    EXPECT_EQ(store.setAsideNames, std::vector<std::string>{"session.marks"});
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{"The place in the last session could not be brought back "
                                       "because it is damaged. Its playlist is back, from the "
                                       "first song."});
}

TEST_F(SessionTest, AFailedSaveIsToldOnce)
{
    fake.setEntries(media.make(std::vector<std::string>{"a.mp3"}));
    store.writeFailure = "Permission denied";
    session.save();
    session.save();
    // Each save tries the write again, but only the first failure is told.
    EXPECT_EQ(store.writes, 2);
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{"Could not keep the playlist for the next start in "
                                       "/state/tamboro/session.m3u: Permission denied."});
}

// A folder the session cannot be kept in is told at start, not after minutes of play, and
// only once.
TEST_F(SessionTest, AnObstacleToSavingIsToldAtStartOnce)
{
    // No files exist, so restore has nothing to bring back, yet it still checks writeObstacle and
    // reports it with the session file's path.
    store.obstacle = store.writeFailure = "Permission denied";
    session.restore();
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{"Could not keep the playlist for the next start in "
                                       "/state/tamboro/session.m3u: Permission denied."});
    session.save();
    // The save that then fails adds no second notice.
    EXPECT_EQ(fake.notifier.messages.size(), 1u);
}

} // namespace
