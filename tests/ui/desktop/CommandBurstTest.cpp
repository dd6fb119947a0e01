#include "desktop/CommandBurst.h"

#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

struct BurstFixture : testing::Test {
    TempDir dir;
    FakeCore fake;
    CommandBurst burst{fake.core};
    std::vector<std::string> paths;

    BurstFixture()
    {
        for (int i = 1; i <= 7; ++i)
            paths.push_back(dir.write(std::to_string(i) + ".mp3", "x").string());
        fake.setEntries(paths);
        fake.playlist.setCurrentIndex(1);
        fake.status.set(PlayState::Playing);
    }
    // Lets the burst act, as the event loop does once the calls waiting are taken.
    void settle() { QTest::qWait(50); }
};

// Thousands of Nexts and Previouses taken together are one switch, to where they add up to.
TEST_F(BurstFixture, StepsAddUpToOneSwitch)
{
    for (int i = 0; i < 2000; ++i)
        burst.step(+1);
    for (int i = 0; i < 3; ++i)
        burst.step(-1);
    EXPECT_TRUE(fake.engine.calls.empty()); // nothing yet: more may come
    settle();
    // 1997 steps from entry 1 of 7 end on 1 + 1997 mod 7 = 3.
    EXPECT_EQ(fake.playlist.currentIndex(), 3);
    EXPECT_EQ(fake.engine.calls, std::vector<std::string>{"File:" + paths[2]});

    // Steps that cancel out open nothing.
    fake.engine.calls.clear();
    burst.step(+1);
    burst.step(-1);
    settle();
    EXPECT_TRUE(fake.engine.calls.empty());
}

// Stopped, the steps move the entry Play will start, and open nothing.
TEST_F(BurstFixture, StoppedTheStepsMoveTheEntryWithoutPlaying)
{
    fake.status.set(PlayState::Stopped);
    for (int i = 0; i < 9; ++i)
        burst.step(-1);
    settle();
    // 9 steps back from entry 1 of 7 end on 1 - 9 mod 7 = 6.
    EXPECT_EQ(fake.playlist.currentIndex(), 6);
    EXPECT_TRUE(fake.engine.calls.empty());
}

TEST_F(BurstFixture, TheLastVolumeWinsAndReadsBackAtOnce)
{
    for (const int32_t level : {-100, -2000, -700})
        burst.setVolume(level);
    EXPECT_EQ(burst.pendingVolume(), -700);
    settle();
    EXPECT_EQ(fake.engine.volume(), -700);
    EXPECT_EQ(burst.pendingVolume(), std::nullopt);
}

} // namespace
