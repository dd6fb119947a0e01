// The playlist's entries, numbered from 1, and the announcements of every change.
#include "core/Playlist.h"

#include <gtest/gtest.h>

#include <functional>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// Hooks every playlist signal and writes each call as text, such as "inserted 2,2", so a test can
// compare the whole sequence. It holds the connections as members for its own lifetime.
struct Heard {
    std::vector<std::string> calls;
    std::vector<Signal<int32_t, int32_t>::Connection> pairs;
    Signal<>::Connection replaced;
    Signal<bool>::Connection random;

    explicit Heard(Playlist& p)
    {
        // Builds a handler for a two-number signal that prefixes the numbers with the signal's
        // name.
        const auto pair = [this](const char* what) {
            return [this, what](int32_t a, int32_t b) {
                calls.push_back(std::string(what) + std::to_string(a) + "," + std::to_string(b));
            };
        };
        pairs.push_back(p.inserted.connect(pair("inserted ")));
        pairs.push_back(p.removed.connect(pair("removed ")));
        pairs.push_back(p.swapped.connect(pair("swapped ")));
        pairs.push_back(p.currentChanged.connect(pair("current ")));
        replaced = p.replaced.connect([this] { calls.push_back("replaced"); });
        random = p.randomChanged.connect(
            [this](bool r) { calls.push_back(r ? "random on" : "random off"); });
    }
};

TEST(Playlist, EntriesAreNumberedFromOne)
{
    Playlist p;
    p.assign({"/music/a.mp3", "b.wav"});
    EXPECT_EQ(p.count(), 2);
    EXPECT_EQ(p.entry(1), "/music/a.mp3");
    EXPECT_EQ(p.entry(2), "b.wav");
    // Entries run from 1 to count(). entry throws out_of_range outside that range, while isEntry
    // just answers false, for -1 as well.
    EXPECT_THROW((void)p.entry(0), std::out_of_range);
    EXPECT_THROW((void)p.entry(3), std::out_of_range);
    for (const int64_t n : {0, 1, 2, 3, -1})
        EXPECT_EQ(p.isEntry(n), n == 1 || n == 2) << n;
}

TEST(Playlist, EntryFileNameGivesTheEntrysFileNameOrNothing)
{
    Playlist p;
    p.assign({"/music/a.mp3", "b.wav"});
    EXPECT_EQ(p.entryFileName(1), "a.mp3");
    EXPECT_EQ(p.entryFileName(2), "b.wav");
    // Out of range, entryFileName gives an empty string instead of throwing.
    EXPECT_EQ(p.entryFileName(0), "");
    EXPECT_EQ(p.entryFileName(3), "");
    EXPECT_EQ(p.entryFileName(-1), "");
}

