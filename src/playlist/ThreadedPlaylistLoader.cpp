#include "playlist/ThreadedPlaylistLoader.h"

#include <cerrno>
#include <thread>
#include <utility>

#include <sys/resource.h>

namespace
{

// A million lookups on a few threads would otherwise take the processor from the UI thread on
// a busy machine. On Linux a thread's nice value is its own, and the threads it starts
// inherit it; where it cannot be raised the load simply runs as before.
void giveWayToTheUi()
{
    constexpr int kNicer = 10;
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        setpriority(PRIO_PROCESS, 0, now + kNicer);
}

} // namespace

struct ThreadedPlaylistLoader::Running {
    Running(Core core, const std::string& path, std::function<void()> firstEntryIn)
        : load(core, path, std::move(firstEntryIn)), errors(core.errors)
    {
    }
    PlaylistLoad load;
    UnexpectedErrorSink& errors;
};

ThreadedPlaylistLoader::ThreadedPlaylistLoader(UiQueue& ui, size_t batchSize, Scan scan)
    : outbox_(std::make_shared<Outbox>()), batchSize_(batchSize), scan_(std::move(scan))
{
    outbox_->ui = &ui;
}

ThreadedPlaylistLoader::~ThreadedPlaylistLoader()
{
    stop();
    const std::lock_guard lock(outbox_->mutex);
    outbox_->ui = nullptr;
}

ThreadedPlaylistLoader::Scan ThreadedPlaylistLoader::defaultScan()
{
    return [](const std::string& path, size_t batchSize, const std::stop_token& stop,
              const std::function<void(PlaylistBatch)>& batch,
              const std::function<void(const PlaylistScanEnd&)>& finish) {
        scanPlaylistFile(path, batchSize, stop, batch, finish);
    };
}

void ThreadedPlaylistLoader::load(Core& core, const std::string& path,
                                  std::function<void()> firstEntryIn)
{
    stop();
    running_ = std::make_shared<Running>(core, path, std::move(firstEntryIn));
    // The worker holds the load only weakly: a task that arrives after the load was cancelled
    // or the loader destroyed finds nothing and does nothing.
    const std::weak_ptr<Running> weak = running_;
    auto post = [outbox = outbox_, weak](std::function<void(Running&)> task) {
        const std::lock_guard lock(outbox->mutex);
        if (outbox->ui)
            outbox->ui->post([weak, task = std::move(task)] {
                if (const std::shared_ptr<Running> running = weak.lock())
                    task(*running);
            });
    };
    // The tasks may use `this`: they run on the UI thread, and only while their load is
    // running, which the loader owns.
    std::thread([this, post, path, batchSize = batchSize_, scan = scan_, stop = stop_.get_token()] {
        giveWayToTheUi();
        try {
            scan(
                path, batchSize, stop,
                [&](PlaylistBatch part) {
                    post([this, part = std::move(part)](Running& running) mutable {
                        step(running, [&] { running.load.add(std::move(part)); });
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
    }).detach();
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
    stop_.request_stop();
    stop_ = std::stop_source();
}
