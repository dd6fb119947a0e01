#pragma once
#include "core/PlayerEngine.h"

#include <functional>
#include <memory>

// A PlayerEngine that makes the real one only when the first file is set: until then it
// keeps the levels and a position asked for, and is stopped. Everything the real engine
// announces is announced here. When it cannot be made (Make throws std::runtime_error), the
// file is not played, `unavailable` hears why, and the next file tries again.
class DeferredEngine final : public PlayerEngine
{
  public:
    using Make = std::function<std::unique_ptr<PlayerEngine>()>;
    using Unavailable = std::function<void(const std::string& reason)>;
    DeferredEngine(Make make, Unavailable unavailable);
    ~DeferredEngine() override;
    DeferredEngine(const DeferredEngine&) = delete;
    DeferredEngine& operator=(const DeferredEngine&) = delete;

    void play() override;
    void pause() override;
    void stop() override;
    void setFileName(const std::string& path) override;
    void setNext(const std::string& path) override;
    double currentPosition() override;
    void setCurrentPosition(double seconds) override;
    double duration() override;
    PlayState playState() override;
    int32_t volume() override;
    int32_t balance() override;
    std::string failureReason() override;
    bool playsStream() override { return real_ && real_->playsStream(); }

  protected:
    void applyVolume(int32_t level) override;
    void applyBalance(int32_t level) override;

  private:
    PlayerEngine& real();

    Make make_;
    Unavailable unavailable_;
    std::unique_ptr<PlayerEngine> real_;
    int32_t volume_ = 0;
    int32_t balance_ = 0;
    double position_ = 0; // asked for before there was an engine
    Signal<PlayState, PlayState>::Connection stateChanged_;
    Signal<>::Connection failed_;
    Signal<std::string>::Connection nextTaken_;
    Signal<>::Connection outputLost_;
    Signal<>::Connection queuedStarted_;
    Signal<std::string>::Connection streamTitle_, stationName_;
};
