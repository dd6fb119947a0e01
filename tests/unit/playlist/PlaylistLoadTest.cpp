// Playlist files loaded on a worker thread: the same entries, order and messages as a load
// done at once, handed to the UI thread in batches.
#include "playlist/PlaylistLoad.h"
#include "core/FilePaths.h"
#include "playlist/PlaylistFile.h"

#include "PlaylistTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>

namespace
{

const std::string kMissingFiles = "One or more of the files in list.m3u could not be found. The "
                                  "file(s) have not been added to the playlist.";
const std::string kNoneFound =
    "None of the files in list.m3u could be found. The playlist has not been changed.";
const std::string kListsNoFiles =
    "The playlist list.m3u lists no files. The playlist has not been changed.";

const std::vector<std::string> kOld{"/old/a.mp3", "/old/b.mp3"};

// Three media files, and the playlist files made of them.
struct Library {
    MediaFolder media;
    std::string a = media.make("a.mp3"), b = media.make("b.mp3"), c = media.make("c.mp3");
    std::string missing = (media.dir / "gone.mp3").string();

    // "A", "B" and "C" stand for the three files, "M" for one that does not exist; every
    // other character stands for itself.
    std::string expand(const std::string& text) const
    {
        std::string out;
        for (const char ch : text)
            out += ch == 'A'   ? a
                   : ch == 'B' ? b
                   : ch == 'C' ? c
                   : ch == 'M' ? missing
                               : std::string(1, ch);
        return out;
    }
    std::vector<std::string> expand(const std::vector<std::string>& names) const
    {
        std::vector<std::string> out;
        for (const auto& n : names)
            out.push_back(expand(n));
        return out;
    }
    std::string write(const std::string& name, const std::string& text) const
    {
        return media.dir.write(name, expand(text)).string();
    }
};

// What a load left behind.
struct Outcome {
    std::vector<std::string> entries;
    std::vector<std::string> messages;
    std::vector<std::string> announced;
    int firstEntryIns = 0;
    int32_t current = 0;
    size_t failures = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    auto list = [&out](const char* what, const std::vector<std::string>& items) {
        out << what << ":";
        for (const auto& i : items)
            out << " [" << i << "]";
        out << "\n";
    };
    list("entries", o.entries);
    list("messages", o.messages);
    list("announced", o.announced);
    return out << "first entry in: " << o.firstEntryIns << ", current " << o.current << ", "
               << o.failures << " failures\n";
}

// Loads the file into a playlist that held kOld with entry 2 current: through the worker
// when `batchSize` is given, else at once, as a core without a loader does.
Outcome loadInto(const std::string& path, std::optional<size_t> batchSize)
{
    FakeCore f(batchSize.value_or(kPlaylistBatchSize));
    f.setEntries(kOld);
    f.playlist.setCurrentIndex(2);
    f.views.calls.clear();
    Core core = f.core;
    if (!batchSize)
        core.loader = nullptr;
    Outcome o;
    loadPlaylistFile(core, path, [&o] { ++o.firstEntryIns; });
    EXPECT_TRUE(f.finishLoading());
    o.entries = f.playlist.entries();
    o.messages = f.notifier.messages;
    o.announced = f.views.calls;
    o.current = f.playlist.currentIndex();
    o.failures = f.errors.errors.size();
    EXPECT_TRUE(f.engine.calls.empty()) << "a load plays nothing itself";
    return o;
}

// What the playlist announces for `count` new entries: the first replaces the old ones, the
// rest come as ranges of up to `batchSize`.
std::vector<std::string> rangesFor(size_t count, size_t batchSize)
{
    std::vector<std::string> calls;
    if (count == 0)
        return calls;
    calls.push_back("Replaced");
    for (size_t first = 2; first <= count; first += batchSize) {
        const size_t last = std::min(count, first + batchSize - 1);
        calls.push_back("Inserted:" + std::to_string(first) + "-" + std::to_string(last));
    }
    return calls;
}

struct LoadCase {
    std::string name;
    std::string content;              // the playlist file, as Library::expand reads it
    std::vector<std::string> entries; // empty: the old playlist stays
    std::vector<std::string> messages;
    std::string path = ""; // a path of its own instead of the written file
};

class ThreadedLoadTest : public testing::TestWithParam<LoadCase>
{
};

TEST_P(ThreadedLoadTest, GivesWhatALoadAtOnceGives)
{
    const LoadCase& c = GetParam();
    Library lib;
    const std::string path = c.path.empty() ? lib.write("list.m3u", c.content) : c.path;

    const Outcome atOnce = loadInto(path, std::nullopt);

    // The rules, as the table gives them.
    const std::vector<std::string> expected = lib.expand(c.entries);
    // A playlist that gives nothing, missing ones too, leaves the old one as it was.
    EXPECT_EQ(atOnce.entries, expected.empty() ? kOld : expected);
    EXPECT_EQ(atOnce.messages, c.messages);
    EXPECT_EQ(atOnce.firstEntryIns, expected.empty() ? 0 : 1);
    EXPECT_EQ(atOnce.current, 2) << "the caller decides what plays";
    EXPECT_EQ(atOnce.failures, 0u);

    // Through the worker, in batches of every size: the same, announced range by range.
    for (const size_t batchSize : {size_t{1}, size_t{2}, kPlaylistBatchSize}) {
        SCOPED_TRACE(batchSize);
        Outcome threaded = loadInto(path, batchSize);
        EXPECT_EQ(threaded.announced, rangesFor(expected.size(), batchSize));
        threaded.announced = atOnce.announced;
        EXPECT_EQ(threaded, atOnce);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadedLoadTest,
    testing::Values(
        LoadCase{"AllFound", "A\r\nB\r\nC\r\nA\r\nB", {"A", "B", "C", "A", "B"}, {}},
        LoadCase{"MissingEntries", "A\nM\nB\nM\nC\n", {"A", "B", "C"}, {kMissingFiles}},
        LoadCase{"MissingFirstEntry", "M\r\nM\r\nB\r\nC\r\nA", {"B", "C", "A"}, {kMissingFiles}},
        LoadCase{"OnlyTheLastFound", "M\rM\rM\rC\r", {"C"}, {kMissingFiles}},
        LoadCase{"EmptyResult", "M\r\nM\r\n", {}, {kNoneFound}},
        LoadCase{"EmptyFile", "#EXTM3U\r\n\r\n", {}, {kListsNoFiles}},
        // Found entries before the fault must not reach the playlist.
        LoadCase{"FailsToReadMidway",
                 std::string("A\r\nB\r\n\0C\r\n", 9),
                 {},
                 {"Could not read the playlist list.m3u because it is not a text file."}},
        LoadCase{"ReadError",
                 "",
                 {},
                 {"Could not read the playlist mem because it could not be read."},
                 "/proc/self/mem"},
        LoadCase{"MissingPlaylist",
                 "",
                 {},
                 {"Could not read the playlist none.m3u because it could not be found!"},
                 "/nowhere/none.m3u"}),
    [](const auto& info) { return info.param.name; });

struct SpreadCase {
    std::string name;
    std::vector<std::string> lines; // as Library::expand reads them
    std::vector<std::string> entries;
};

class SpreadScanTest : public testing::TestWithParam<SpreadCase>
{
};

// The lookups shared among threads give the entries of a scan done line by line: the same
// order, the same batches, the first alone, the same counts.
TEST_P(SpreadScanTest, GivesTheEntriesOfALineByLineScan)
{
    const SpreadCase& c = GetParam();
    Library lib;
    std::string text;
    for (const auto& line : c.lines)
        text += line + "\r\n";
    const std::string path = lib.write("list.m3u", text);
    const std::vector<std::string> expected = lib.expand(c.entries);

    const size_t batchSize = 3;
    std::vector<std::vector<std::string>> expectedBatches;
    for (size_t i = 0; i < expected.size();) {
        const size_t n = i == 0 ? 1 : std::min(batchSize, expected.size() - i);
        expectedBatches.emplace_back(expected.begin() + static_cast<ptrdiff_t>(i),
                                     expected.begin() + static_cast<ptrdiff_t>(i + n));
        i += n;
    }

    for (const PlaylistScanSpread spread :
         {PlaylistScanSpread{.threads = 1, .chunk = 1},
          PlaylistScanSpread{.threads = 2, .chunk = 1},
          PlaylistScanSpread{.threads = 3, .chunk = 2},
          PlaylistScanSpread{.threads = 4, .chunk = 5}, PlaylistScanSpread{}}) {
        SCOPED_TRACE(testing::Message() << spread.threads << " threads of " << spread.chunk);
        std::vector<std::vector<std::string>> batches;
        std::optional<PlaylistScanEnd> end;
        scanPlaylistFile(
            path, batchSize, std::stop_token(),
            [&](PlaylistBatch part) {
                EXPECT_FALSE(end) << "no entries after the outcome";
                batches.push_back(std::move(part.entries));
            },
            [&](const PlaylistScanEnd& outcome) { end = outcome; }, spread);
        EXPECT_EQ(batches, expectedBatches);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->status, ReadStatus::Ok);
        EXPECT_EQ(end->lines, c.lines.size());
        EXPECT_EQ(end->found, expected.size());
    }
}

std::vector<std::string> repeated(const std::vector<std::string>& lines, size_t times)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < times; ++i)
        out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadScanTest,
    testing::Values(
        SpreadCase{"AllFound", repeated({"A", "B", "C"}, 9), repeated({"A", "B", "C"}, 9)},
        SpreadCase{"MissingInTheMiddle", repeated({"A", "M", "B", "M", "M", "C"}, 7),
                   repeated({"A", "B", "C"}, 7)},
        SpreadCase{"MissingAtTheStart",
                   {"M", "M", "M", "A", "B", "C", "A", "B"},
                   {"A", "B", "C", "A", "B"}},
        SpreadCase{
            "MissingAtTheEnd", {"A", "B", "C", "A", "M", "M", "M", "M"}, {"A", "B", "C", "A"}},
        SpreadCase{"AllMissing", repeated({"M"}, 20), {}},
        SpreadCase{"RelativeLines", repeated({"a.mp3", "gone.mp3", "b.mp3", "c.mp3", "M"}, 6),
                   repeated({"A", "B", "C"}, 6)}),
    [](const auto& info) { return info.param.name; });

