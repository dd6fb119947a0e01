// The engine made on a worker: what it keeps until then, and what it passes on.
#include "playback/DeferredEngine.h"
#include "support/FakeUiQueue.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

class DeferredEngineTest : public ::testing::Test
{
  protected:
    // The worker's task runs at once, on the test's thread; its result waits in the queue
    // until the test runs it, as it waits for the UI thread.
    DeferredEngineTest() : engine(make(), tell(), ui, [](std::function<void()> task) { task(); }) {}

    DeferredEngine::Make make()
    {
        return [this] {
            ++made;
            if (failMaking)
                throw std::runtime_error("no sound module");
            auto fake = std::make_unique<FakeEngine>();
            fake->announces = true;
            real = fake.get();
            return fake;
        };
    }
    DeferredEngine::Unavailable tell()
    {
        return [this](const std::string& reason) { reasons.push_back(reason); };
    }

    int made = 0;
    bool failMaking = false;
    std::vector<std::string> reasons;
    FakeEngine* real = nullptr;
    FakeUiQueue ui;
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
    EXPECT_EQ(ui.waiting(), 0u);
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_EQ(engine.duration(), 0.0);
    EXPECT_EQ(engine.currentPosition(), 12.0);
    EXPECT_EQ(engine.volume(), -600);
    EXPECT_EQ(engine.balance(), 300);
}

TEST_F(DeferredEngineTest, CallsMadeWhileTheEngineIsMadeReachItInOrder)
{
    engine.setVolume(-20000); // held at the quietest end, as the real engine holds it
    engine.setFileName("/music/a.wav");
    engine.pause();
    engine.setCurrentPosition(12);
    engine.setBalance(700);
    engine.play();
    engine.setNext("/music/b.wav");
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->calls.empty()); // not before the UI thread has it
    EXPECT_FALSE(engine.made());
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_EQ(engine.currentPosition(), 12.0);

    std::vector<PlayState> states;
    auto watch = engine.stateChanged.connect([&](PlayState, PlayState now) {
        states.push_back(now);
        engine.setCurrentPosition(3); // a listener's call comes after those kept
    });
    ui.runPending();
    ASSERT_TRUE(engine.made());
    const std::vector<std::string> calls = {
        "File:/music/a.wav", "Pause", "Seek:12", "Play", "Seek:3", "Seek:3", "Seek:3"};
    EXPECT_EQ(real->calls, calls);
    EXPECT_EQ(states, (std::vector{PlayState::Playing, PlayState::Paused, PlayState::Playing}));
    EXPECT_EQ(real->next, "/music/b.wav");
    EXPECT_EQ(real->volumeLevel, kSilentLevel);
    EXPECT_EQ(real->balanceLevel, 700);

    // From now on calls go straight through.
    engine.setFileName("/music/c.wav");
    EXPECT_EQ(real->fileName, "/music/c.wav");
    engine.setVolume(-100);
    EXPECT_EQ(real->volumeLevel, -100);
    EXPECT_EQ(engine.volume(), -100);
    EXPECT_EQ(made, 1);
}

TEST_F(DeferredEngineTest, PrepareMakesTheEngineOnceBeforeAnyFile)
{
    engine.prepare();
    engine.prepare();
    engine.setFileName("/music/a.wav");
    EXPECT_EQ(made, 1);
    ui.runPending();
    EXPECT_EQ(real->calls, std::vector<std::string>{"File:/music/a.wav"});
    engine.prepare(); // here already
    EXPECT_EQ(made, 1);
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
    ui.runPending();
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
    engine.play();
    ui.runPending();
    EXPECT_EQ(reasons, std::vector<std::string>{"no sound module"});
    EXPECT_EQ(failures, 0); // the file is not to blame: nothing moves on to the next
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_EQ(engine.volume(), -600);

    // Making ahead of any file fails quietly: the file that comes is told of it.
    engine.prepare();
    ui.runPending();
    EXPECT_EQ(reasons.size(), 1u);

    // Each file tries again, and only the calls since then reach the engine.
    failMaking = false;
    engine.setFileName("/music/b.wav");
    ui.runPending();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(reasons.size(), 1u);
    EXPECT_EQ(real->calls, std::vector<std::string>{"File:/music/b.wav"});
    EXPECT_EQ(real->volumeLevel, -600);
    EXPECT_EQ(engine.playState(), PlayState::Playing);
}