TEST(Playlist, EveryChangeIsAnnouncedAfterItTookEffect)
{
    Playlist p;
    Heard heard(p);
    std::vector<std::string> seen; // what a listener finds when it is called
    // This listener reads the entry the moment inserted fires, so it proves the entry is already
    // in place when listeners run.
    const auto look =
        p.inserted.connect([&](int32_t first, int32_t) { seen.push_back(p.entry(first)); });

    p.append("a");
    p.append("b");
    p.append("c");
    p.swap(1, 3);
    p.remove(2);
    p.assign({"x", "y"});
    p.clear();

    // Each append announces its one new index as both first and last, and remove does the same.
    // assign and clear announce only a replacement, which is why the listener saw only a, b and c.
    EXPECT_EQ(heard.calls,
              (std::vector<std::string>{"inserted 1,1", "inserted 2,2", "inserted 3,3",
                                        "swapped 1,3", "removed 2,2", "replaced", "replaced"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(p.count(), 0);
}

TEST(Playlist, ChangesThatChangeNothingAreNotAnnounced)
{
    Playlist p;
    p.assign({"a", "b"});
    Heard heard(p);
    // Indexes 0 and 3 lie outside two entries, and swapping an entry with itself or with a missing
    // one changes nothing, so nothing is heard.
    p.remove(0);
    p.remove(3);
    p.swap(1, 1);
    p.swap(1, 3);
    p.setCurrentIndex(0); // already 0
    p.setRandom(false);   // already off
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_EQ(p.entries(), (std::vector<std::string>{"a", "b"}));
}

TEST(Playlist, CurrentEntryAndRandomAnnounceOldAndNew)
{
    Playlist p;
    Heard heard(p);
    // The index starts at 0 and is not checked against the entries: on an empty playlist, 2 and -1
    // are both taken and announced as old then new.
    p.setCurrentIndex(2);
    p.setCurrentIndex(-1);
    p.setRandom(true);
    p.setRandom(false);
    EXPECT_EQ(heard.calls,
              (std::vector<std::string>{"current 0,2", "current 2,-1", "random on", "random off"}));
}

TEST(Playlist, EveryPathComesBackAsItWentIn)
{
    // Shapes of paths that share folders, or have none, or only one.
    const std::vector<std::string> paths = {
        "/music/a.mp3",
        "/music/b.mp3",
        "b.wav",
        "/music/sub/a.mp3",
        "/",
        "",
        "/music/",
        "//two//slashes",
        "http://host/live",
        "/music/a.mp3",
        "relative/x",
        "\xE9t\xE9/\xE0.ogg",
        "/music/sub/c.mp3",
    };
    Playlist p;
    p.assign(paths);
    // Duplicates, bytes that are not UTF-8, empty and slash-only paths, and a URL must all come
    // back byte for byte.
    EXPECT_EQ(p.entries(), paths);
    Playlist q;
    for (const std::string& path : paths)
        q.append(path);
    q.appendAll(paths);
    std::vector<std::string> twice = paths;
    twice.insert(twice.end(), paths.begin(), paths.end());
    EXPECT_EQ(q.entries(), twice);
    std::vector<std::string> visited;
    // However forEach splits an entry, folder followed by name must give the path back.
    q.forEach([&](std::string_view folder, std::string_view name) {
        visited.emplace_back(folder).append(name);
    });
    EXPECT_EQ(visited, twice);
    // The expected name is the text after the last slash, or the whole path when there is none,
    // because rfind gives npos and npos + 1 wraps to 0.
    for (int32_t n = 1; n <= q.count(); ++n)
        EXPECT_EQ(q.entryFileName(n), twice[static_cast<size_t>(n - 1)].substr(
                                          twice[static_cast<size_t>(n - 1)].rfind('/') + 1))
            << n;
}

TEST(Playlist, FindGivesTheFirstEntryWithThePath)
{
    Playlist p;
    p.assign({"/m/a.mp3", "/m/b.mp3", "/n/a.mp3", "/m/b.mp3", "c.wav"});
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"/m/a.mp3", 1}, {"/m/b.mp3", 2}, {"/n/a.mp3", 3}, {"c.wav", 5},
        {"/m/c.wav", 0}, {"/x/a.mp3", 0}, {"a.mp3", 0},    {"", 0},
    };
    // For duplicates the first index wins ("/m/b.mp3" is 2, not 4). A missing path gives 0, and
    // only whole paths match, so "a.mp3" finds nothing.
    for (const auto& [path, n] : cases)
        EXPECT_EQ(p.find(path), n) << path;
}

TEST(Playlist, ManyRemovalsKeepTheOthersIntact)
{
    // Enough removals for the bytes of removed names to be dropped on the way.
    Playlist p;
    std::vector<std::string> paths;
    for (int i = 0; i < 3000; ++i)
        paths.push_back("/music/" + std::to_string(i) + "-a-long-enough-file-name.mp3");
    p.assign(paths);
    std::vector<std::string> left = paths;
    for (int i = 0; i < 2500; ++i) {
        // The index steps by 7 modulo the shrinking count, giving 1, 8, 15 and so on, which
        // spreads removals over the list. left mirrors each removal so the two lists can be
        // compared whole.
        const int32_t n = 1 + (i * 7) % p.count();
        p.remove(n);
        left.erase(left.begin() + (n - 1));
    }
    // A swap of the ends and an append after so many removals must still leave exactly the
    // expected list.
    p.swap(1, p.count());
    std::swap(left.front(), left.back());
    p.append("/music/last.mp3");
    left.push_back("/music/last.mp3");
    EXPECT_EQ(p.entries(), left);
}

// A snapshot stays as it was taken, whatever the playlist does next; the playlist's own copy
// finds its folders after the snapshot is gone.
TEST(Playlist, ASnapshotKeepsTheEntriesItWasTakenOf)
{
    using Change = std::pair<const char*, std::function<void(Playlist&)>>;
    // Each change is applied twice: to a playlist that has a snapshot, and to a control copy that
    // never had one.
    const std::vector<Change> changes = {
        {"append", [](Playlist& p) { p.append("/m/c.mp3"); }},
        {"append all",
         [](Playlist& p) {
             p.appendAll({"/n/d.mp3", "/m/e.mp3"});
         }},
        {"remove", [](Playlist& p) { p.remove(1); }},
        {"swap", [](Playlist& p) { p.swap(1, 2); }},
        {"assign", [](Playlist& p) { p.assign({"/o/f.mp3"}); }},
    };
    const std::vector<std::string> before{"/m/a.mp3", "/m/b.mp3"};
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Playlist p;
        p.assign(before);
        Playlist expected;
        expected.assign(before);
        change(expected);

        // Taken before the change, the snapshot must still list the two old entries afterwards.
        auto snapshot = p.snapshot();
        change(p);
        std::vector<std::string> taken;
        snapshot->forEach([&](std::string_view folder, std::string_view name) {
            taken.emplace_back(folder).append(name);
        });
        EXPECT_EQ(taken, before);
        // With the snapshot gone, the playlist's entries and find results must match the control's
        // for every kind of change.
        snapshot.reset();
        EXPECT_EQ(p.entries(), expected.entries());
        for (int32_t n = 1; n <= expected.count(); ++n)
            EXPECT_EQ(p.find(expected.entry(n)), expected.find(expected.entry(n)));
        p.append("/m/g.mp3"); // a folder known before the copy
        // find must return count(), the index of the entry just appended.
        EXPECT_EQ(p.find("/m/g.mp3"), p.count());
    }
}

} // namespace
