#include "playback/SliderTravel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

struct Stop {
    int position;
    int32_t level;
};

TEST(SliderTravel, VolumeFollowsTheCubeOfThePosition)
{
    const Stop stops[] = {
        {0, kSilentLevel}, {24, kSilentLevel}, // below the engine's quietest level
        {25, -9612},       {100, -6000},       {250, -3612}, {500, -1806}, // the middle: -18 dB
        {750, -750},       {980, -53},         {1000, 0},    {-5, kSilentLevel},
        {1200, 0}, // outside the travel: its ends
    };
    for (const Stop& s : stops)
        EXPECT_EQ(volumeAtPosition(s.position), s.level) << "position " << s.position;
}

TEST(SliderTravel, BalanceAttenuatesTheOtherSideAsTheVolumeDoes)
{
    const Stop stops[] = {
        {0, 0},
        {20, 53},
        {100, 275},
        {500, 1806},
        {900, 6000},
        {975, 9612},
        {976, -kSilentLevel},
        {1000, -kSilentLevel},
        {-20, -53},
        {-500, -1806},
        {-1000, kSilentLevel},
        {-1500, kSilentLevel},
    };
    for (const Stop& s : stops)
        EXPECT_EQ(balanceAtPosition(s.position), s.level) << "position " << s.position;
}

// A level the slider set comes back to the same position, so opening the window again shows
// the slider where the user left it; the ends of the scales show at the ends of the travel.
TEST(SliderTravel, EveryLevelASliderSetsShowsAtItsOwnPosition)
{
    for (int p = 25; p <= kTravel; ++p)
        ASSERT_EQ(positionOfVolume(volumeAtPosition(p)), p);
    for (int p = -975; p <= 975; ++p)
        ASSERT_EQ(positionOfBalance(balanceAtPosition(p)), p);
    EXPECT_EQ(positionOfVolume(kSilentLevel), 0);
    EXPECT_EQ(positionOfVolume(-10000), 0);
    EXPECT_EQ(positionOfVolume(0), kTravel);
    EXPECT_EQ(positionOfVolume(5), kTravel);
    EXPECT_EQ(positionOfBalance(-kSilentLevel), kTravel);
    EXPECT_EQ(positionOfBalance(kSilentLevel), -kTravel);
    EXPECT_EQ(positionOfBalance(0), 0);
}

// Levels stored by earlier versions, from anywhere on the old linear scale, show at the nearest
// position.
TEST(SliderTravel, AnyStoredLevelShowsAtTheNearestPosition)
{
    for (int32_t level = kSilentLevel; level <= 0; ++level) {
        const int p = positionOfVolume(level);
        const int32_t here = volumeAtPosition(p);
        for (int other : {p - 1, p + 1})
            if (other >= 0 && other <= kTravel) {
                ASSERT_LE(std::abs(here - level), std::abs(volumeAtPosition(other) - level))
                    << "level " << level;
            }
    }
    for (int32_t level = kSilentLevel; level <= -kSilentLevel; ++level) {
        const int p = positionOfBalance(level);
        const int32_t here = balanceAtPosition(p);
        for (int other : {p - 1, p + 1})
            if (other >= -kTravel && other <= kTravel) {
                ASSERT_LE(std::abs(here - level), std::abs(balanceAtPosition(other) - level))
                    << "level " << level;
            }
    }
}

// Ten presses of a key from an end, as a user tries the slider.
TEST(SliderTravel, KeyStepsAreHeard)
{
    // An arrow from full volume: half a decibel down; a page: about 3 dB.
    EXPECT_EQ(volumeAtPosition(kTravel - kArrowStep), -53);
    EXPECT_EQ(volumeAtPosition(kTravel - kPageStep), -275);
    // Ten pages from the top reach silence, ten arrows a fifth of the travel.
    EXPECT_EQ(volumeAtPosition(kTravel - 10 * kPageStep), kSilentLevel);
    EXPECT_EQ(volumeAtPosition(kTravel - 10 * kArrowStep), -581);
    // Ten pages up from the far left of the balance bring it to the middle; the first page
    // already makes the right side heard at -60 dB.
    EXPECT_EQ(balanceAtPosition(-kTravel + kPageStep), -6000);
    EXPECT_EQ(balanceAtPosition(-kTravel + 10 * kPageStep), 0);
}

} // namespace
