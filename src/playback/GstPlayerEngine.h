#pragma once
#include "core/PlayerEngine.h"
#include "playback/GstAudioOutput.h"
#include "playback/GstHandles.h"
#include "playback/HandedFiles.h"
#include "playback/NextFileHandOff.h"
#include "playback/StreamRetry.h"
#include "playback/StreamSource.h"
#include "playback/StreamTags.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

class QTimer;

// PlayerEngine on one GStreamer playbin for the whole run, made with the first file; only
// sound is played.
//
// Threads: the engine and its pipeline may be made on a worker (GStreamer's set-up is slow)
// and then moved to the UI thread; from then on every public call and both events belong to
// the UI thread. GStreamer's streaming threads only post bus messages to it (see the sync
// handler); each message carries the generation it was posted in, and a message of an older
// generation (a file that was replaced or stopped) is dropped.
//
// Announcements: stateChanged when the engine's state changes: Playing when the pipeline
// reaches PLAYING, Paused when a pause has taken hold, Stopped during stop and at the end of
// the stream. Replacing a playing file stays Playing, so no Stopped is announced in between.
// A file that fails announces failed once and leaves the engine stopped without a Stopped
// announcement: the transport decides what follows.
//
// The engine keeps the pipeline and its states; its parts, one job each:
// - NextFileHandOff: the file to follow, named ahead (setNext) and taken by playbin's
//   about-to-finish on a streaming thread that never waits for the UI thread (nextTaken);
// - HandedFiles: the files taken, until each is heard (queuedStarted), and a failure of one,
//   told (failed) only after the file before was heard to its end: until then its error
//   leaves the output alone;
// - GstAudioOutput: the sound output in one format, with volume and balance.
// A replacement while playing switches through the hand-off, after a flushing seek to the
// end of the current file, so the sound output stays open; where that cannot work the
// pipeline goes down to READY as before.
//
// An http or https address is a stream (StreamSource): it has no length and no seek, nothing
// follows it without a gap, its title and station are announced as they come (StreamTags),
// and a stream that drops after it played is opened again quietly (StreamRetry) before its
// failure is told.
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
    void setNext(const std::string& path) override;
    double currentPosition() override;
    void setCurrentPosition(double seconds) override;
    double duration() override;
    PlayState playState() override;
    int32_t volume() override;
    int32_t balance() override;
    std::string failureReason() override { return lastError_; }
    bool playsStream() override { return stream_; }

    // The first error message of the current file; empty when it had none.
    std::string lastErrorText() const { return lastError_; }
    // The playbin itself, borrowed, made on first need (the first file, or this call).
    GstElement* pipeline();
    // Whether GStreamer's pipeline has been made yet.
    bool hasPipeline() const { return playbin_ != nullptr; }

  protected:
    void applyVolume(int32_t volume) override;
    void applyBalance(int32_t balance) override;

  private:
    static GstBusSyncReply onSyncMessage(GstBus* bus, GstMessage* message, gpointer self);
    void postTaken(const std::string& path); // a streaming thread
    void onNextTaken(const std::string& path);
    void onStreamStarted();
    // The position the output reports, when it answers.
    std::optional<double> outputPosition();
    void announceStarted();
    void failHanded();
    // A handed file failed before the current one reached PLAYING: that one is opened again
    // alone.
    void replayBeforeFailure();
    // The output went away: hold the place and wait for it (see outputLost).
    void onOutputLost();
    void onRecoveryTick();
    void onMessage(GstMessage* message, uint64_t generation);
    void onStateChanged(GstMessage* message);
    void onEndOfStream();
    void onError(const std::string& text);
    void onPrerolled();
    void onTags(GstMessage* message);
    // A stream ended or failed: one that played (or is being tried again) is opened again
    // after a while, else the failure is told.
    void onStreamFailure(const std::string& reason);

    // Puts the pipeline to READY and makes every message posted so far stale.
    void reset();
    // Plays the file from its start after a reset (or prerolls it, paused).
    void open(const std::string& path, GstState target = GST_STATE_PLAYING);
    // Hands over to the file in place while playing; false when that cannot work.
    bool switchInPlace(const std::string& path);
    void report(PlayState state);
    void seek(double seconds);
    void queryDuration();

    std::string fileName_;
    GstAudioOutput output_;
    NextFileHandOff handOff_;
    GstElementPtr playbin_;
    HandedFiles handed_; // taken by playbin, not heard yet
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> failed_{false};      // an ERROR was posted since the last Reset
    GstState target_ = GST_STATE_NULL;     // what the last call asked the pipeline for
    PlayState state_ = PlayState::Stopped; // the state last reported
    bool prerolled_ = false;               // ASYNC_DONE seen since the last Reset: seeks work
    bool reachedPlaying_ = false;          // the pipeline was PLAYING since the last Reset
    double pendingSeek_ = 0;               // a seek asked for before preroll, applied at ASYNC_DONE
    double lastPosition_ = 0;              // answers while a seek makes the position unknown
    double duration_ = 0;
    std::string lastError_;
    StreamSource source_;
    StreamTags streamTags_;
    StreamRetry retry_;
    bool stream_ = false; // the file opened last is a stream

    // The output went away: the place to go on from, whether to play on, and the timer
    // that looks for the output meanwhile.
    bool outputLost_ = false;
    double lostAt_ = 0;
    bool playOnReturn_ = false;
    QTimer* recovery_ = nullptr;
    std::string switching_;           // a switch in place under way, not started yet
    bool openedStartPending_ = false; // the STREAM_START of the file opened last is due
};