TEST(DeferredEngineWorker, MakesTheEngineOnAnotherThreadAndAResultForNobodyGoesNowhere)
{
    FakeUiQueue ui;
    std::thread::id makingThread;
    auto engine = std::make_unique<DeferredEngine>(
        [&makingThread] {
            makingThread = std::this_thread::get_id();
            return std::make_unique<FakeEngine>();
        },
        [](const std::string&) {}, ui);
    engine->setFileName("/music/a.wav");
    ASSERT_TRUE(ui.runUntil([&] { return engine->made(); }));
    EXPECT_NE(makingThread, std::this_thread::get_id());

    // An engine gone before its real one arrives.
    auto gone = std::make_unique<DeferredEngine>([] { return std::make_unique<FakeEngine>(); },
                                                 [](const std::string&) {}, ui);
    gone->prepare();
    ASSERT_TRUE(ui.waitUntilWaiting(1));
    gone.reset();
    EXPECT_EQ(ui.runPending(), 1u);
}

// Going while the engine is made waits for the making to end, as the exit that follows takes
// away what it uses.
TEST(DeferredEngineWorker, GoingWaitsForAMakingUnderWay)
{
    using namespace std::chrono_literals;
    FakeUiQueue ui;
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    auto engine = std::make_unique<DeferredEngine>(
        [&] {
            entered = true;
            for (int i = 0; i < 5000 && !release; ++i)
                std::this_thread::sleep_for(1ms);
            finished = true;
            return std::make_unique<FakeEngine>();
        },
        [](const std::string&) {}, ui);
    engine->prepare();
    for (int i = 0; i < 5000 && !entered; ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(entered);
    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        release = true;
    });
    engine.reset();
    EXPECT_TRUE(finished);
    releaser.join();
    EXPECT_EQ(ui.runPending(), 1u); // its result goes nowhere
}

// At the program's end the queue goes right after the stand-in: a making not begun by then
// never begins, and touches neither.
TEST(DeferredEngineWorker, AMakingNotBegunWhenTheStandInAndItsQueueWentNeverBegins)
{
    int made = 0;
    std::function<void()> worker;
    {
        auto ui = std::make_unique<FakeUiQueue>();
        DeferredEngine engine(
            [&] {
                ++made;
                return std::make_unique<FakeEngine>();
            },
            [](const std::string&) {}, *ui,
            [&worker](std::function<void()> task) { worker = std::move(task); });
        engine.prepare();
    }
    ASSERT_TRUE(worker);
    std::thread(worker).join();
    EXPECT_EQ(made, 0);
}

} // namespace

// A file's pipeline that cannot be built fails when the kept call reaches the engine, from the
// UI queue, out of the caller's handler: the failure goes to the unexpected-error window
// instead of ending the program.
TEST(DeferredEngineFailure, AKeptCallThatFailsGoesToTheErrorWindow)
{
    class NoPipelineEngine : public FakeEngine
    {
      public:
        void setFileName(const std::string&) override
        {
            throw std::runtime_error("GStreamer's playbin element is missing");
        }
    };
    FakeUiQueue ui;
    FakeErrorSink errors;
    DeferredEngine engine([] { return std::make_unique<NoPipelineEngine>(); },
                          [](const std::string&) {}, ui,
                          [](std::function<void()> task) { task(); });
    engine.reportFailuresTo(errors);
    engine.setFileName("/music/a.wav");
    engine.play();
    ui.runPending();
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_NE(errors.errors.front().description.find("playbin"), std::string::npos);
    EXPECT_TRUE(engine.made());
}
