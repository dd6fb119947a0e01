#pragma once
#include "core/PlayerEngine.h"
#include "core/UiQueue.h"
#include "core/UnexpectedError.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

// A PlayerEngine that stands in for the real one until it is made, and has it made on a
// worker: the sound module's libraries, GStreamer's set-up (on a first start a scan of every
// plugin) and the pipeline take long enough for a user to feel them on the UI thread.
//
// Making starts with prepare() (start-up knows that a file will play) or with the first file.
// Until then calls change nothing but the levels and a position asked for. Once making has
// started, every call is kept, in order, and given to the real engine when it arrives; until
// then the engine answers as a stopped one, with the levels and the position asked for.
// Everything the real engine announces is announced here. When it cannot be made (Make throws
// std::runtime_error), what was kept is dropped; if a file was set meanwhile, it is not played
// and `unavailable` hears why. The next file tries again. Going while the engine is made waits
// for the making to end (a few seconds at most): the exit that follows takes away the
// libraries' state it uses. A making not begun by then never begins.
class DeferredEngine final : public PlayerEngine
{
  public:
    using Make = std::function<std::unique_ptr<PlayerEngine>()>; // runs on the worker
    using Unavailable = std::function<void(const std::string& reason)>;
    // Runs a task on a thread of its own; nobody waits for it.
    using Launch = std::function<void(std::function<void()> task)>;
    DeferredEngine(Make make, Unavailable unavailable, UiQueue& ui, Launch launch = launchDetached);
    ~DeferredEngine() override;
    DeferredEngine(const DeferredEngine&) = delete;
    DeferredEngine& operator=(const DeferredEngine&) = delete;

    // Calls kept while the engine was made run from the UI queue, out of their callers'
    // handlers: their failures (a file's pipeline that cannot be built) go here instead.
    void reportFailuresTo(UnexpectedErrorSink& errors) { errors_ = &errors; }
    // Starts making the real engine, unless it is here or under way.
    void prepare();
    // Whether the real engine is here.
    bool made() const { return real_ != nullptr; }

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

    static void launchDetached(std::function<void()> task);

  protected:
    void applyVolume(int32_t level) override;
    void applyBalance(int32_t level) override;

  private:
    using Call = std::function<void(PlayerEngine&)>;
    struct Making; // what the worker and this object share of a making
    static constexpr std::chrono::seconds kMakingPatience{5};
    // To the real engine when it is here and nothing waits before the call; else kept.
    void forward(Call call);
    void adopt(std::unique_ptr<PlayerEngine> made);
    void fail(const std::string& reason);

    Make make_;
    Unavailable unavailable_;
    Launch launch_;
    // What the worker's result finds: the queue and this object, both gone with this object,
    // so a late result goes nowhere.
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Making> worker_; // the newest making started
    std::unique_ptr<PlayerEngine> real_;
    bool making_ = false;
    bool fileWaits_ = false; // a file was set while the engine was being made
    std::deque<Call> kept_;
    UnexpectedErrorSink* errors_ = nullptr;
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
