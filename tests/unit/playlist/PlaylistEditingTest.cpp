#include "playlist/PlaylistEditing.h"
#include "core/FilePaths.h"

#include "PlaylistTestSupport.h"

#include <gtest/gtest.h>

namespace
{

const std::vector<std::string> kNames{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"};

// A case name from numbers that may be negative.
std::string num(int32_t n)
{
    return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
}

// Entries named by their file name, so tables stay short.
std::vector<std::string> names(const Playlist& playlist)
{
    std::vector<std::string> names;
    for (int32_t i = 1; i <= playlist.count(); ++i)
        names.push_back(playlist.entryFileName(i));
    return names;
}

struct RemoveCase {
    int32_t count;
    int32_t current;
    int32_t selected;
    std::vector<std::string> after;
    int32_t currentAfter;
    std::string played; // file name given to the engine, "" for none
};

class RemoveSelectedTest : public testing::TestWithParam<RemoveCase>
{
};

TEST_P(RemoveSelectedTest, KeepsTheCurrentSongOrPlaysTheOneThatMovedUp)
{
    const RemoveCase& c = GetParam();
    MediaFolder media;
    FakeCore f;
    f.setEntries(media.make(std::vector<std::string>(kNames.begin(), kNames.begin() + c.count)));
    f.playlist.setCurrentIndex(c.current);
    f.views.calls.clear();

    removeSelected(f.core, c.selected);

    EXPECT_EQ(names(f.playlist), c.after);
    EXPECT_EQ(f.playlist.currentIndex(), c.currentAfter);
    EXPECT_EQ(fileNameOf(f.engine.fileName), c.played);
    EXPECT_TRUE(f.errors.errors.empty());
    ASSERT_FALSE(f.views.calls.empty());
    EXPECT_EQ(f.views.calls.front(),
              "Removed:" + std::to_string(c.selected) + "-" + std::to_string(c.selected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveSelectedTest,
    testing::Values(
        // The current entry removed: the one that moved up into its place plays.
        RemoveCase{5, 3, 3, {"a.mp3", "b.mp3", "d.mp3", "e.mp3"}, 3, "d.mp3"},
        RemoveCase{5, 1, 1, {"b.mp3", "c.mp3", "d.mp3", "e.mp3"}, 1, "b.mp3"},
        // The last one removed while current: wraps to entry 1.
        RemoveCase{5, 5, 5, {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, 1, "a.mp3"},
        // An entry above the current one: the same song keeps playing under its new number.
        RemoveCase{5, 3, 2, {"a.mp3", "c.mp3", "d.mp3", "e.mp3"}, 2, ""},
        // Below it: nothing changes for the current song.
        RemoveCase{5, 3, 4, {"a.mp3", "b.mp3", "c.mp3", "e.mp3"}, 3, ""},
        // Stopped (-1) or nothing played yet (0): no song starts.
        RemoveCase{5, -1, 1, {"b.mp3", "c.mp3", "d.mp3", "e.mp3"}, -1, ""},
        RemoveCase{5, 0, 1, {"b.mp3", "c.mp3", "d.mp3", "e.mp3"}, 0, ""},
        // The only entry: the playlist empties and playback stops.
        RemoveCase{1, 1, 1, {}, -1, ""}, RemoveCase{1, 0, 1, {}, -1, ""}),
    [](const auto& info) {
        const RemoveCase& c = info.param;
        return "Remove" + num(c.selected) + "Of" + num(c.count) + "Current" + num(c.current);
    });

TEST(RemoveSelected, RemovingTheOnlyEntryStopsTheEngine)
{
    MediaFolder media;
    FakeCore f;
    f.setEntries({media.make("a.mp3")});
    f.playlist.setCurrentIndex(1);
    f.engine.state = PlayState::Playing; // so the stop will be reported
    removeSelected(f.core, 1);
    EXPECT_EQ(f.engine.calls.front(), "Stop");
    EXPECT_TRUE(f.transport.stopPending());
}

TEST(RemoveSelected, TheCurrentEntryInRandomSelectionGivesARandomOne)
{
    MediaFolder media;
    FakeCore f;
    f.setEntries(media.make(kNames));
    f.playlist.setCurrentIndex(2);
    f.playlist.setRandom(true);
    f.random.values = {0.99}; // the last of the four left
    removeSelected(f.core, 2);
    EXPECT_EQ(fileNameOf(f.engine.fileName), "e.mp3");
    EXPECT_EQ(f.playlist.currentIndex(), 4);
}

TEST(RemoveSelected, NoOrAStaleSelectionDoesNothing)
{
    for (int32_t selected : {0, -1, 6}) {
        FakeCore f;
        f.setEntries({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/m/d.mp3", "/m/e.mp3"});
        f.playlist.setCurrentIndex(3);
        f.views.calls.clear();
        removeSelected(f.core, selected);
        EXPECT_EQ(f.playlist.count(), 5) << selected;
        EXPECT_EQ(f.playlist.currentIndex(), 3) << selected;
        EXPECT_TRUE(f.views.calls.empty()) << selected;
    }
}

struct MoveCase {
    bool up;
    int32_t current;
    int32_t selected;
    std::vector<std::string> after; // empty: nothing may happen
    int32_t currentAfter;
};

class MoveSelectedTest : public testing::TestWithParam<MoveCase>
{
};

TEST_P(MoveSelectedTest, SwapsWithTheNeighbourAndFollowsTheCurrentSong)
{
    const MoveCase& c = GetParam();
    FakeCore f;
    std::vector<std::string> paths;
    for (const auto& n : kNames)
        paths.push_back("/m/" + n);
    f.setEntries(paths);
    f.playlist.setCurrentIndex(c.current);
    f.views.calls.clear();

    if (c.up)
        moveSelectedUp(f.core, c.selected);
    else
        moveSelectedDown(f.core, c.selected);

    EXPECT_EQ(f.playlist.currentIndex(), c.currentAfter);
    if (c.after.empty()) {
        EXPECT_EQ(names(f.playlist), kNames);
        EXPECT_TRUE(f.views.calls.empty());
        return;
    }
    EXPECT_EQ(names(f.playlist), c.after);
    const int32_t moved = c.up ? c.selected - 1 : c.selected + 1;
    std::vector<std::string> heard{"Swapped:" + std::to_string(c.selected) + "," +
                                   std::to_string(moved)};
    if (c.currentAfter != c.current)
        heard.push_back("Current:" + std::to_string(c.current) + ">" +
                        std::to_string(c.currentAfter));
    EXPECT_EQ(f.views.calls, heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveSelectedTest,
    testing::Values(
        MoveCase{true, 3, 3, {"a.mp3", "c.mp3", "b.mp3", "d.mp3", "e.mp3"}, 2},
        // The current song is the neighbour: it moves down a place and stays current.
        MoveCase{true, 2, 3, {"a.mp3", "c.mp3", "b.mp3", "d.mp3", "e.mp3"}, 3},
        MoveCase{true, 5, 3, {"a.mp3", "c.mp3", "b.mp3", "d.mp3", "e.mp3"}, 5},
        MoveCase{false, 3, 3, {"a.mp3", "b.mp3", "d.mp3", "c.mp3", "e.mp3"}, 4},
        MoveCase{false, 4, 3, {"a.mp3", "b.mp3", "d.mp3", "c.mp3", "e.mp3"}, 3},
        MoveCase{false, -1, 1, {"b.mp3", "a.mp3", "c.mp3", "d.mp3", "e.mp3"}, -1},
        // The first up, the last down, no selection, a stale one: nothing, not even a rebuild.
        MoveCase{true, 1, 1, {}, 1}, MoveCase{false, 5, 5, {}, 5}, MoveCase{true, 3, 0, {}, 3},
        MoveCase{false, 3, 0, {}, 3}, MoveCase{true, 3, 6, {}, 3}, MoveCase{false, 3, -2, {}, 3}),
    [](const auto& info) {
        const MoveCase& c = info.param;
        return (c.up ? "Up" : "Down") + num(c.selected) + "Current" + num(c.current);
    });

TEST(AddFileAndPlay, AppendsThePathAndPlaysItEvenInRandomSelection)
{
    MediaFolder media;
    FakeCore f;
    f.setEntries({media.make("a.mp3")});
    f.playlist.setRandom(true);
    FakeDialogs dialogs;
    dialogs.answer = media.make("new.mp3");

    addFileAndPlay(f.core, dialogs);

    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"open:media:Select Audio File"});
    EXPECT_EQ(names(f.playlist), (std::vector<std::string>{"a.mp3", "new.mp3"}));
    EXPECT_EQ(f.playlist.currentIndex(), 2);
    EXPECT_EQ(f.engine.fileName, dialogs.answer);
    EXPECT_EQ(std::vector<std::string>(f.views.calls.end() - 2, f.views.calls.end()),
              (std::vector<std::string>{"Inserted:2-2", "Current:0>2"}));
}

TEST(AddFileAndPlay, ACancelledDialogAddsAndPlaysNothing)
{
    FakeCore f;
    FakeDialogs dialogs;
    addFileAndPlay(f.core, dialogs);
    EXPECT_EQ(f.playlist.count(), 0);
    EXPECT_TRUE(f.engine.calls.empty());
    EXPECT_TRUE(f.views.calls.empty());
}

TEST(ClearPlaylist, EmptiesThePlaylistAndAnnouncesIt)
{
    FakeCore f;
    f.setEntries({"/m/a.mp3", "/m/b.mp3"});
    f.playlist.setCurrentIndex(2);
    f.views.calls.clear();
    clearPlaylist(f.core);
    EXPECT_EQ(f.playlist.count(), 0);
    EXPECT_EQ(f.playlist.currentIndex(), 2); // left for every user to range-check
    EXPECT_EQ(f.views.calls, std::vector<std::string>{"Replaced"});
}

} // namespace
