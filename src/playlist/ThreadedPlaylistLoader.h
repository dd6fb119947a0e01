#pragma once
#include "core/Core.h"
#include "core/PlaylistLoader.h"
#include "core/UiQueue.h"
#include "playlist/PlaylistLoad.h"

#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

// Scans the playlist file on a worker thread of its own and hands the entries to the UI
// thread through the queue, batch by batch. One load at a time: a new one cancels the last.
// A cancelled worker is asked to stop but never waited for, as a lookup on a stalled network
// mount may not come back: neither the next load nor the exit hangs on it, and nothing it
// finds arrives after it was cancelled or the loader is gone.
class ThreadedPlaylistLoader final : public PlaylistLoader
{
  public:
    using Scan =
        std::function<void(const std::string& path, size_t batchSize, const std::stop_token& stop,
                           const std::function<void(PlaylistBatch)>& batch,
                           const std::function<void(const PlaylistScanEnd&)>& finish)>;

    explicit ThreadedPlaylistLoader(UiQueue& ui, size_t batchSize = kPlaylistBatchSize,
                                    Scan scan = defaultScan());
    ~ThreadedPlaylistLoader() override;
    ThreadedPlaylistLoader(const ThreadedPlaylistLoader&) = delete;
    ThreadedPlaylistLoader& operator=(const ThreadedPlaylistLoader&) = delete;

    void load(Core& core, const std::string& path, std::function<void()> firstEntryIn) override;
    void cancel() override;
    bool loading() const override { return running_ != nullptr; }

  private:
    struct Running;
    // Where workers post: emptied when the loader goes, so a worker left behind posts nothing.
    struct Outbox {
        std::mutex mutex;
        UiQueue* ui = nullptr;
    };
    static Scan defaultScan();
    // Ends the running load without announcing it.
    void stop();
    // The load's UI-side steps; a step that fails ends the load.
    void step(Running& running, const std::function<void()>& body);

    std::shared_ptr<Outbox> outbox_;
    size_t batchSize_;
    Scan scan_;
    // The load whose tasks may still change the playlist; tasks of any other find theirs gone.
    std::shared_ptr<Running> running_;
    std::stop_source stop_;
};
