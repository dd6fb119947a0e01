#include "playback/Transport.h"

#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

namespace
{

class TransportTest : public testing::Test
{
  protected:
    TempDir dir;
    FakeCore fake;
    Transport& transport = fake.transport;

    // A playlist of n existing files named 1.mp3 .. n.mp3.
    void entries(int n)
    {
        std::vector<std::string> paths;
        for (int i = 1; i <= n; ++i)
            paths.push_back(dir.write(std::to_string(i) + ".mp3", "x").string());
        fake.setEntries(paths);
    }
    std::string path(int i) { return (dir / (std::to_string(i) + ".mp3")).string(); }
    std::vector<std::string>& engineCalls() { return fake.engine.calls; }
};

TEST_F(TransportTest, PlayIndexOpensTheFileAndAnnouncesTheCurrentEntry)
{
    entries(3);
    transport.playEntry(2);
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(2)});
    EXPECT_EQ(fake.views.calls, std::vector<std::string>{"Current:0>2"});
}

TEST_F(TransportTest, PlayIndexOutsideTheEntriesDoesNothing)
{
    entries(2);
    for (int32_t n : {0, -1, 3, INT32_MAX, INT32_MIN})
        transport.playEntry(n);
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_EQ(fake.playlist.currentIndex(), 0);
}

TEST_F(TransportTest, MissingFileIsToldAndThePlayingSongGoesOn)
{
    entries(2);
    transport.playEntry(1);
    fake.playlist.append("/gone/away/song.mp3");
    transport.playEntry(3);
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{
                  "Could not play the file song.mp3 because it could not be found!"});
    EXPECT_EQ(fake.playlist.currentIndex(), 1);
    EXPECT_EQ(engineCalls().size(), 1u);
}

TEST_F(TransportTest, NextAndPreviousWrapInOrder)
{
    entries(3);
    struct Case {
        int32_t current;
        bool next;
        int32_t played;
    };
    const Case cases[] = {
        {3, true, 1},  {1, false, 3}, {-1, true, 1}, {-1, false, 3}, {0, true, 1},
        {0, false, 3}, {1, true, 2},  {2, false, 1}, {7, true, 1},   {7, false, 3},
    };
    for (const Case& c : cases) {
        fake.playlist.setCurrentIndex(c.current);
        engineCalls().clear();
        c.next ? transport.next() : transport.previous();
        EXPECT_EQ(fake.playlist.currentIndex(), c.played)
            << c.current << (c.next ? " next" : " prev");
        EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(c.played)});
    }
}

// A burst of steps ends where as many single steps would, and opens only that entry.
TEST_F(TransportTest, SkipEndsWhereSingleStepsWouldAndOpensOnce)
{
    entries(3);
    for (const int32_t current : {-1, 0, 1, 2, 3, 7}) {
        for (int32_t steps = -8; steps <= 8; ++steps) {
            fake.playlist.setCurrentIndex(current);
            for (int32_t i = 0; i < std::abs(steps); ++i)
                steps > 0 ? transport.next() : transport.previous();
            const int32_t expected = steps == 0 ? current : fake.playlist.currentIndex();

            fake.playlist.setCurrentIndex(current);
            engineCalls().clear();
            transport.skip(steps);
            EXPECT_EQ(fake.playlist.currentIndex(), expected) << current << " by " << steps;
            const std::vector<std::string> opened =
                steps == 0 ? std::vector<std::string>{}
                           : std::vector<std::string>{"File:" + path(expected)};
            EXPECT_EQ(engineCalls(), opened) << current << " by " << steps;
        }
    }
}

TEST_F(TransportTest, NextAndPreviousOnAnEmptyPlaylistDoNothing)
{
    transport.next();
    transport.previous();
    fake.playlist.setRandom(true);
    transport.next();
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_EQ(fake.playlist.currentIndex(), 0);
}

