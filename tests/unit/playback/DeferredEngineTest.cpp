// The engine made with the first file: what it keeps until then, and what it passes on.
#include "playback/DeferredEngine.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

class DeferredEngineTest : public ::testing::Test
{
  protected:
    DeferredEngineTest()
        : engine(
              [this] {
                  ++made;
                  if (failMaking)
                      throw std::runtime_error("no sound module");
                  auto fake = std::make_unique<FakeEngine>();
                  fake->announces = true;
                  real = fake.get();
                  return fake;
              },
              [this](const std::string& reason) { reasons.push_back(reason); })
    {
    }

    int made = 0;
    bool failMaking = false;
    std::vector<std::string> reasons;
    FakeEngine* real = nullptr;
    DeferredEngine engine;
};

TEST_F(DeferredEngineTest, NothingIsMadeUntilAFileIsSet)
{
    engine.play();
    engine.pause();
    engine.stop();
    engine.setNext("/music/b.wav");
    engine.setVolume(-600);
    engine.setBalance(300);
    engine.setCurrentPosition(12);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_EQ(engine.duration(), 0.0);
    EXPECT_EQ(engine.currentPosition(), 12.0);
    EXPECT_EQ(engine.volume(), -600);
    EXPECT_EQ(engine.balance(), 300);
}

TEST_F(DeferredEngineTest, TheEngineMadeStartsWithTheLevelsSetBefore)
{
    engine.setVolume(-20000); // held at the quietest end, as the real engine holds it
    engine.setBalance(700);
    engine.setFileName("/music/a.wav");
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->volumeLevel, kSilentLevel);
    EXPECT_EQ(real->balanceLevel, 700);
    EXPECT_EQ(real->fileName, "/music/a.wav");
    EXPECT_EQ(engine.playState(), PlayState::Playing);

    engine.setFileName("/music/b.wav");
    EXPECT_EQ(made, 1);
    engine.setVolume(-100);
    EXPECT_EQ(real->volumeLevel, -100);
    EXPECT_EQ(engine.volume(), -100);
}

TEST_F(DeferredEngineTest, PassesOnWhatTheEngineAnnounces)
{
    std::vector<std::pair<PlayState, PlayState>> states;
    int failures = 0, taken = 0, started = 0, volumes = 0, lost = 0;
    auto a =
        engine.stateChanged.connect([&](PlayState o, PlayState n) { states.emplace_back(o, n); });
    auto b = engine.failed.connect([&] { ++failures; });
    auto c = engine.nextTaken.connect([&](const std::string&) { ++taken; });
    auto d = engine.queuedStarted.connect([&] { ++started; });
    auto e = engine.volumeChanged.connect([&](int32_t) { ++volumes; });
    auto f = engine.outputLost.connect([&] { ++lost; });

    engine.setFileName("/music/a.wav");
    real->failed.emit();
    real->nextTaken.emit("/music/b.wav");
    real->queuedStarted.emit();
    real->outputLost.emit();
    engine.setVolume(-300);
    engine.stop();

    const std::vector<std::pair<PlayState, PlayState>> expected = {
        {PlayState::Stopped, PlayState::Playing}, {PlayState::Playing, PlayState::Stopped}};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(volumes, 1); // once, not once more for the engine inside
}

TEST_F(DeferredEngineTest, WithoutAnEngineTheFileIsNotPlayedAndTheReasonIsTold)
{
    int failures = 0;
    auto failed = engine.failed.connect([&] { ++failures; });
    failMaking = true;
    engine.setVolume(-600);
    engine.setFileName("/music/a.wav");
    EXPECT_EQ(reasons, std::vector<std::string>{"no sound module"});
    EXPECT_EQ(failures, 0); // the file is not to blame: nothing moves on to the next
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_EQ(engine.volume(), -600);

    // Each file tries again.
    failMaking = false;
    engine.setFileName("/music/a.wav");
    EXPECT_EQ(made, 2);
    EXPECT_EQ(reasons.size(), 1u);
    EXPECT_EQ(real->volumeLevel, -600);
    EXPECT_EQ(engine.playState(), PlayState::Playing);
}

} // namespace
