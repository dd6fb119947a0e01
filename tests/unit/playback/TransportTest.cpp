#include "playback/Transport.h"

#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class TransportTest : public testing::Test {
protected:
    TempDir dir;
    FakeCore fake;
    Core& core = fake.core;

    // A playlist of n existing files named 1.mp3 .. n.mp3.
    void Entries(int n)
    {
        std::vector<std::string> paths;
        for (int i = 1; i <= n; ++i)
            paths.push_back(dir.Write(std::to_string(i) + ".mp3", "x").string());
        fake.SetEntries(paths);
    }
    std::string Path(int i) { return (dir / (std::to_string(i) + ".mp3")).string(); }
    std::vector<std::string>& EngineCalls() { return fake.engine.calls; }
};

TEST_F(TransportTest, PlayIndexOpensTheFileAndRefreshes)
{
    Entries(3);
    PlayIndex(core, 2);
    EXPECT_EQ(fake.state.CurrentIndex, 2);
    EXPECT_EQ(EngineCalls(), std::vector<std::string>{"File:" + Path(2)});
    EXPECT_EQ(fake.views.calls, std::vector<std::string>{"List"});
}

TEST_F(TransportTest, PlayIndexOutsideTheEntriesDoesNothing)
{
    Entries(2);
    for (int32_t n : {0, -1, 3, INT32_MAX, INT32_MIN})
        PlayIndex(core, n);
    EXPECT_TRUE(EngineCalls().empty());
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_EQ(fake.state.CurrentIndex, 0);
}

TEST_F(TransportTest, MissingFileIsToldAndThePlayingSongGoesOn)
{
    Entries(2);
    PlayIndex(core, 1);
    fake.state.Playlist.push_back("/gone/away/song.mp3");
    PlayIndex(core, 3);
    EXPECT_EQ(fake.notifier.messages, std::vector<std::string>{
                                          "Could not play the file song.mp3 because it could not be found!"});
    EXPECT_EQ(fake.state.CurrentIndex, 1);
    EXPECT_EQ(EngineCalls().size(), 1u);
}

TEST_F(TransportTest, NextAndPreviousWrapInOrder)
{
    Entries(3);
    struct Case {
        int32_t current;
        bool next;
        int32_t played;
    };
    const Case cases[] = {
        {3, true, 1}, {1, false, 3}, {-1, true, 1}, {-1, false, 3},
        {0, true, 1}, {0, false, 3}, {1, true, 2},  {2, false, 1},
        {7, true, 1}, {7, false, 3},
    };
    for (const Case& c : cases) {
        fake.state.CurrentIndex = c.current;
        EngineCalls().clear();
        c.next ? NextSong(core) : PreviousSong(core);
        EXPECT_EQ(fake.state.CurrentIndex, c.played) << c.current << (c.next ? " next" : " prev");
        EXPECT_EQ(EngineCalls(), std::vector<std::string>{"File:" + Path(c.played)});
    }
}

TEST_F(TransportTest, NextAndPreviousOnAnEmptyPlaylistDoNothing)
{
    NextSong(core);
    PreviousSong(core);
    fake.state.PlaylistRandom = true;
    NextSong(core);
    EXPECT_TRUE(EngineCalls().empty());
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_EQ(fake.state.CurrentIndex, 0);
}

TEST_F(TransportTest, RandomPicksThenRestartsThePick)
{
    Entries(4);
    fake.state.PlaylistRandom = true;
    fake.random.values = {0.6}; // picks 3 of 4
    for (auto step : {NextSong, PreviousSong}) {
        EngineCalls().clear();
        step(core);
        EXPECT_EQ(fake.state.CurrentIndex, 3);
        EXPECT_EQ(EngineCalls(), (std::vector<std::string>{"File:" + Path(3), "File:" + Path(3)}));
    }
}

TEST_F(TransportTest, RandomPickOfAMissingFileRestartsTheCurrentEntry)
{
    Entries(2);
    fake.state.Playlist.push_back("/gone/x.mp3");
    fake.state.PlaylistRandom = true;
    fake.state.CurrentIndex = 1;
    fake.random.values = {0.9}; // picks 3, missing
    NextSong(core);
    EXPECT_EQ(fake.notifier.messages.size(), 1u);
    EXPECT_EQ(EngineCalls(), std::vector<std::string>{"File:" + Path(1)});
}