// Next, Previous and the end of a song in random mode: the pick is opened once.
TEST_F(TransportTest, RandomOpensThePickOnce)
{
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"Next", [this] { transport.next(); }},
        {"Previous", [this] { transport.previous(); }},
        {"a burst of ten", [this] { transport.skip(10); }},
        {"the end of a song",
         [this] { fake.engine.stateChanged.emit(PlayState::Playing, PlayState::Stopped); }},
    };
    entries(4);
    fake.playlist.setRandom(true);
    fake.random.values = {0.6}; // picks 3 of 4
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        transport.playEntry(1);
        engineCalls().clear();
        step();
        EXPECT_EQ(fake.playlist.currentIndex(), 3);
        EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(3)});
    }
}

TEST_F(TransportTest, RandomPickOfAMissingFileRestartsTheCurrentEntry)
{
    entries(2);
    fake.playlist.append("/gone/x.mp3");
    fake.playlist.setRandom(true);
    fake.playlist.setCurrentIndex(1);
    fake.random.values = {0.9}; // picks 3, missing
    transport.next();
    EXPECT_EQ(fake.notifier.messages.size(), 1u);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(1)});
}

TEST_F(TransportTest, StopSetsTheFlagFirstAndForgetsTheCurrentEntry)
{
    entries(2);
    transport.playEntry(2);
    fake.engine.state = PlayState::Playing;
    engineCalls().clear();
    transport.stop();
    EXPECT_TRUE(transport.stopPending());
    EXPECT_EQ(fake.playlist.currentIndex(), -1);
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"Stop", "Seek:0"}));
}

TEST_F(TransportTest, StopWhileStoppedLeavesNoRequest)
{
    entries(2);
    for (PlayState state : {PlayState::Stopped, PlayState::Playing, PlayState::Paused}) {
        // A request nobody consumed must not outlive this: the engine never reported it.
        fake.engine.state = PlayState::Playing;
        transport.stop();
        ASSERT_TRUE(transport.stopPending());
        fake.engine.state = state;
        transport.stop();
        // Only an engine that was not stopped reports the stop that consumes the request.
        EXPECT_EQ(transport.stopPending(), state != PlayState::Stopped) << state;
    }
}

TEST_F(TransportTest, PlayAndPauseGoToTheEngineAloneWhileASongIsOpen)
{
    entries(2);
    transport.playEntry(1);
    fake.engine.state = PlayState::Paused;
    engineCalls().clear();
    fake.views.calls.clear();
    transport.play();
    transport.pause();
    EXPECT_TRUE(fake.views.calls.empty());
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"Play", "Pause"}));
}

TEST_F(TransportTest, FirstPlayOpensTheEntryBroughtBackWhereItWasLeft)
{
    entries(3);
    transport.restoreEntry(2, 42.5);
    transport.play();
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"File:" + path(2), "Seek:42"}));
    EXPECT_EQ(transport.resumePosition(), 0); // played: nothing waits any more
    // The next Play, on the paused song, is an ordinary one.
    fake.engine.state = PlayState::Paused;
    transport.play();
    EXPECT_EQ(engineCalls().back(), "Play");
    fake.engine.state = PlayState::Stopped;

    // Brought back at the very start: opened without a seek.
    transport.restoreEntry(2, 0.0);
    engineCalls().clear();
    transport.play();
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(2)});
}

TEST_F(TransportTest, AnotherEntryChosenLetsTheOneBroughtBackGo)
{
    const std::function<void()> choices[] = {
        [this] { transport.playEntry(3); },
        [this] { transport.next(); },
        [this] { transport.previous(); },
    };
    for (const auto& choose : choices) {
        entries(3);
        transport.restoreEntry(2, 30.0);
        choose();
        // The chosen song paused: Play resumes it rather than seeking the one brought back.
        fake.engine.state = PlayState::Paused;
        engineCalls().clear();
        transport.play();
        EXPECT_EQ(engineCalls(), std::vector<std::string>{"Play"});
        fake.engine.state = PlayState::Stopped;
    }
}