class SecondLoadTest : public testing::Test
{
  protected:
    Library lib;
    FakeCore f{1}; // one entry per batch: a task per entry
    std::vector<std::string> firstIns;

    void start(const std::string& path, const std::string& tag)
    {
        loadPlaylistFile(f.core, path, [this, tag] { firstIns.push_back(tag); });
    }
};

// The first load's entries were all found and waiting for the UI thread: none arrives.
TEST_F(SecondLoadTest, CancelsTheFirstBeforeItsEntriesArrive)
{
    f.setEntries(kOld);
    start(lib.write("first.m3u", "A\r\nB\r\nM\r\n"), "first");
    ASSERT_TRUE(f.ui.waitUntilWaiting(3)) << "two entries and the end";
    start(lib.write("list.m3u", "C\r\nA\r\n"), "second");
    ASSERT_TRUE(f.finishLoading());
    f.ui.runPending();

    EXPECT_EQ(f.playlist.entries(), lib.expand(std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(firstIns, std::vector<std::string>{"second"});
    EXPECT_TRUE(f.notifier.messages.empty()) << "the first load's missing file is not told";
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"Replaced", "Inserted:2-2"}));
}

// The first load had replaced the playlist and started its first entry: the second load's
// entries replace those, and nothing more of the first arrives.
TEST_F(SecondLoadTest, CancelsTheFirstAfterItsFirstEntry)
{
    f.setEntries(kOld);
    start(lib.write("first.m3u", "A\r\nB\r\nC\r\nM\r\n"), "first");
    ASSERT_TRUE(f.ui.runUntil([this] { return !firstIns.empty(); }));
    EXPECT_EQ(f.playlist.entries(), std::vector<std::string>{lib.a});
    start(lib.write("list.m3u", "B\r\nM\r\nC\r\n"), "second");
    ASSERT_TRUE(f.finishLoading());
    f.ui.runPending();

    EXPECT_EQ(f.playlist.entries(), lib.expand(std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(firstIns, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{kMissingFiles});
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"Replaced", "Replaced", "Inserted:2-2"}));
}

