#include "playback/DeferredEngine.h"

#include "playback/EngineLevels.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

struct DeferredEngine::Making {
    std::mutex mutex;
    std::condition_variable over;
    bool begun = false;
    bool cancelled = false;
    bool done = false;
};

struct DeferredEngine::Shared {
    std::mutex mutex;
    UiQueue* ui = nullptr;           // null once the stand-in is gone
    DeferredEngine* owner = nullptr; // read only on the UI thread
};

DeferredEngine::DeferredEngine(Make make, Unavailable unavailable, UiQueue& ui, Launch launch)
    : make_(std::move(make)), unavailable_(std::move(unavailable)), launch_(std::move(launch)),
      shared_(std::make_shared<Shared>())
{
    shared_->ui = &ui;
    shared_->owner = this;
}

// The connections go before the engine they listen to. A worker still making the engine
// keeps only the shared state: at exit the queue goes right after this object.
DeferredEngine::~DeferredEngine()
{
    if (worker_) {
        std::unique_lock lock(worker_->mutex);
        if (worker_->begun)
            worker_->over.wait_for(lock, kMakingPatience, [this] { return worker_->done; });
        else
            worker_->cancelled = true;
    }
    const std::lock_guard lock(shared_->mutex);
    shared_->ui = nullptr;
    shared_->owner = nullptr;
}

void DeferredEngine::launchDetached(std::function<void()> task)
{
    std::thread(std::move(task)).detach();
}

void DeferredEngine::prepare()
{
    if (real_ || making_)
        return;
    making_ = true;
    worker_ = std::make_shared<Making>();
    launch_([making = worker_, make = make_, shared = shared_] {
        {
            const std::lock_guard lock(making->mutex);
            if (making->cancelled)
                return;
            making->begun = true;
        }
        // The engine travels in a copyable holder: the queue takes copyable tasks.
        auto made = std::make_shared<std::unique_ptr<PlayerEngine>>();
        std::string reason;
        try {
            *made = make();
        } catch (const std::exception& error) {
            reason = error.what();
        }
        // A result for a stand-in gone goes nowhere: an engine made for nobody goes here, at
        // the program's end, or on the UI thread with a task the queue drops.
        {
            const std::lock_guard lock(shared->mutex);
            if (shared->ui)
                shared->ui->post([shared, made, reason] {
                    if (DeferredEngine* const owner = shared->owner) {
                        if (*made)
                            owner->adopt(std::move(*made));
                        else
                            owner->fail(reason);
                    }
                });
        }
        made.reset();
        {
            const std::lock_guard lock(making->mutex);
            making->done = true;
        }
        making->over.notify_all();
    });
}

void DeferredEngine::adopt(std::unique_ptr<PlayerEngine> made)
{
    making_ = false;
    fileWaits_ = false;
    made->setVolume(volume_);
    made->setBalance(balance_);
    stateChanged_ = made->stateChanged.connect(
        [this](PlayState oldState, PlayState newState) { stateChanged.emit(oldState, newState); });
    failed_ = made->failed.connect([this] { failed.emit(); });
    nextTaken_ = made->nextTaken.connect([this](std::string path) { nextTaken.emit(path); });
    queuedStarted_ = made->queuedStarted.connect([this] { queuedStarted.emit(); });
    outputLost_ = made->outputLost.connect([this] { outputLost.emit(); });
    streamTitle_ =
        made->streamTitle.connect([this](std::string title) { streamTitle.emit(title); });
    stationName_ = made->stationName.connect([this](std::string name) { stationName.emit(name); });
    real_ = std::move(made);
    // Calls made while these run (by listeners of what they announce) queue up behind them.
    while (!kept_.empty()) {
        const Call call = std::move(kept_.front());
        kept_.pop_front();
        if (errors_)
            armHandler(*errors_, [&] { call(*real_); });
        else
            call(*real_);
    }
}

void DeferredEngine::fail(const std::string& reason)
{
    making_ = false;
    kept_.clear();
    // Not the file's fault: no failure is announced, so nothing moves on to the next.
    if (std::exchange(fileWaits_, false))
        unavailable_(reason);
}

void DeferredEngine::forward(Call call)
{
    if (real_ && kept_.empty())
        call(*real_);
    else
        kept_.push_back(std::move(call));
}

void DeferredEngine::play()
{
    if (real_ || making_) // without a file there is nothing to play
        forward([](PlayerEngine& engine) { engine.play(); });
}

void DeferredEngine::pause()
{
    if (real_ || making_)
        forward([](PlayerEngine& engine) { engine.pause(); });
}

void DeferredEngine::stop()
{
    if (real_ || making_)
        forward([](PlayerEngine& engine) { engine.stop(); });
    position_ = 0;
}

void DeferredEngine::setFileName(const std::string& path)
{
    if (!real_) {
        prepare();
        fileWaits_ = true;
    }
    forward([path](PlayerEngine& engine) { engine.setFileName(path); });
    position_ = 0;
}

void DeferredEngine::setNext(const std::string& path)
{
    if (real_ || making_) // without a file there is nothing to follow
        forward([path](PlayerEngine& engine) { engine.setNext(path); });
}

double DeferredEngine::currentPosition()
{
    return real_ ? real_->currentPosition() : position_;
}

void DeferredEngine::setCurrentPosition(double seconds)
{
    if (real_ || making_)
        forward([seconds](PlayerEngine& engine) { engine.setCurrentPosition(seconds); });
    if (!real_)
        position_ = std::max(seconds, 0.0);
}

double DeferredEngine::duration()
{
    return real_ ? real_->duration() : 0.0;
}

PlayState DeferredEngine::playState()
{
    return real_ ? real_->playState() : PlayState::Stopped;
}

int32_t DeferredEngine::volume()
{
    return real_ ? real_->volume() : volume_;
}

int32_t DeferredEngine::balance()
{
    return real_ ? real_->balance() : balance_;
}

void DeferredEngine::applyVolume(int32_t level)
{
    volume_ = clampVolume(level);
    if (real_)
        real_->setVolume(volume_);
}

void DeferredEngine::applyBalance(int32_t level)
{
    balance_ = clampBalance(level);
    if (real_)
        real_->setBalance(balance_);
}

std::string DeferredEngine::failureReason()
{
    return real_ ? real_->failureReason() : std::string();
}