TEST_F(TransportTest, EntryBroughtBackWaitsForPlay)
{
    // The theme sound ending before the first Play moves nothing on.
    entries(3);
    transport.restoreEntry(2, 10.0);
    fake.engine.announce(PlayState::Playing);
    fake.engine.announce(PlayState::Stopped);
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
    EXPECT_EQ(transport.resumePosition(), 10.0);

    // Its file vanished meanwhile: Play tells so and opens nothing.
    std::filesystem::remove(path(2));
    engineCalls().clear();
    transport.play();
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_EQ(
        fake.notifier.messages,
        std::vector<std::string>{"Could not play the file 2.mp3 because it could not be found!"});
}

// The entry a session brings back is marked and the views offer Play; nothing is opened.
TEST_F(TransportTest, RestoringAnEntryOffersPlayWithoutOpeningIt)
{
    entries(3);
    for (int32_t n : {0, -1, 4}) {
        transport.restoreEntry(n, 20.0);
        EXPECT_EQ(transport.resumePosition(), 0) << n;
    }
    EXPECT_TRUE(fake.views.calls.empty());
    EXPECT_FALSE(fake.status.state());

    transport.restoreEntry(2, 20.0);
    EXPECT_EQ(fake.views.calls, (std::vector<std::string>{"Current:0>2", "Status:Stopped"}));
    EXPECT_EQ(transport.resumePosition(), 20.0);
    EXPECT_TRUE(engineCalls().empty());
}

