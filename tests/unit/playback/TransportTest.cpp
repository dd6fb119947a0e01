#include "playback/Transport.h"

#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{

class TransportTest : public testing::Test
{
  protected:
    TempDir dir;
    FakeCore fake;
    Core& core = fake.core;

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
    playIndex(core, 2);
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(2)});
    EXPECT_EQ(fake.views.calls, std::vector<std::string>{"Current:0>2"});
}

TEST_F(TransportTest, PlayIndexOutsideTheEntriesDoesNothing)
{
    entries(2);
    for (int32_t n : {0, -1, 3, INT32_MAX, INT32_MIN})
        playIndex(core, n);
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_EQ(fake.playlist.currentIndex(), 0);
}

TEST_F(TransportTest, MissingFileIsToldAndThePlayingSongGoesOn)
{
    entries(2);
    playIndex(core, 1);
    fake.playlist.append("/gone/away/song.mp3");
    playIndex(core, 3);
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
        c.next ? nextSong(core) : previousSong(core);
        EXPECT_EQ(fake.playlist.currentIndex(), c.played)
            << c.current << (c.next ? " next" : " prev");
        EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(c.played)});
    }
}

TEST_F(TransportTest, NextAndPreviousOnAnEmptyPlaylistDoNothing)
{
    nextSong(core);
    previousSong(core);
    fake.playlist.setRandom(true);
    nextSong(core);
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_EQ(fake.playlist.currentIndex(), 0);
}

TEST_F(TransportTest, RandomPicksThenRestartsThePick)
{
    entries(4);
    fake.playlist.setRandom(true);
    fake.random.values = {0.6}; // picks 3 of 4
    for (auto step : {nextSong, previousSong}) {
        engineCalls().clear();
        step(core);
        EXPECT_EQ(fake.playlist.currentIndex(), 3);
        EXPECT_EQ(engineCalls(), (std::vector<std::string>{"File:" + path(3), "File:" + path(3)}));
    }
}

TEST_F(TransportTest, RandomPickOfAMissingFileRestartsTheCurrentEntry)
{
    entries(2);
    fake.playlist.append("/gone/x.mp3");
    fake.playlist.setRandom(true);
    fake.playlist.setCurrentIndex(1);
    fake.random.values = {0.9}; // picks 3, missing
    nextSong(core);
    EXPECT_EQ(fake.notifier.messages.size(), 1u);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(1)});
}

TEST_F(TransportTest, StopSetsTheFlagFirstAndForgetsTheCurrentEntry)
{
    entries(2);
    playIndex(core, 2);
    engineCalls().clear();
    stopSong(core);
    EXPECT_TRUE(fake.playlist.stopRequested);
    EXPECT_EQ(fake.playlist.currentIndex(), -1);
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"Stop", "Seek:0"}));
}

TEST_F(TransportTest, PlayAndPauseGoToTheEngineAlone)
{
    playSong(core);
    pauseSong(core);
    EXPECT_TRUE(fake.views.calls.empty());
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"Play", "Pause"}));
}

TEST_F(TransportTest, FirstPlayOpensTheEntryBroughtBackWhereItWasLeft)
{
    entries(3);
    fake.playlist.setCurrentIndex(2);
    fake.playlist.resumeAt = 42.5;
    playSong(core);
    EXPECT_EQ(engineCalls(), (std::vector<std::string>{"File:" + path(2), "Seek:42"}));
    EXPECT_FALSE(fake.playlist.resumeAt);
    // The next Play is an ordinary one.
    playSong(core);
    EXPECT_EQ(engineCalls().back(), "Play");

    // Brought back at the very start: opened without a seek.
    fake.playlist.resumeAt = 0.0;
    engineCalls().clear();
    playSong(core);
    EXPECT_EQ(engineCalls(), std::vector<std::string>{"File:" + path(2)});
}

TEST_F(TransportTest, AnotherEntryChosenLetsTheOneBroughtBackGo)
{
    const std::function<void()> choices[] = {
        [this] { playIndex(core, 3); },
        [this] { nextSong(core); },
        [this] { previousSong(core); },
    };
    for (const auto& choose : choices) {
        entries(3);
        fake.playlist.setCurrentIndex(2);
        fake.playlist.resumeAt = 30.0;
        choose();
        engineCalls().clear();
        playSong(core);
        EXPECT_EQ(engineCalls(), std::vector<std::string>{"Play"});
    }
}

