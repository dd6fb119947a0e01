#include "playback/DeferredEngine.h"

#include "playback/EngineLevels.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

DeferredEngine::DeferredEngine(Make make, Unavailable unavailable, UiQueue& ui, Launch launch)
    : make_(std::move(make)), unavailable_(std::move(unavailable)), ui_(ui),
      launch_(std::move(launch)), self_(std::make_shared<DeferredEngine*>(this))
{
}

struct DeferredEngine::Making {
    std::mutex mutex;
    std::condition_variable over;
    bool begun = false;
    bool cancelled = false;
    bool done = false;
};

// The connections go before the engine they listen to.
DeferredEngine::~DeferredEngine()
{
    if (!worker_)
        return;
    std::unique_lock lock(worker_->mutex);
    if (!worker_->begun) {
        worker_->cancelled = true;
        return;
    }
    worker_->over.wait_for(lock, kMakingPatience, [this] { return worker_->done; });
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
    launch_(
        [making = worker_, make = make_, &ui = ui_, self = std::weak_ptr<DeferredEngine*>(self_)] {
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
            // The queue outlives the engine it serves; a result for an engine gone goes nowhere.
            ui.post([self, made, reason] {
                if (const auto owner = self.lock()) {
                    if (*made)
                        (*owner)->adopt(std::move(*made));
                    else
                        (*owner)->fail(reason);
                }
            });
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