// Commands as a user gives them, on an engine that announces as GStreamer's does; then the
// song that plays ends by itself. Entry 2 of 3 plays first.
TEST_F(TransportTest, PlayAfterStopStartsTheStoppedEntryAndTheOneAfterFollows)
{
    fake.engine.announces = true;
    struct Case {
        std::vector<void (Transport::*)()> commands;
        const char* what;
        int32_t started; // the entry the commands leave playing
        int32_t after;   // the entry that follows when that one ends
    };
    const Case cases[] = {
        {{&Transport::stop, &Transport::play}, "Stop, Play", 2, 3},
        {{&Transport::stop, &Transport::stop, &Transport::play}, "Stop, Stop, Play", 2, 3},
        {{&Transport::stop, &Transport::stop, &Transport::stop, &Transport::play},
         "Stop three times, Play",
         2,
         3},
        {{&Transport::pause, &Transport::play}, "Pause, Play", 2, 3},
        {{&Transport::stop, &Transport::next}, "Stop, Next", 1, 2},
        {{&Transport::stop, &Transport::previous}, "Stop, Previous", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entries(3);
        transport.playEntry(2);
        for (auto command : c.commands)
            (transport.*command)();
        EXPECT_EQ(fake.playlist.currentIndex(), c.started); // the play mark
        EXPECT_EQ(fake.engine.state, PlayState::Playing);
        EXPECT_EQ(fake.engine.fileName, path(c.started));
        EXPECT_FALSE(transport.stopPending());

        fake.engine.announce(PlayState::Stopped); // the end of the song
        EXPECT_EQ(fake.playlist.currentIndex(), c.after);
        EXPECT_EQ(fake.engine.fileName, path(c.after));
        EXPECT_EQ(fake.engine.state, PlayState::Playing);
    }
}

TEST_F(TransportTest, PlayAfterStopFindsTheStoppedEntryAfterEdits)
{
    fake.engine.announces = true;
    struct Case {
        const char* what;
        void (*edit)(Playlist&);
        int32_t started;
    };
    const Case cases[] = {
        {"nothing changed", [](Playlist&) {}, 2},
        {"it moved up", [](Playlist& s) { s.swap(1, 2); }, 1},
        {"one before it went", [](Playlist& s) { s.remove(1); }, 1},
        {"it went itself", [](Playlist& s) { s.remove(2); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entries(3);
        transport.playEntry(2);
        transport.stop();
        c.edit(fake.playlist);
        engineCalls().clear();
        transport.play();
        EXPECT_EQ(fake.playlist.currentIndex(), c.started);
        EXPECT_EQ(engineCalls(),
                  std::vector<std::string>{"File:" + fake.playlist.entry(c.started)});
    }
}

TEST_F(TransportTest, PlayWithAnEmptyPlaylistDoesNothing)
{
    fake.engine.announces = true;
    entries(1);
    transport.playEntry(1);
    // As removing the last entry does: the playlist empties, then the stop.
    fake.playlist.remove(1);
    transport.stop();
    engineCalls().clear();
    fake.views.calls.clear();
    transport.play();
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_TRUE(fake.views.calls.empty());

    // The stop was consumed with the playlist empty: the next song's end still advances.
    EXPECT_FALSE(transport.stopPending());
    entries(2);
    transport.playEntry(1);
    fake.engine.announce(PlayState::Stopped);
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
}

TEST_F(TransportTest, EngineAnnouncementsSetTheStatusAndAdvance)
{
    entries(2);
    transport.playEntry(1);
    fake.views.calls.clear();
    fake.engine.announce(PlayState::Playing);
    fake.engine.announce(PlayState::Paused);
    EXPECT_EQ(fake.views.calls, (std::vector<std::string>{"Status:Playing", "Status:Paused"}));

    // A song that ends by itself leads to the next one.
    fake.engine.announce(PlayState::Playing);
    fake.engine.announce(PlayState::Stopped);
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
    fake.engine.announce(PlayState::Playing);

    // A stop from the menu does not advance; the next end of a song does.
    transport.stop();
    fake.engine.announce(PlayState::Stopped);
    EXPECT_FALSE(transport.stopPending());
    EXPECT_EQ(fake.playlist.currentIndex(), -1);
    transport.playEntry(2);
    fake.engine.stateChanged.emit(PlayState::Playing, PlayState::Stopped);
    EXPECT_EQ(fake.playlist.currentIndex(), 1);
}

TEST_F(TransportTest, NoListenerAfterTheTransportIsGoneOrDetached)
{
    entries(2);
    FakeEngine engine;
    {
        Transport gone{fake.playlist, fake.status, fake.random, engine, fake.notifier, fake.errors};
        gone.playEntry(1);
    }
    transport.detachFromEngine();
    for (FakeEngine* announcing : {&engine, &fake.engine}) {
        announcing->announce(PlayState::Playing);
        announcing->takeNext();
        announcing->announce(PlayState::Stopped);
        announcing->failed.emit();
    }
    EXPECT_EQ(fake.playlist.currentIndex(), 1);
    EXPECT_EQ(engine.calls, std::vector<std::string>{"File:" + path(1)});
    EXPECT_TRUE(fake.engine.calls.empty());
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_FALSE(fake.status.state().has_value());
}

TEST_F(TransportTest, EndWithAnEmptyPlaylistOnlySetsTheStatusAndConsumesTheStop)
{
    for (bool requested : {false, true}) {
        FakeCore f;
        f.engine.state = PlayState::Playing;
        if (requested) {
            f.transport.stop(); // the engine has not reported it yet
            ASSERT_TRUE(f.transport.stopPending());
            f.engine.calls.clear();
            f.views.calls.clear();
        }
        f.engine.stateChanged.emit(PlayState::Playing, PlayState::Stopped);
        EXPECT_EQ(f.views.calls, std::vector<std::string>{"Status:Stopped"});
        EXPECT_FALSE(f.transport.stopPending());
        EXPECT_TRUE(f.engine.calls.empty());
        EXPECT_TRUE(f.notifier.messages.empty());
    }
}

// An entry whose file went away after it was added is skipped at the end of a song like a
// damaged one, with the notification of a missing file; a whole round of failures stops.
TEST_F(TransportTest, VanishedFilesAreSkippedUntilEveryEntryFailed)
{
    struct Case {
        const char* what;
        int first; // the entry that ends
        std::vector<int> vanished;
        bool endsInAFailure; // the song ends by failing, not by itself
        std::vector<int> told;
        int played; // 0: nothing, playback stopped
        int32_t current;
    };
    const Case cases[] = {
        {"the next one", 1, {2}, false, {2}, 3, 3},
        {"all others: the song plays again", 1, {2, 3}, false, {2, 3}, 1, 1},
        {"the last one: on from the first", 2, {3}, false, {3}, 1, 1},
        {"every entry", 1, {1, 2, 3}, false, {2, 3, 1}, 0, 1},
        {"after a damaged file", 1, {2}, true, {2}, 3, 3},
        {"after a damaged file, the rest", 1, {2, 3}, true, {2, 3}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCore f;
        entries(3);
        f.setEntries(fake.playlist.entries());
        f.transport.playEntry(c.first);
        f.engine.announce(PlayState::Playing);
        for (int n : c.vanished)
            std::filesystem::remove(path(n));
        f.engine.calls.clear();
        f.notifier.messages.clear();

        if (c.endsInAFailure)
            f.engine.failed.emit();
        else
            f.engine.stateChanged.emit(PlayState::Playing, PlayState::Stopped);

        std::vector<std::string> told;
        for (int n : c.told)
            told.push_back("Could not play the file " + std::to_string(n) +
                           ".mp3 because it could not be found!");
        if (c.endsInAFailure)
            told.insert(told.begin(), "Could not play the file 1.mp3 because it is damaged or "
                                      "its format is not supported.");
        EXPECT_EQ(f.notifier.messages, told);
        EXPECT_EQ(f.engine.calls, c.played ? std::vector<std::string>{"File:" + path(c.played)}
                                           : std::vector<std::string>{});
        EXPECT_EQ(f.playlist.currentIndex(), c.current);
        EXPECT_EQ(f.transport.failuresInARow(),
                  c.played ? static_cast<int32_t>(c.told.size()) + (c.endsInAFailure ? 1 : 0) : 0);
        EXPECT_TRUE(f.errors.errors.empty());
    }
}

TEST_F(TransportTest, EngineErrorTellsTheUserAndMovesOn)
{
    entries(3);
    transport.playEntry(1);
    fake.engine.announce(PlayState::Playing);
    fake.engine.state = PlayState::Stopped; // a failure stops the engine silently
    fake.views.calls.clear();
    fake.engine.failed.emit();
    // The next entry starts: the status shows no stop in between.
    EXPECT_TRUE(fake.views.only("Status").empty());
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{"Could not play the file 1.mp3 because it is damaged or "
                                       "its format is not supported."});
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(TransportTest, EngineErrorGivesUpWhenEveryEntryFailedInARow)
{
    entries(3);
    transport.playEntry(1);
    engineCalls().clear();
    for (int i = 0; i < 3; ++i)
        fake.engine.failed.emit();
    EXPECT_EQ(fake.status.state(), PlayState::Stopped); // playback ends: now it shows
    for (int i = 0; i < 2; ++i)
        fake.engine.failed.emit();
    // 1 fails -> 2, 2 fails -> 3, 3 fails -> stays stopped, later errors advance anew.
    EXPECT_EQ(engineCalls()[0], "File:" + path(2));
    EXPECT_EQ(engineCalls()[1], "File:" + path(3));
    EXPECT_EQ(engineCalls().size(), 4u);

    // A file that plays resets the count.
    ASSERT_EQ(transport.failuresInARow(), 2);
    fake.engine.stateChanged.emit(PlayState::Stopped, PlayState::Playing);
    EXPECT_EQ(transport.failuresInARow(), 0);
}

// A stream is opened without a look on disk, fails with the engine's reason, says what it
// plays while it plays, and is never handed over to nor from: only the user moves on.
TEST_F(TransportTest, AStreamPlaysWithoutALookToldByItsReasonAndNothingFollowsIt)
{
    const std::string radio = "http://radio.example/live";
    entries(3);
    fake.setEntries({path(1), radio, path(3)});

    transport.playEntry(2);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + radio});
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_EQ(fake.engine.next, "") << "something follows a stream";
    fake.engine.streamTitle.emit("Song 1");
    fake.engine.stationName.emit("Test Radio");
    EXPECT_EQ(fake.status.streamTitle(), "Song 1");
    EXPECT_EQ(fake.status.station(), "Test Radio");

    transport.playEntry(1);
    EXPECT_EQ(fake.status.streamTitle(), "") << "another entry keeps the stream's title";
    EXPECT_EQ(fake.status.station(), "");
    EXPECT_EQ(fake.engine.next, "") << "a stream was handed over to";
    EXPECT_TRUE(fake.notifier.messages.empty()) << "the stream was told missing";
    transport.playEntry(3);
    EXPECT_EQ(fake.engine.next, path(1)); // files still follow files

    transport.playEntry(2);
    engineCalls().clear();
    fake.engine.reason = "Not Found (404)";
    fake.engine.failed.emit();
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{"Could not play the stream " + radio + ": Not Found (404)"});
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(3)});
}

