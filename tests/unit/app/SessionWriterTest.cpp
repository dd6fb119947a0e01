#include "app/SessionWriter.h"

#include "support/FakeUiQueue.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace
{

// Records the playlists written and on which thread; a write can be held at the door until
// the test lets it in.
class GatedStore : public SessionStore
{
  public:
    FileBytes read(SessionFile) override { return {ReadStatus::Missing, {}}; }
    std::string setAside(SessionFile) override { return {}; }
    std::string path(SessionFile) const override { return "/state/session.m3u"; }
    std::string write(std::string_view playlist, std::string_view /*marks*/) override
    {
        std::unique_lock lock(mutex);
        ++entered;
        changed.notify_all();
        changed.wait(lock, [&] { return !held; });
        written.emplace_back(playlist);
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
        return failure;
    }
    void hold(bool on)
    {
        const std::lock_guard lock(mutex);
        held = on;
        changed.notify_all();
    }
    // Waits for the n-th write to come in, or to be done.
    void awaitEntered(size_t n)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered >= n; });
    }
    void awaitWritten(size_t n)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return written.size() >= n; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    size_t entered = 0;
    std::vector<std::string> written;
    std::vector<std::thread::id> threads;
    std::string failure;
};

SessionWriter::Bytes bytes(std::string playlist)
{
    return [playlist = std::move(playlist)] { return playlist; };
}

struct SessionWriterTest : testing::Test {
    std::shared_ptr<GatedStore> store = std::make_shared<GatedStore>();
    FakeUiQueue ui;
    std::vector<std::string> failures;
};

// Later writes go to a worker; those asked for while one runs come down to the newest.
TEST_F(SessionWriterTest, WritesOnAWorkerAndOnlyTheNewestOfThoseWaiting)
{
    SessionWriter writer(store, ui, [&](const std::string& reason) { failures.push_back(reason); });
    store->hold(true);
    writer.writeLater(bytes("one"), "m");
    store->awaitEntered(1);
    writer.writeLater(bytes("two"), "m");
    writer.writeLater(bytes("three"), "m");
    store->hold(false);
    store->awaitWritten(2);
    EXPECT_EQ(writer.writeNow("four", "m"), ""); // after whatever the worker still had
    const std::lock_guard lock(store->mutex);
    EXPECT_EQ(store->written, (std::vector<std::string>{"one", "three", "four"}));
    EXPECT_NE(store->threads.front(), std::this_thread::get_id());
}

// A write now (at exit) comes after the one under way, whichever thread asks: the files end
// with its bytes, never with older ones.
TEST_F(SessionWriterTest, AWriteNowIsTheLastWord)
{
    SessionWriter writer(store, ui, [&](const std::string& reason) { failures.push_back(reason); });
    store->hold(true);
    writer.writeLater(bytes("old"), "m");
    store->awaitEntered(1);
    writer.writeLater(bytes("waiting"), "m");
    std::thread exiting([&] { EXPECT_EQ(writer.writeNow("final", "m"), ""); });
    store->hold(false);
    exiting.join();
    size_t before = 0;
    {
        const std::lock_guard lock(store->mutex);
        before = store->written.size();
    }
    writer.writeLater(bytes("after"), "m"); // newer bytes still go down after it
    store->awaitWritten(before + 1);
    const std::lock_guard lock(store->mutex);
    ASSERT_GE(store->written.size(), 3u);
    EXPECT_EQ(store->written.front(), "old");
    EXPECT_EQ(store->written[store->written.size() - 2], "final");
    EXPECT_EQ(store->written.back(), "after");
}

// A worker's failure is told on the UI thread; once the writer is gone, to nobody.
TEST_F(SessionWriterTest, AFailureOnTheWorkerIsToldOnTheUiThread)
{
    store->failure = "No space left on device";
    {
        SessionWriter writer(store, ui,
                             [&](const std::string& reason) { failures.push_back(reason); });
        writer.writeLater(bytes("a"), "m");
        ASSERT_TRUE(ui.runUntil([&] { return !failures.empty(); }));
        EXPECT_EQ(failures, std::vector<std::string>{"No space left on device"});
        EXPECT_EQ(writer.writeNow("b", "m"), "No space left on device");
        writer.writeLater(bytes("c"), "m");
        store->awaitWritten(3);
        ASSERT_TRUE(ui.waitUntilWaiting(1));
    }
    ui.runPending();
    EXPECT_EQ(failures.size(), 1u);
}

// The playlist's bytes are made on the worker; when they cannot be, the files stay as they were
// and the user is told why.
TEST_F(SessionWriterTest, BytesAreMadeOnTheWorkerAndAFailureThereIsTold)
{
    SessionWriter writer(store, ui, [&](const std::string& reason) { failures.push_back(reason); });
    std::thread::id madeOn;
    writer.writeLater(
        [&] {
            madeOn = std::this_thread::get_id();
            return std::string("made");
        },
        "m");
    store->awaitWritten(1);
    EXPECT_NE(madeOn, std::this_thread::get_id());

    writer.writeLater([]() -> std::string { throw std::bad_alloc(); }, "m");
    ASSERT_TRUE(ui.runUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<std::string>{"there is not enough memory"});
    const std::lock_guard lock(store->mutex);
    EXPECT_EQ(store->written, std::vector<std::string>{"made"});
}

} // namespace