// A second load that gives nothing keeps the playlist as it is and tells why.
TEST_F(SecondLoadTest, ASecondLoadThatGivesNothingKeepsThePlaylist)
{
    f.setEntries(kOld);
    start(lib.write("first.m3u", "A\r\nB\r\n"), "first");
    start(lib.write("list.m3u", "M\r\n"), "second");
    ASSERT_TRUE(f.finishLoading());
    f.ui.runPending();
    EXPECT_EQ(f.playlist.entries(), kOld);
    EXPECT_TRUE(firstIns.empty());
    EXPECT_EQ(f.notifier.messages, std::vector<std::string>{kNoneFound});
}

// Going away mid-load (the program's exit) stops and joins the worker; the tasks it had
// posted find nothing to do.
TEST(ThreadedPlaylistLoader, NothingArrivesAfterItIsGone)
{
    Library lib;
    std::string content;
    for (int i = 0; i < 5000; ++i)
        content += "A\r\n";
    const std::string path = lib.write("list.m3u", content + "M\r\n");
    FakeCore f;
    f.setEntries(kOld);
    auto loader = std::make_unique<ThreadedPlaylistLoader>(f.ui, 1);
    Core core = f.core;
    core.loader = loader.get();
    int firstEntryIns = 0;
    int finished = 0;
    const auto heard = loader->finished.connect([&] { ++finished; });

    loadPlaylistFile(core, path, [&] { ++firstEntryIns; });
    ASSERT_TRUE(f.ui.waitUntilWaiting(2));
    loader.reset();
    f.ui.runPending();

    EXPECT_EQ(f.playlist.entries(), kOld);
    EXPECT_EQ(firstEntryIns, 0);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(f.notifier.messages.empty());
    EXPECT_TRUE(f.views.calls.empty());
}