// The output going away is no fault of the file: one notification says so, nothing moves
// on, and the engine's Paused shows.
TEST_F(TransportTest, ALostOutputIsToldOnceAndMovesNothingOn)
{
    entries(2);
    transport.playEntry(1);
    fake.engine.announce(PlayState::Playing);
    engineCalls().clear();
    fake.engine.outputLost.emit();
    fake.engine.announce(PlayState::Paused);
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{"The sound output is not available. Playback goes on by "
                                       "itself when it is back."});
    EXPECT_EQ(fake.status.state(), PlayState::Paused);
    EXPECT_EQ(fake.playlist.currentIndex(), 1);
    EXPECT_TRUE(engineCalls().empty());
}

// The theme sound is not a song: the player shows itself stopped on the entry it replaced,
// and Play starts that entry at once, whether the theme replaced a song or came first.
TEST_F(TransportTest, ThemeSoundShowsStoppedAndPlayStartsTheEntryAtOnce)
{
    for (const bool songFirst : {true, false}) {
        FakeCore f;
        f.engine.announces = true;
        std::vector<std::string> paths;
        for (int i = 1; i <= 2; ++i)
            paths.push_back(dir.write(std::to_string(i) + ".mp3", "x").string());
        f.setEntries(paths);
        if (songFirst)
            f.transport.playEntry(2);
        else
            f.transport.restoreEntry(2, 0);
        const std::string theme = dir.write("Tamboro.mp3", "x").string();
        f.transport.playThemeSound(theme);
        f.engine.announce(PlayState::Playing);
        EXPECT_EQ(f.status.state(), PlayState::Stopped) << songFirst;
        EXPECT_EQ(f.playlist.currentIndex(), 2) << songFirst;
        f.engine.calls.clear();
        f.transport.play();
        EXPECT_EQ(f.engine.calls, std::vector<std::string>{"File:" + paths[1]}) << songFirst;
        EXPECT_FALSE(f.transport.themeSoundPlaying()) << songFirst;
        EXPECT_EQ(f.status.state(), PlayState::Playing) << songFirst;
    }
}

