#include "playlist/ThreadedPlaylistLoader.h"

#include <cerrno>
#include <utility>

struct ThreadedPlaylistLoader::Running {
    Running(Core core, const std::string& path, std::function<void()> firstEntryIn)
        : load(core, path, std::move(firstEntryIn)), errors(core.errors)
    {
    }
    PlaylistLoad load;
    UnexpectedErrorSink& errors;
};

ThreadedPlaylistLoader::ThreadedPlaylistLoader(UiQueue& ui, size_t batchSize)
    : ui_(ui), batchSize_(batchSize)
{
}

ThreadedPlaylistLoader::~ThreadedPlaylistLoader()
{
    stop();
}

void ThreadedPlaylistLoader::load(Core& core, const std::string& path,
                                  std::function<void()> firstEntryIn)
{
    stop();
    running_ = std::make_shared<Running>(core, path, std::move(firstEntryIn));
    // The worker holds the load only weakly: a task that arrives after the load was cancelled
    // or the loader destroyed finds nothing and does nothing.
    const std::weak_ptr<Running> weak = running_;
    auto post = [this, weak](std::function<void(Running&)> task) {
        ui_.post([weak, task = std::move(task)] {
            if (const std::shared_ptr<Running> running = weak.lock())
                task(*running);
        });
    };
    worker_ = std::jthread([this, post, path, batchSize = batchSize_](std::stop_token stop) {
        try {
            scanPlaylistFile(
                path, batchSize, stop,
                [&](std::vector<std::string> entries) {
                    post([this, entries = std::move(entries)](Running& running) mutable {
                        step(running, [&] { running.load.add(std::move(entries)); });
                    });
                },
                [&](const PlaylistScanEnd& outcome) {
                    post([this, outcome](Running& running) {
                        step(running, [&] { running.load.finish(outcome); });
                        if (running_.get() == &running) {
                            running_.reset();
                            finished.emit();
                        }
                    });
                });
        } catch (...) {
            const UnexpectedError error = describeCurrentException(errno);
            post([this, error](Running& running) {
                cancel();
                running.errors.showUnexpectedError(error);
            });
        }
    });
}

void ThreadedPlaylistLoader::step(Running& running, const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        const int savedErrno = errno;
        const UnexpectedError error = describeCurrentException(savedErrno);
        // The error window waits for the user: no more of this load meanwhile.
        cancel();
        running.errors.showUnexpectedError(error);
    }
}

void ThreadedPlaylistLoader::cancel()
{
    const bool wasLoading = loading();
    stop();
    if (wasLoading)
        finished.emit();
}

void ThreadedPlaylistLoader::stop()
{
    running_.reset();
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}
