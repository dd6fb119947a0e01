/*
 * Checks the playlist reorderings. sortByPath and sortByFileName must order entries by plain byte
 * comparison, keep equal keys in their first order and carry the current entry to its new slot.
 * shufflePlaylist must draw one random slot per position and give each order about equally often.
 * Current indices count from 1, so 0, -1 and indices past the count name no entry and must pass
 * through unchanged. Every reorder, even of an empty playlist, must tell the views once with
 * "Replaced".
 */
#include "playlist/PlaylistOrder.h"

#include "PlaylistTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{

enum class Order { Path, FileName };

// One sort run: the order to use, the entries and 1-based current index before it, and what both
// must be after it.
struct SortCase {
    std::string name;
    Order order;
    std::vector<std::string> before;
    int32_t current;
    std::vector<std::string> after;
    int32_t currentAfter;
};

class SortTest : public testing::TestWithParam<SortCase>
{
};

TEST_P(SortTest, AscendingBinaryStableAndTheCurrentEntryFollowed)
{
    const SortCase& c = GetParam();
    FakeCore f;
    f.setEntries(c.before);
    f.playlist.setCurrentIndex(c.current);

    if (c.order == Order::Path)
        sortByPath(f.core);
    else
        sortByFileName(f.core);

    EXPECT_EQ(entries(f.playlist), c.after);
    EXPECT_EQ(f.playlist.currentIndex(), c.currentAfter);
    // Only the Replaced notices are taken from the views' record here, and exactly one is
    // expected, also for the empty and one-entry cases.
    EXPECT_EQ(f.views.only("Replaced"), std::vector<std::string>{"Replaced"});
}

// The last argument names each instantiation after its case, so a failure reports a name such as
// PrefixFirst in place of a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortTest,
    testing::Values(
        SortCase{
            "PathByFolder", Order::Path, {"/b/x.mp3", "/a/y.mp3"}, 0, {"/a/y.mp3", "/b/x.mp3"}, 0},
        SortCase{"FileNameIgnoresFolder",
                 Order::FileName,
                 {"/a/y.mp3", "/b/x.mp3"},
                 0,
                 {"/b/x.mp3", "/a/y.mp3"},
                 0},
        // Upper case before lower, digits as characters, bytes above 127 after ASCII.
        SortCase{"BinaryComparison",
                 Order::Path,
                 {"a.mp3", "b.mp3", "\xc3\xa9.mp3", "B.mp3", "Z.mp3", "9.mp3", "10.mp3"},
                 0,
                 {"10.mp3", "9.mp3", "B.mp3", "Z.mp3", "a.mp3", "b.mp3", "\xc3\xa9.mp3"},
                 0},
        // A shorter text that begins the longer one comes first.
        SortCase{"PrefixFirst", Order::Path, {"/m/ab", "/m/a"}, 0, {"/m/a", "/m/ab"}, 0},
        // Equal file names in different folders keep their order.
        SortCase{"FileNameStable",
                 Order::FileName,
                 {"/z/same.mp3", "/c/b.mp3", "/a/same.mp3", "/b/a.mp3"},
                 0,
                 {"/b/a.mp3", "/c/b.mp3", "/z/same.mp3", "/a/same.mp3"},
                 0},
        // The current entry keeps being current under its new number.
        SortCase{"CurrentFollowedByPath",
                 Order::Path,
                 {"/m/c", "/m/b", "/m/a"},
                 1,
                 {"/m/a", "/m/b", "/m/c"},
                 3},
        SortCase{"CurrentStaysByFileName",
                 Order::FileName,
                 {"/x/c", "/y/b", "/z/a"},
                 2,
                 {"/z/a", "/y/b", "/x/c"},
                 2},
        SortCase{"CurrentMovesByFileName",
                 Order::FileName,
                 {"/x/c", "/y/b", "/z/a"},
                 3,
                 {"/z/a", "/y/b", "/x/c"},
                 1},
        // The same path twice, the second current: the first of the two is taken.
        SortCase{"EqualPathsFirstTaken",
                 Order::Path,
                 {"/m/x", "/m/a", "/m/x"},
                 3,
                 {"/m/a", "/m/x", "/m/x"},
                 2},
        // A current index naming no entry is left as it is.
        SortCase{"StoppedIndexKept", Order::Path, {"/m/b", "/m/a"}, -1, {"/m/a", "/m/b"}, -1},
        SortCase{
            "NothingPlayedIndexKept", Order::FileName, {"/m/b", "/m/a"}, 0, {"/m/a", "/m/b"}, 0},
        SortCase{"StaleIndexKept", Order::Path, {"/m/b", "/m/a"}, 7, {"/m/a", "/m/b"}, 7},
        // Nothing or one entry: unchanged, the views rebuilt all the same.
        SortCase{"EmptyPlaylist", Order::Path, {}, 0, {}, 0},
        SortCase{"OneEntry", Order::FileName, {"/m/a"}, 1, {"/m/a"}, 1}),
    [](const auto& info) { return info.param.name; });