TEST_F(TransportTest, EngineErrorOfTheThemeSoundIsIgnored)
{
    entries(2);
    transport.playThemeSound(dir.write("Tamboro.mp3", "x").string());
    ASSERT_TRUE(transport.themeSoundPlaying());
    engineCalls().clear();
    fake.engine.failed.emit();
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_FALSE(transport.themeSoundPlaying());
}

TEST_F(TransportTest, AFailureInsideEndsInTheErrorWindow)
{
    class ThrowingEngine : public FakeEngine
    {
        void setFileName(const std::string&) override { throw std::runtime_error("device lost"); }
    } engine;
    Transport failing{fake.playlist, fake.status, fake.random, engine, fake.notifier, fake.errors};
    entries(1);
    failing.playEntry(1);
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].description, "device lost");
}

// ---- gapless playback: the entry named ahead to follow ----

// While entry `current` plays, which entry the transport names to follow; when it takes
// over, what the user is told and where the play mark goes. 0: nothing named, so the song
// ends as ever and the advance runs.
TEST_F(TransportTest, TheQueuedEntryFollowsTheRulesOfTheAdvance)
{
    struct Case {
        const char* what;
        int count;
        int32_t current;
        std::vector<int> vanished;
        bool random;
        bool stopRequested;
        bool failedBefore; // the entry before `current` failed, and the advance opened it
        int queued;
        std::vector<int> told; // vanished entries told when it takes over
    };
    const Case cases[] = {
        {"in order", 3, 1, {}, false, false, false, 2, {}},
        {"loop at the end", 3, 3, {}, false, false, false, 1, {}},
        {"a single entry plays again", 1, 1, {}, false, false, false, 1, {}},
        {"the next entry missing", 3, 1, {2}, false, false, false, 3, {2}},
        {"every other entry missing", 3, 1, {2, 3}, false, false, false, 1, {2, 3}},
        {"a round of failures would end", 3, 1, {2, 3}, false, false, true, 0, {}},
        {"stop requested", 3, 1, {}, false, true, false, 0, {}},
        {"random picks", 4, 1, {}, true, false, false, 3, {}},
        {"random pick missing", 4, 1, {3}, true, false, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCore f;
        entries(c.count);
        f.setEntries(fake.playlist.entries());
        f.playlist.setRandom(c.random);
        f.random.values = {0.6}; // picks 3 of 4
        f.transport.playEntry(c.failedBefore ? (c.current == 1 ? c.count : c.current - 1)
                                             : c.current);
        f.engine.announce(PlayState::Playing);
        if (c.failedBefore) {
            f.engine.failed.emit();
            ASSERT_EQ(f.playlist.currentIndex(), c.current);
            ASSERT_EQ(f.transport.failuresInARow(), 1);
        }
        for (int n : c.vanished)
            std::filesystem::remove(path(n));
        // The option changes: the follower is worked out anew, seeing the files gone.
        f.playlist.setRandom(!c.random);
        f.playlist.setRandom(c.random);
        if (c.stopRequested) {
            f.transport.stop(); // not reported by the engine yet
            ASSERT_TRUE(f.transport.stopPending());
        }
        f.engine.calls.clear();
        f.views.calls.clear();
        f.notifier.messages.clear();

        // Nothing shows until the song named takes over.
        EXPECT_TRUE(f.notifier.messages.empty());
        EXPECT_TRUE(f.views.calls.empty());
        if (c.queued == 0) {
            EXPECT_EQ(f.engine.next, "");
            EXPECT_EQ(f.transport.offered(), "");
            continue;
        }
        EXPECT_EQ(f.engine.next, path(c.queued));
        ASSERT_TRUE(f.engine.takeNext());
        EXPECT_TRUE(f.transport.hasQueued());
        EXPECT_TRUE(f.views.calls.empty());
        ASSERT_TRUE(f.engine.startTaken());
        std::vector<std::string> told;
        for (int n : c.told)
            told.push_back("Could not play the file " + std::to_string(n) +
                           ".mp3 because it could not be found!");
        EXPECT_EQ(f.notifier.messages, told);
        EXPECT_EQ(f.playlist.currentIndex(), c.queued);
        if (c.queued != c.current) {
            EXPECT_EQ(f.views.calls,
                      std::vector<std::string>{"Current:" + std::to_string(c.current) + ">" +
                                               std::to_string(c.queued)});
        }
        EXPECT_EQ(f.transport.failuresInARow(), 0);
        EXPECT_TRUE(f.engine.calls.empty()); // no file set, no stop: the engine plays on
        EXPECT_TRUE(f.errors.errors.empty());
    }
}

// The same playlist gives the same entries, gapless or not.
TEST_F(TransportTest, GaplessGivesTheSameEntriesAsTheAdvance)
{
    fake.engine.announces = true;
    entries(4);
    std::filesystem::remove(path(3));
    transport.playEntry(1);
    std::vector<int32_t> gapless{1};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(fake.engine.takeNext());
        ASSERT_TRUE(fake.engine.startTaken());
        gapless.push_back(fake.playlist.currentIndex());
    }
    const auto gaplessTold = fake.notifier.messages;

    FakeCore plain;
    plain.engine.announces = true;
    plain.setEntries(fake.playlist.entries());
    plain.transport.playEntry(1);
    std::vector<int32_t> advanced{1};
    for (int i = 0; i < 5; ++i) {
        plain.engine.announce(PlayState::Stopped); // the end of the song
        advanced.push_back(plain.playlist.currentIndex());
    }
    EXPECT_EQ(gapless, advanced);
    EXPECT_EQ(gapless, (std::vector<int32_t>{1, 2, 4, 1, 2, 4}));
    EXPECT_EQ(gaplessTold, plain.notifier.messages);
}