// A worker whose lookups never come back (a stalled network mount) holds up neither the next
// load nor the loader's end, and what it finds afterwards goes nowhere.
TEST(ThreadedPlaylistLoader, AStuckWorkerIsLeftBehind)
{
    Library lib;
    FakeCore f;
    f.setEntries(kOld);
    struct Stall {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::promise<void> ended;
    };
    auto stall = std::make_shared<Stall>();
    const std::string stuck = lib.write("stuck.m3u", "A\r\n");
    auto loader = std::make_unique<ThreadedPlaylistLoader>(
        f.ui, kPlaylistBatchSize,
        [stall, stuck](const std::string& path, size_t batchSize, const std::stop_token& stop,
                       const std::function<void(PlaylistBatch)>& batch,
                       const std::function<void(const PlaylistScanEnd&)>& finish) {
            if (path != stuck)
                return scanPlaylistFile(path, batchSize, stop, batch, finish);
            stall->released.wait();
            // Back at last, it hands over what it found as if nothing had happened.
            batch({{"/late/entry.mp3"}});
            finish({});
            stall->ended.set_value();
        });
    Core core = f.core;
    core.loader = loader.get();

    loadPlaylistFile(core, stuck, [] {});
    loadPlaylistFile(core, lib.write("list.m3u", "B\r\nC\r\n"), [] {});
    ASSERT_TRUE(f.ui.runUntil([&] { return !loader->loading(); }));
    EXPECT_EQ(f.playlist.entries(), lib.expand(std::vector<std::string>{"B", "C"}));

    loader.reset();
    stall->release.set_value();
    stall->ended.get_future().wait();
    f.ui.runPending();
    EXPECT_EQ(f.playlist.entries(), lib.expand(std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(f.notifier.messages.empty());
}

// A view that fails while a batch goes in ends in the error window, and ends the load: the
// error window waits for the user, and no more of the file arrives meanwhile.
TEST(ThreadedPlaylistLoader, AFailingStepEndsTheLoadInTheErrorWindow)
{
    Library lib;
    FakeCore f(1);
    f.setEntries(kOld);
    const auto failingView = f.playlist.inserted.connect(
        [](int32_t, int32_t) { throw std::runtime_error("list view gone"); });
    int finished = 0;
    const auto heard = f.loader.finished.connect([&] { ++finished; });

    loadPlaylistFile(f.core, lib.write("list.m3u", "A\r\nB\r\nC\r\nM\r\n"), [] {});
    ASSERT_TRUE(f.finishLoading());
    f.ui.runPending();

    ASSERT_EQ(f.errors.errors.size(), 1u);
    EXPECT_EQ(f.errors.errors[0].description, "list view gone");
    EXPECT_EQ(f.playlist.entries(), lib.expand(std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(f.notifier.messages.empty());
    EXPECT_EQ(finished, 1);
}

// The scan on its own: the first entry alone, then full batches, then the outcome; and
// nothing once a stop was asked for.
TEST(ScanPlaylistFile, HandsOverTheFirstEntryAloneThenBatches)
{
    Library lib;
    const std::string path = lib.write("list.m3u", "M\nA\nB\nM\nC\nA\nB\n");
    std::vector<std::vector<std::string>> batches;
    std::optional<PlaylistScanEnd> end;
    const auto collect = [&](PlaylistBatch b) { batches.push_back(std::move(b.entries)); };
    const auto finish = [&](const PlaylistScanEnd& e) { end = e; };

    scanPlaylistFile(path, 2, std::stop_token(), collect, finish);
    const std::vector<std::vector<std::string>> expected{{lib.a}, {lib.b, lib.c}, {lib.a, lib.b}};
    EXPECT_EQ(batches, expected);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, ReadStatus::Ok);
    EXPECT_EQ(end->lines, 7u);
    EXPECT_EQ(end->found, 5u);

    batches.clear();
    end.reset();
    std::stop_source stopped;
    stopped.request_stop();
    scanPlaylistFile(path, 2, stopped.get_token(), collect, finish);
    EXPECT_TRUE(batches.empty());
    EXPECT_FALSE(end.has_value());

    // A stop asked for midway: the scan ends at the next line.
    std::stop_source midway;
    scanPlaylistFile(
        path, 2, midway.get_token(),
        [&](PlaylistBatch b) {
            collect(std::move(b));
            midway.request_stop();
        },
        finish);
    EXPECT_EQ(batches, std::vector<std::vector<std::string>>{{lib.a}});
    EXPECT_FALSE(end.has_value());
}

} // namespace
