#include "playback/DeferredEngine.h"

#include "playback/EngineLevels.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

DeferredEngine::DeferredEngine(Make make, Unavailable unavailable)
    : make_(std::move(make)), unavailable_(std::move(unavailable))
{
}

// The connections go before the engine they listen to.
DeferredEngine::~DeferredEngine() = default;

PlayerEngine& DeferredEngine::real()
{
    if (real_)
        return *real_;
    std::unique_ptr<PlayerEngine> made = make_(); // may throw: then nothing has changed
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
    return *real_;
}

void DeferredEngine::play()
{
    if (real_)
        real_->play(); // without a file there is nothing to play
}

void DeferredEngine::pause()
{
    if (real_)
        real_->pause();
}

void DeferredEngine::stop()
{
    if (real_)
        real_->stop();
    position_ = 0;
}

void DeferredEngine::setFileName(const std::string& path)
{
    if (!real_) {
        try {
            real();
        } catch (const std::runtime_error& error) {
            // Not the file's fault: no failure is announced, so nothing moves on to the next.
            unavailable_(error.what());
            return;
        }
    }
    real_->setFileName(path);
    position_ = 0;
}

void DeferredEngine::setNext(const std::string& path)
{
    if (real_)
        real_->setNext(path); // without a file there is nothing to follow
}

double DeferredEngine::currentPosition()
{
    return real_ ? real_->currentPosition() : position_;
}

void DeferredEngine::setCurrentPosition(double seconds)
{
    if (real_)
        real_->setCurrentPosition(seconds);
    else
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