TEST_F(TransportTest, EntryBroughtBackWaitsForPlay)
{
    // The theme sound ending before the first Play moves nothing on.
    TransportFollower following(core);
    entries(3);
    fake.playlist.setCurrentIndex(2);
    fake.playlist.resumeAt = 10.0;
    fake.engine.announce(PlayState::Playing);
    fake.engine.announce(PlayState::Stopped);
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
    EXPECT_TRUE(fake.playlist.resumeAt);

    // Its file vanished meanwhile: Play tells so and opens nothing.
    std::filesystem::remove(path(2));
    engineCalls().clear();
    playSong(core);
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_EQ(
        fake.notifier.messages,
        std::vector<std::string>{"Could not play the file 2.mp3 because it could not be found!"});
}

TEST_F(TransportTest, EngineAnnouncementsSetTheStatusAndAdvance)
{
    TransportFollower following(core);
    entries(2);
    playIndex(core, 1);
    fake.views.calls.clear();
    fake.engine.announce(PlayState::Playing);
    fake.engine.announce(PlayState::Paused);
    EXPECT_EQ(fake.views.calls, (std::vector<std::string>{"Status:Playing", "Status:Paused"}));

    // A song that ends by itself leads to the next one.
    fake.engine.announce(PlayState::Playing);
    fake.engine.announce(PlayState::Stopped);
    EXPECT_EQ(fake.playlist.currentIndex(), 2);

    // A stop from the menu does not advance; the next end of a song does.
    stopSong(core);
    fake.engine.announce(PlayState::Stopped);
    EXPECT_FALSE(fake.playlist.stopRequested);
    EXPECT_EQ(fake.playlist.currentIndex(), -1);
    playIndex(core, 2);
    onPlayStateChange(core, PlayState::Playing, PlayState::Stopped);
    EXPECT_EQ(fake.playlist.currentIndex(), 1);
}

TEST_F(TransportTest, NoListenerAfterTheFollowerIsGone)
{
    entries(2);
    playIndex(core, 1);
    {
        TransportFollower following(core);
    }
    fake.engine.announce(PlayState::Playing);
    fake.engine.announce(PlayState::Stopped);
    fake.engine.failed.emit();
    EXPECT_EQ(fake.playlist.currentIndex(), 1);
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_FALSE(fake.status.state().has_value());
}

TEST_F(TransportTest, EndWithAnEmptyPlaylistOnlySetsTheStatus)
{
    fake.playlist.stopRequested = true;
    onPlayStateChange(core, PlayState::Playing, PlayState::Stopped);
    EXPECT_EQ(fake.views.calls, std::vector<std::string>{"Status:Stopped"});
    EXPECT_TRUE(fake.playlist.stopRequested);
    EXPECT_TRUE(engineCalls().empty());
}

TEST_F(TransportTest, EngineErrorTellsTheUserAndMovesOn)
{
    TransportFollower following(core);
    entries(3);
    playIndex(core, 1);
    fake.engine.failed.emit();
    EXPECT_EQ(fake.status.state(), PlayState::Stopped);
    EXPECT_EQ(
        fake.notifier.messages,
        std::vector<std::string>{
            "Could not play the file 1.mp3 because it is damaged or its format is not supported."});
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(TransportTest, EngineErrorGivesUpWhenEveryEntryFailedInARow)
{
    entries(3);
    playIndex(core, 1);
    engineCalls().clear();
    for (int i = 0; i < 5; ++i)
        onEngineError(core);
    // 1 fails -> 2, 2 fails -> 3, 3 fails -> stays stopped, later errors advance anew.
    EXPECT_EQ(engineCalls()[0], "File:" + path(2));
    EXPECT_EQ(engineCalls()[1], "File:" + path(3));
    EXPECT_EQ(engineCalls().size(), 4u);

    // A file that plays resets the count.
    fake.playlist.failedInARow = 2;
    onPlayStateChange(core, PlayState::Stopped, PlayState::Playing);
    EXPECT_EQ(fake.playlist.failedInARow, 0);
}

TEST_F(TransportTest, EngineErrorOfTheThemeSoundIsIgnored)
{
    entries(2);
    fake.playlist.themeSoundPlaying = true;
    onEngineError(core);
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_TRUE(engineCalls().empty());
    EXPECT_FALSE(fake.playlist.themeSoundPlaying);
}

TEST_F(TransportTest, AFailureInsideEndsInTheErrorWindow)
{
    class ThrowingEngine : public FakeEngine
    {
        void setFileName(const std::string&) override { throw std::runtime_error("device lost"); }
    } engine;
    Core failing{fake.playlist, fake.status,   fake.random, fake.settings,
                 engine,        fake.notifier, fake.errors};
    entries(1);
    playIndex(failing, 1);
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].description, "device lost");
}

} // namespace
