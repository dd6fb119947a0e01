#include "desktop/BusCommands.h"

#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace
{

using Calls = std::vector<std::string>;

TEST(DesktopVolume, EngineLevelsBecomeLinearGain)
{
    const struct {
        int32_t level;
        double volume;
    } cases[] = {{0, 1.0}, {-2000, 0.1}, {-602, 0.50003}, {-4000, 0.01}, {kSilentLevel, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(desktopVolume(c.level), c.volume, 1e-5) << c.level;
}

TEST(DesktopVolume, DesktopVolumesBecomeLevelsWithinTheEngineRange)
{
    const struct {
        double volume;
        std::optional<int32_t> level;
    } cases[] = {
        {1.0, 0},
        {2.5, 0},
        {0.5, -602},
        {0.1, -2000},
        {0.0, kSilentLevel},
        {-3.0, kSilentLevel},
        {1e-9, kSilentLevel},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), kSilentLevel},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelForDesktopVolume(c.volume), c.level) << c.volume;
}

TEST(DesktopVolume, EveryLevelSurvivesTheWayThereAndBack)
{
    for (int32_t level = kSilentLevel; level <= 0; level += 7)
        EXPECT_EQ(levelForDesktopVolume(desktopVolume(level)), level);
}

TEST(PlaybackStatus, NamesFollowTheShownState)
{
    EXPECT_STREQ(playbackStatusName(std::nullopt), "Stopped");
    EXPECT_STREQ(playbackStatusName(PlayState::Stopped), "Stopped");
    EXPECT_STREQ(playbackStatusName(PlayState::Paused), "Paused");
    EXPECT_STREQ(playbackStatusName(PlayState::Playing), "Playing");
}

// Which procedure a call runs in each shown state, as the tray item's enabled state allows.
TEST(TransportCalls, ActWhereTheTrayItemWouldBeEnabled)
{
    using Command = void (*)(Core&);
    const struct {
        const char* name;
        Command command;
        std::optional<PlayState> state;
        Calls engine;
    } cases[] = {
        {"Play", busPlay, std::nullopt, {"File"}},
        {"Play", busPlay, PlayState::Stopped, {"File"}},
        {"Play", busPlay, PlayState::Paused, {"Play"}},
        {"Play", busPlay, PlayState::Playing, {}},
        {"Pause", busPause, std::nullopt, {}},
        {"Pause", busPause, PlayState::Stopped, {}},
        {"Pause", busPause, PlayState::Paused, {}},
        {"Pause", busPause, PlayState::Playing, {"Pause"}},
        {"PlayPause", busPlayPause, std::nullopt, {"File"}},
        {"PlayPause", busPlayPause, PlayState::Stopped, {"File"}},
        {"PlayPause", busPlayPause, PlayState::Paused, {"Play"}},
        {"PlayPause", busPlayPause, PlayState::Playing, {"Pause"}},
        {"Stop", busStop, std::nullopt, {}},
        {"Stop", busStop, PlayState::Stopped, {}},
        {"Stop", busStop, PlayState::Paused, {"Stop", "Seek:0"}},
        {"Stop", busStop, PlayState::Playing, {"Stop", "Seek:0"}},
    };
    TempDir dir;
    const std::string song = dir.write("a.mp3", "x").string();
    for (const auto& c : cases) {
        FakeCore f;
        f.setEntries({song});
        if (c.state) {
            f.status.set(*c.state);
            f.engine.state = *c.state;
        }
        c.command(f.core);
        // From a stop, Play opens the entry again, as a chosen one.
        Calls expected = c.engine;
        for (std::string& call : expected)
            if (call == "File")
                call = "File:" + song;
        EXPECT_EQ(f.engine.calls, expected)
            << c.name << " while " << (c.state ? playStateName(*c.state) : "nothing tried");
        // A refused stop must not leave a stop request that swallows the next song's end.
        EXPECT_EQ(f.transport.stopPending(), !c.engine.empty() && c.engine.front() == "Stop");
    }
}

struct SeekCase {
    std::optional<PlayState> state;
    double position;
    double length;
    int64_t argument;
    std::optional<int64_t> moved; // the new position announced, if the song moved within
    Calls engine;
};

TEST(Seeking, ByAnOffsetStaysInTheSongOrMovesOn)
{
    const SeekCase cases[] = {
        {PlayState::Playing, 10, 60, 5'000'000, 15'000'000, {"Seek:15"}},
        {PlayState::Paused, 10, 60, -4'000'000, 6'000'000, {"Seek:6"}},
        {PlayState::Playing, 10, 60, -30'000'000, 0, {"Seek:0"}},
        {PlayState::Playing, 10, 60, std::numeric_limits<int64_t>::min(), 0, {"Seek:0"}},
        // Past the end: on to the next song, as "Next" does.
        {PlayState::Playing, 10, 60, 50'000'000, std::nullopt, {"File:/m/b.mp3"}},
        {PlayState::Playing,
         10,
         60,
         std::numeric_limits<int64_t>::max(),
         std::nullopt,
         {"File:/m/b.mp3"}},
        // A length not known yet, as just after a change: nothing to measure against.
        {PlayState::Playing, 10, 0, 5'000'000, std::nullopt, {}},
        {PlayState::Playing, 10, std::nan(""), 5'000'000, std::nullopt, {}},
        // A position the engine cannot say counts as the start.
        {PlayState::Playing, std::nan(""), 60, 5'000'000, 5'000'000, {"Seek:5"}},
        {PlayState::Stopped, 10, 60, 5'000'000, std::nullopt, {}},
        {std::nullopt, 0, 0, 5'000'000, std::nullopt, {}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        FakeCore f;
        const std::string a = dir.write("m/a.mp3", "x").string();
        const std::string b = dir.write("m/b.mp3", "x").string();
        f.setEntries({a, b});
        f.playlist.setCurrentIndex(1);
        if (c.state)
            f.status.set(*c.state);
        f.engine.position = c.position;
        f.engine.length = c.length;
        EXPECT_EQ(seekBy(f.core, c.argument), c.moved) << c.argument;
        Calls expected = c.engine;
        for (std::string& call : expected)
            if (call == "File:/m/b.mp3")
                call = "File:" + b;
        EXPECT_EQ(f.engine.calls, expected) << c.argument;
    }
}

TEST(Seeking, ToAPositionOnlyWithinAPlayingOrPausedSong)
{
    const SeekCase cases[] = {
        {PlayState::Playing, 10, 60, 30'000'000, 30'000'000, {"Seek:30"}},
        {PlayState::Paused, 10, 60, 0, 0, {"Seek:0"}},
        {PlayState::Playing, 10, 60, 60'000'000, 60'000'000, {"Seek:60"}},
        {PlayState::Playing, 10, 60, 61'000'000, std::nullopt, {}},
        {PlayState::Playing, 10, 60, -1, std::nullopt, {}},
        {PlayState::Playing, 10, 60, std::numeric_limits<int64_t>::max(), std::nullopt, {}},
        {PlayState::Playing, 10, 0, 30'000'000, std::nullopt, {}},
        {PlayState::Playing, 10, std::numeric_limits<double>::infinity(), 0, std::nullopt, {}},
        {PlayState::Stopped, 10, 60, 30'000'000, std::nullopt, {}},
        {std::nullopt, 0, 0, 30'000'000, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        FakeCore f;
        f.setEntries({"/m/a.mp3"});
        if (c.state)
            f.status.set(*c.state);
        f.engine.position = c.position;
        f.engine.length = c.length;
        EXPECT_EQ(seekTo(f.core, c.argument), c.moved) << c.argument;
        EXPECT_EQ(f.engine.calls, c.engine) << c.argument;
    }
}

TEST(Seeking, PositionIsZeroWhileNothingCanSeek)
{
    FakeCore f;
    f.engine.position = 12.5;
    EXPECT_FALSE(canSeek(f.core));
    EXPECT_EQ(positionMicroseconds(f.core), 0);
    f.status.set(PlayState::Paused);
    EXPECT_TRUE(canSeek(f.core));
    EXPECT_EQ(positionMicroseconds(f.core), 12'500'000);
    f.status.set(PlayState::Stopped);
    EXPECT_EQ(positionMicroseconds(f.core), 0);
}

// What the engine says just after a change or of a broken file never reads back as a
// position outside the song.
TEST(Seeking, PositionStaysWithinTheSong)
{
    const std::tuple<double, double, int64_t> cases[] = {
        {std::nan(""), 60, 0},   {-3, 60, 0},
        {9.3e9, 60, 60'000'000}, {std::numeric_limits<double>::infinity(), 0, 0},
        {12.5, 0, 12'500'000},
    };
    for (const auto& [position, length, expected] : cases) {
        FakeCore f;
        f.status.set(PlayState::Playing);
        f.engine.position = position;
        f.engine.length = length;
        EXPECT_EQ(positionMicroseconds(f.core), expected) << position << " of " << length;
    }
}

TEST(Shuffle, SetsTheOptionAndItsSettingAsTheMenuDoes)
{
    FakeCore f;
    setShuffle(f.core, true);
    EXPECT_TRUE(f.playlist.random());
    EXPECT_EQ((f.settings.values[{"Options", "Playlist Random"}]), "-1");
    setShuffle(f.core, false);
    EXPECT_FALSE(f.playlist.random());
    EXPECT_EQ((f.settings.values[{"Options", "Playlist Random"}]), "0");
    EXPECT_EQ(f.views.only("Random"), (Calls{"Random:1", "Random:0"}));
}

// A player that plays entry 1 of an old playlist, for the hand-over cases.
struct PlayingCore : FakeCore {
    TempDir dir;
    std::string old = dir.write("old/song.mp3", "x").string();
    PlayingCore()
    {
        setEntries({old});
        playlist.setCurrentIndex(1);
        status.set(PlayState::Playing);
        engine.calls.clear();
    }
};

TEST(HandedOverPlaylist, IsLoadedAndItsFirstEntryPlays)
{
    PlayingCore f;
    const std::string one = f.dir.write("new/one.mp3", "x").string();
    const std::string two = f.dir.write("new/two.mp3", "x").string();
    const std::string list = f.dir.write("new/list.m3u", one + "\r\n" + two + "\r\n").string();
    openHandedOverPlaylist(f.core, list);
    ASSERT_TRUE(f.finishLoading());
    EXPECT_EQ(f.playlist.entries(), (Calls{one, two}));
    EXPECT_EQ(f.engine.calls, (Calls{"File:" + one}));
    EXPECT_EQ(f.playlist.currentIndex(), 1);
    EXPECT_TRUE(f.notifier.messages.empty());
}

TEST(HandedOverPlaylist, ThatCannotBeReadLeavesThePlayingSongAlone)
{
    const struct {
        const char* what;
        std::string (*make)(const TempDir&);
        std::string message;
        size_t entriesAfter;
    } cases[] = {
        {"a folder",
         [](const TempDir& d) {
             std::filesystem::create_directories(d / "folder.m3u");
             return (d / "folder.m3u").string();
         },
         "Could not read the playlist folder.m3u because it is a folder, not a regular file.", 1},
        {"a FIFO",
         [](const TempDir& d) {
             const std::string path = (d / "pipe.m3u").string();
             EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
             return path;
         },
         "Could not read the playlist pipe.m3u because it is a FIFO, not a regular file.", 1},
        {"a device",
         [](const TempDir& d) {
             std::filesystem::create_symlink("/dev/null", d / "device.m3u");
             return (d / "device.m3u").string();
         },
         "Could not read the playlist device.m3u because it is a character device, not a regular "
         "file.",
         1},
        {"missing", [](const TempDir& d) { return (d / "gone.m3u").string(); },
         "Could not read the playlist gone.m3u because it could not be found!", 1},
        {"not text",
         [](const TempDir& d) { return d.write("binary.m3u", std::string("a\0b", 3)).string(); },
         "Could not read the playlist binary.m3u because it is not a text file.", 1},
        {"a file with no entries",
         [](const TempDir& d) { return d.write("empty.m3u", "").string(); },
         "The playlist empty.m3u lists no files. The playlist has not been changed.", 1},
    };
    for (const auto& c : cases) {
        PlayingCore f;
        openHandedOverPlaylist(f.core, c.make(f.dir));
        ASSERT_TRUE(f.finishLoading()) << c.what;
        EXPECT_TRUE(f.engine.calls.empty()) << c.what;
        EXPECT_EQ(f.playlist.count(), static_cast<int32_t>(c.entriesAfter)) << c.what;
        EXPECT_EQ(f.notifier.messages, c.message.empty() ? Calls{} : Calls{c.message}) << c.what;
        EXPECT_TRUE(f.errors.errors.empty()) << c.what;
    }
}

TEST(HandedOverMediaFiles, AreAllAddedInOrderAndTheFirstPlays)
{
    PlayingCore f;
    const std::string a = f.dir.write("new/A Song.MP3", "x").string();
    const std::string b = f.dir.write("new/Dad's \"best\".ogg", "x").string();
    // A stream is taken as written, never looked for on disk.
    const std::string stream = "HTTP://radio.example/live";
    openMediaFiles(f.core, {a, (f.dir / "gone.mp3").string(), stream, b});
    EXPECT_EQ(f.playlist.entries(), (Calls{f.old, a, stream, b}));
    EXPECT_EQ(f.engine.calls, (Calls{"File:" + a}));
    EXPECT_EQ(f.playlist.currentIndex(), 2);
    EXPECT_EQ(f.notifier.messages,
              (Calls{"Could not play the file gone.mp3 because it could not be found!"}));
}

TEST(BusCapabilities, FollowTheTrackNotWhetherItPlays)
{
    const struct {
        const char* what;
        int entries;
        std::optional<PlayState> state;
        bool can;
    } cases[] = {
        {"empty", 0, std::nullopt, false},
        {"empty after a stop", 0, PlayState::Stopped, false},
        {"stopped with a track", 2, PlayState::Stopped, true},
        {"never played", 2, std::nullopt, true},
        {"playing", 2, PlayState::Playing, true},
        {"paused", 2, PlayState::Paused, true},
    };
    for (const auto& c : cases) {
        FakeCore f;
        for (int i = 0; i < c.entries; ++i)
            f.playlist.append("/m/" + std::to_string(i) + ".mp3");
        if (c.state)
            f.status.set(*c.state);
        EXPECT_EQ(busCanPlay(f.core), c.can) << c.what;
        EXPECT_EQ(busCanPause(f.core), c.can) << c.what;
        EXPECT_EQ(busCanSeek(f.core), c.can) << c.what;
    }
}

// A stream plays and pauses, and never moves.
TEST(BusCapabilities, AStreamCannotSeek)
{
    FakeCore f;
    f.playlist.append("/m/0.mp3");
    f.playlist.append("https://radio.example/live");
    f.playlist.setCurrentIndex(2);
    f.status.set(PlayState::Playing);
    EXPECT_TRUE(busCanPlay(f.core));
    EXPECT_TRUE(busCanPause(f.core));
    EXPECT_FALSE(busCanSeek(f.core));
    f.playlist.setCurrentIndex(1);
    EXPECT_TRUE(busCanSeek(f.core));
}

TEST(BusNextPrevious, KeepAStoppedOrPausedPlayerSo)
{
    const struct {
        const char* what;
        PlayState state;
        int32_t current;
        bool next;
        int32_t after;
    } cases[] = {
        {"next, stopped", PlayState::Stopped, 1, true, 2},
        {"next wraps", PlayState::Stopped, 3, true, 1},
        {"previous wraps", PlayState::Paused, 1, false, 3},
        {"next after a stop that left no entry", PlayState::Stopped, -1, true, 1},
    };
    for (const auto& c : cases) {
        PlayingCore f;
        f.setEntries({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
        f.playlist.setCurrentIndex(c.current);
        f.status.set(c.state);
        f.engine.calls.clear();
        if (c.next)
            busNext(f.core);
        else
            busPrevious(f.core);
        EXPECT_EQ(f.playlist.currentIndex(), c.after) << c.what;
        EXPECT_EQ(f.status.state(), PlayState::Stopped) << c.what;
        for (const std::string& call : f.engine.calls)
            EXPECT_NE(call, "Play") << c.what;
    }
}

TEST(HandOverProblem, NamesWhatCannotBeOpened)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "album.mp3");
    std::filesystem::create_directories(dir / "folder.m3u");
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {dir.write("Rock 'n' Roll.m3u", "/a.mp3\n").string(), ""},
        {dir.write("song.flac", "x").string(), ""},
        {dir.write("notes.pdf", "x").string(), "Tamboro does not play notes.pdf."},
        {(dir / "album.mp3").string(),
         "Could not play the file album.mp3 because it could not be found!"},
        {(dir / "gone.m3u").string(),
         "Could not read the playlist gone.m3u because it could not be found!"},
        {(dir / "folder.m3u").string(),
         "Could not read the playlist folder.m3u because it is a folder, not a regular file."},
        {dir.write("empty.m3u", "").string(),
         "The playlist empty.m3u lists no files. The playlist has not been changed."},
        {dir.write("radio.PLS", "[playlist]\nFile1=http://radio.example/\n").string(), ""},
        {"http://radio.example/live.m3u", ""},
        {"https://radio.example/", ""},
        {"ftp://radio.example/a.mp3",
         "Could not play the file a.mp3 because it could not be found!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handOverProblem(c.path), c.problem) << c.path;
}

// Media files and streams join the kept playlist, so they wait for it; a playlist opened first
// replaces it and need not.
TEST(HandOverOrder, OnlyWhatJoinsTheKeptPlaylistWaitsForIt)
{
    using Paths = std::vector<std::string>;
    const std::pair<Paths, bool> cases[] = {
        {{"/m/a.mp3"}, true},
        {{"/m/a.mp3", "/m/list.m3u"}, true},
        {{"http://radio.example/live.m3u"}, true},
        {{"/m/list.m3u"}, false},
        {{"/m/radio.pls", "/m/a.mp3"}, false},
        {{}, false},
    };
    for (const auto& [paths, waits] : cases)
        EXPECT_EQ(opensOntoKeptSession(paths), waits) << (paths.empty() ? "" : paths.front());
}

} // namespace
