#include "playback/StreamRetry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

struct Drop {
    double played;           // seconds of sound since the stream was last opened
    std::optional<int> wait; // ms before the next try; none: told
};

// Each row: the drops in a row and what each one gets.
struct Round {
    const char* what;
    std::vector<Drop> drops;
};

TEST(StreamRetry, ThreeTriesOverAboutTenSecondsThenTold)
{
    const Round rounds[] = {
        {"a station gone for good", {{60, 1000}, {0, 3000}, {0, 6000}, {0, std::nullopt}}},
        {"a try that played a while starts a fresh round",
         {{60, 1000}, {0, 3000}, {12, 1000}, {0, 3000}, {0, 6000}, {0, std::nullopt}}},
        {"short plays between drops count on",
         {{60, 1000}, {2, 3000}, {2, 6000}, {2, std::nullopt}}},
        {"after giving up, nothing more",
         {{0, 1000}, {0, 3000}, {0, 6000}, {0, std::nullopt}, {0, std::nullopt}}},
    };
    for (const Round& round : rounds) {
        StreamRetry retry;
        EXPECT_FALSE(retry.underWay()) << round.what;
        for (size_t i = 0; i < round.drops.size(); ++i) {
            EXPECT_EQ(retry.afterDrop(round.drops[i].played), round.drops[i].wait)
                << round.what << ", drop " << i + 1;
            EXPECT_TRUE(retry.underWay()) << round.what;
        }
    }
}

TEST(StreamRetry, AStreamChosenAnewStartsAFreshRound)
{
    StreamRetry retry;
    retry.afterDrop(0);
    retry.afterDrop(0);
    retry.reset();
    EXPECT_FALSE(retry.underWay());
    EXPECT_EQ(retry.afterDrop(0), 1000);
}

} // namespace