TEST_F(TransportTest, StopSetsTheFlagFirstAndForgetsTheCurrentEntry)
{
    Entries(2);
    PlayIndex(core, 2);
    EngineCalls().clear();
    StopSong(core);
    EXPECT_TRUE(fake.state.StopRequested);
    EXPECT_EQ(fake.state.CurrentIndex, -1);
    EXPECT_EQ(EngineCalls(), (std::vector<std::string>{"Stop", "Seek:0"}));
}

TEST_F(TransportTest, PlayRefreshesOnlyAVisibleList)
{
    PlaySong(core);
    EXPECT_TRUE(fake.views.calls.empty());
    fake.views.visible = true;
    PlaySong(core);
    PauseSong(core);
    EXPECT_EQ(fake.views.calls, std::vector<std::string>{"List"});
    EXPECT_EQ(EngineCalls(), (std::vector<std::string>{"Play", "Play", "Pause"}));
}

TEST_F(TransportTest, StateChangesSetTheMenuAndAdvance)
{
    Entries(2);
    PlayIndex(core, 1);
    fake.views.calls.clear();
    OnPlayStateChange(core, 0, 2);
    OnPlayStateChange(core, 2, 1);
    OnPlayStateChange(core, 1, 7);
    EXPECT_EQ(fake.views.calls, (std::vector<std::string>{"Menu:0", "Menu:2"}));

    // A song that ends by itself leads to the next one.
    OnPlayStateChange(core, 2, 0);
    EXPECT_EQ(fake.state.CurrentIndex, 2);

    // A stop from the menu does not advance; the next end of a song does.
    StopSong(core);
    OnPlayStateChange(core, 2, 0);
    EXPECT_FALSE(fake.state.StopRequested);
    EXPECT_EQ(fake.state.CurrentIndex, -1);
    PlayIndex(core, 2);
    OnPlayStateChange(core, 2, 0);
    EXPECT_EQ(fake.state.CurrentIndex, 1);
}

TEST_F(TransportTest, EndWithAnEmptyPlaylistOnlySetsTheMenu)
{
    fake.state.StopRequested = true;
    OnPlayStateChange(core, 2, 0);
    EXPECT_EQ(fake.views.calls, std::vector<std::string>{"Menu:1"});
    EXPECT_TRUE(fake.state.StopRequested);
    EXPECT_TRUE(EngineCalls().empty());
}

TEST_F(TransportTest, EngineErrorTellsTheUserAndMovesOn)
{
    Entries(3);
    PlayIndex(core, 1);
    OnEngineError(core);
    EXPECT_EQ(fake.notifier.messages,
              std::vector<std::string>{
                  "Could not play the file 1.mp3 because it is damaged or its format is not supported."});
    EXPECT_EQ(fake.state.CurrentIndex, 2);
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(TransportTest, EngineErrorGivesUpWhenEveryEntryFailedInARow)
{
    Entries(3);
    PlayIndex(core, 1);
    EngineCalls().clear();
    for (int i = 0; i < 5; ++i)
        OnEngineError(core);
    // 1 fails -> 2, 2 fails -> 3, 3 fails -> stays stopped, later errors advance anew.
    EXPECT_EQ(EngineCalls()[0], "File:" + Path(2));
    EXPECT_EQ(EngineCalls()[1], "File:" + Path(3));
    EXPECT_EQ(EngineCalls().size(), 4u);

    // A file that plays resets the count.
    fake.state.FailedInARow = 2;
    OnPlayStateChange(core, 0, 2);
    EXPECT_EQ(fake.state.FailedInARow, 0);
}

TEST_F(TransportTest, EngineErrorOfTheThemeSoundIsIgnored)
{
    Entries(2);
    fake.state.ThemeSoundPlaying = true;
    OnEngineError(core);
    EXPECT_TRUE(fake.notifier.messages.empty());
    EXPECT_TRUE(EngineCalls().empty());
    EXPECT_FALSE(fake.state.ThemeSoundPlaying);
}

TEST_F(TransportTest, AFailureInsideEndsInTheErrorWindow)
{
    class ThrowingEngine : public FakeEngine {
        void SetFileName(const std::string&) override { throw std::runtime_error("device lost"); }
    } engine;
    Core failing{fake.state, fake.random, fake.settings, engine, fake.views, fake.notifier, fake.errors};
    Entries(1);
    PlayIndex(failing, 1);
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].Description, "device lost");
}

} // namespace