TEST_F(TransportTest, AQueuedEntryThatFailsIsToldAndTheOneAfterPlays)
{
    entries(3);
    transport.playEntry(1);
    fake.engine.announce(PlayState::Playing);
    ASSERT_TRUE(fake.engine.takeNext());
    ASSERT_EQ(fake.engine.taken, std::vector<std::string>{path(2)});
    engineCalls().clear();
    fake.views.calls.clear();

    fake.engine.state = PlayState::Stopped; // the engine failed on it and stopped, silently
    fake.engine.failed.emit();
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{"Could not play the file 2.mp3 because it is damaged or "
                                       "its format is not supported."});
    EXPECT_EQ(fake.playlist.currentIndex(), 3);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(3)});
    // A skip shows no stop: the status stays Playing while the next entry starts.
    EXPECT_TRUE(fake.views.only("Status").empty());
}

// Whatever may change the follower names it anew; the engine always holds the entry that
// the advance would pick now.
TEST_F(TransportTest, TheFollowerIsNamedAnewOnEveryChange)
{
    entries(4);
    transport.playEntry(1);
    EXPECT_EQ(fake.engine.next, path(2));
    struct Step {
        const char* what;
        std::function<void()> change;
        std::string next;
    };
    const Step steps[] = {
        {"the next entry removed", [&] { fake.playlist.remove(2); }, path(3)}, // 1 3 4
        {"entries swapped", [&] { fake.playlist.swap(2, 3); }, path(4)},       // 1 4 3
        {"random on", [&] { fake.playlist.setRandom(true); }, path(3)},
        {"an entry appended, the pick stays", [&] { fake.playlist.append(path(2)); }, path(3)},
        {"random off", [&] { fake.playlist.setRandom(false); }, path(4)},
        {"a stop", [&] { transport.stop(); }, ""},
    };
    fake.random.values = {0.9}; // picks the last of 3
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(fake.engine.next, step.next);
        EXPECT_EQ(transport.offered(), step.next);
        EXPECT_EQ(fake.status.upcoming(), step.next); // the views hear of it too
    }
    // Once the engine took it, the entry after it is the one to name.
    transport.playEntry(1);
    ASSERT_TRUE(fake.engine.takeNext());
    EXPECT_EQ(fake.engine.taken, std::vector<std::string>{path(4)});
    EXPECT_EQ(fake.engine.next, path(3));
}

TEST_F(TransportTest, ACommandOrTheEndDropsTheQueuedEntry)
{
    struct Case {
        const char* what;
        void (*act)(FakeCore&);
        int32_t current; // after the act and a late takeover announcement
    };
    const Case cases[] = {
        {"Next", [](FakeCore& f) { f.transport.next(); }, 2},
        {"a chosen entry", [](FakeCore& f) { f.transport.playEntry(3); }, 3},
        {"Stop", [](FakeCore& f) { f.transport.stop(); }, -1},
        {"the song ended without it",
         [](FakeCore& f) { f.engine.stateChanged.emit(PlayState::Playing, PlayState::Stopped); },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCore f;
        entries(3);
        f.setEntries(fake.playlist.entries());
        f.transport.playEntry(1);
        f.engine.state = PlayState::Playing;
        ASSERT_TRUE(f.engine.takeNext());
        c.act(f);
        EXPECT_FALSE(f.transport.hasQueued());
        f.engine.queuedStarted.emit(); // one that comes late changes nothing
        EXPECT_EQ(f.playlist.currentIndex(), c.current);
    }
}

} // namespace
