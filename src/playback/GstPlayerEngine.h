#pragma once
#include "core/PlayerEngine.h"
#include "playback/GstHandles.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <string>

// PlayerEngine on one GStreamer playbin for the whole run; only sound is played.
//
// Threads: every public call and both events belong to the UI thread. GStreamer's
// streaming threads only post bus messages to it (see the sync handler); each message
// carries the generation it was posted in, and a message of an older generation (a file
// that was replaced or stopped) is dropped.
//
// Announcements: stateChanged when the engine's state changes: Playing when the pipeline
// reaches PLAYING, Paused when a pause has taken hold, Stopped during stop and at the end of
// the stream. Replacing a playing file stays Playing, so no Stopped is announced in between.
// A file that fails announces failed once and leaves the engine stopped without a Stopped
// announcement: the transport decides what follows.
class GstPlayerEngine : public QObject, public PlayerEngine
{
    Q_OBJECT
  public:
    // audioSink: a gst_parse_bin description of the audio output.
    explicit GstPlayerEngine(std::string audioSink = "autoaudiosink");
    ~GstPlayerEngine() override;
    GstPlayerEngine(const GstPlayerEngine&) = delete;
    GstPlayerEngine& operator=(const GstPlayerEngine&) = delete;

    void play() override;
    void pause() override;
    void stop() override;
    void setFileName(const std::string& path) override;
    double currentPosition() override;
    void setCurrentPosition(double seconds) override;
    double duration() override;
    PlayState playState() override;
    int32_t volume() override;
    int32_t balance() override;

    // The first error message of the current file; empty when it had none.
    std::string lastErrorText() const { return lastError_; }
    // The playbin itself, borrowed, for diagnostics and tests.
    GstElement* pipeline() const { return playbin_.get(); }

  protected:
    void applyVolume(int32_t volume) override;
    void applyBalance(int32_t balance) override;

  private:
    static GstBusSyncReply onSyncMessage(GstBus* bus, GstMessage* message, gpointer self);
    void onMessage(GstMessage* message, uint64_t generation);
    void onStateChanged(GstMessage* message);
    void onEndOfStream();
    void onError(const std::string& text);
    void onPrerolled();

    // Puts the pipeline to READY and makes every message posted so far stale.
    void reset();
    void report(PlayState state);
    void seek(double seconds);
    void queryDuration();

    std::string fileName_;
    GstElementPtr playbin_;
    GstElementPtr pan_; // the audiopanorama inside playbin's audio filter
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> failed_{false};      // an ERROR was posted since the last Reset
    GstState target_ = GST_STATE_NULL;     // what the last call asked the pipeline for
    PlayState state_ = PlayState::Stopped; // the state last reported
    bool prerolled_ = false;               // ASYNC_DONE seen since the last Reset: seeks work
    double pendingSeek_ = 0;               // a seek asked for before preroll, applied at ASYNC_DONE
    double lastPosition_ = 0;              // answers while a seek makes the position unknown
    double duration_ = 0;
    int32_t volume_ = 0;
    int32_t balance_ = 0;
    std::string lastError_;
};
