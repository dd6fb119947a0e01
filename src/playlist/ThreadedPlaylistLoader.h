#pragma once
#include "core/Core.h"
#include "core/PlaylistLoader.h"
#include "core/UiQueue.h"
#include "playlist/PlaylistLoad.h"

#include <memory>
#include <thread>

// Scans the playlist file on a worker thread of its own and hands the entries to the UI
// thread through the queue, batch by batch. One load at a time: a new one cancels the last,
// and the destructor stops and joins the worker, so nothing arrives after it.
class ThreadedPlaylistLoader final : public PlaylistLoader
{
  public:
    explicit ThreadedPlaylistLoader(UiQueue& ui, size_t batchSize = kPlaylistBatchSize);
    ~ThreadedPlaylistLoader() override;
    ThreadedPlaylistLoader(const ThreadedPlaylistLoader&) = delete;
    ThreadedPlaylistLoader& operator=(const ThreadedPlaylistLoader&) = delete;

    void load(Core& core, const std::string& path, std::function<void()> firstEntryIn) override;
    void cancel() override;
    bool loading() const override { return running_ != nullptr; }

  private:
    struct Running;
    // Ends the running load without announcing it.
    void stop();
    // The load's UI-side steps; a step that fails ends the load.
    void step(Running& running, const std::function<void()>& body);

    UiQueue& ui_;
    size_t batchSize_;
    // The load whose tasks may still change the playlist; tasks of any other find theirs gone.
    std::shared_ptr<Running> running_;
    std::jthread worker_;
};