TEST(ShufflePlaylist, DrawsEachSlotOnceFromTheRandomSource)
{
    FakeCore f;
    f.setEntries({"a", "b", "c", "d"});
    f.playlist.setCurrentIndex(1);
    f.random.values = {0.0}; // every draw picks slot 1: swaps (4,1), (3,1), (2,1)

    shufflePlaylist(f.core);

    // Traced through the swaps: a b c d becomes d b c a, then c b d a, then b c d a.
    EXPECT_EQ(entries(f.playlist), (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(f.playlist.currentIndex(), 4); // "a" followed by its position
    // Four entries take three draws; the first slot keeps whatever is left, so no draw is spent on
    // it.
    EXPECT_EQ(f.random.drawn, 3u);
    EXPECT_EQ(f.views.only("Replaced"), std::vector<std::string>{"Replaced"});
}

TEST(ShufflePlaylist, KeepsEveryEntryAndTheCurrentOne)
{
    FakeCore f;
    RandomSource random;
    random.seed(12.5f);
    // The Core is put together by hand so that the seeded RandomSource replaces the fake one,
    // while every other part stays shared with f.
    Core core{f.playlist, f.status, random,      f.settings,   f.engine,
              f.notifier, f.errors, f.transport, f.streamNames};
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i)
        paths.push_back("/m/" + std::to_string(i % 700) + ".mp3"); // duplicates included
    f.setEntries(paths);
    f.playlist.setCurrentIndex(500);

    shufflePlaylist(core);

    std::vector<std::string> after = entries(f.playlist);
    EXPECT_NE(after, paths);
    // Index 500 counts from 1, so the current entry was paths[499]; that path occurs once, because
    // the duplicates are only the paths 0 to 299.
    EXPECT_EQ(f.playlist.entry(f.playlist.currentIndex()), paths[499]);
    // Sorting both lists compares them as multisets, so every duplicate must survive the shuffle
    // as often as it was there.
    std::sort(after.begin(), after.end());
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(after, paths);
}

TEST(ShufflePlaylist, GivesEveryOrderAboutEquallyOften)
{
    FakeCore f;
    RandomSource random;
    random.seed(7.25f);
    Core core{f.playlist, f.status, random,      f.settings,   f.engine,
              f.notifier, f.errors, f.transport, f.streamNames};
    std::map<std::vector<std::string>, int> seen;
    // Three entries have 3! = 6 orders, so 6000 rounds expect 1000 of each; one standard deviation
    // is sqrt(6000 · 1/6 · 5/6) ≈ 29, and 180/29 ≈ 6.2.
    for (int round = 0; round < 6000; ++round) {
        f.setEntries({"a", "b", "c"});
        shufflePlaylist(core);
        ++seen[entries(f.playlist)];
    }
    // Fewer than six distinct keys would mean some order never came out.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen) // 1000 expected; the bounds are over 6 sigma
        EXPECT_TRUE(times > 820 && times < 1180) << times;
}

TEST(ShufflePlaylist, LeavesACurrentIndexNamingNoEntry)
{
    // With three entries only 1 to 3 name an entry, so -1, 0 and 4 must each come back as given.
    for (int32_t current : {-1, 0, 4}) {
        FakeCore f;
        f.setEntries({"a", "b", "c"});
        f.playlist.setCurrentIndex(current);
        shufflePlaylist(f.core);
        EXPECT_EQ(f.playlist.currentIndex(), current);
    }
    FakeCore empty;
    shufflePlaylist(empty.core);
    EXPECT_EQ(empty.playlist.count(), 0);
    // Even with nothing to move, the views are told exactly once.
    EXPECT_EQ(empty.views.calls, std::vector<std::string>{"Replaced"});
}

} // namespace
