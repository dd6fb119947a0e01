#pragma once
#include "core/PlayerEngine.h"
#include "playback/GstHandles.h"

class PulseStreamLevels;

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

// PlayerEngine on one GStreamer playbin for the whole run, made with the first file; only
// sound is played.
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
//
// Gapless playback: playbin's about-to-finish runs on a streaming thread. It only asks the
// UI thread (nearingEnd there) and waits a bounded time for the answer, then hands playbin
// the queued file; its STREAM_START tells the UI thread that the file took over. A
// replacement while playing switches the same way, after a flushing seek to the end of the
// current file, so the sound output stays open; where that cannot work the pipeline goes
// down to READY as before.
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
    void queueNext(const std::string& path) override;
    double currentPosition() override;
    void setCurrentPosition(double seconds) override;
    double duration() override;
    PlayState playState() override;
    int32_t volume() override;
    int32_t balance() override;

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
    struct NextFileQuestion;

    static GstBusSyncReply onSyncMessage(GstBus* bus, GstMessage* message, gpointer self);
    static void onSinkElementAdded(GstBin* sink, GstBin* parent, GstElement* element,
                                   gpointer self);
    static void onAboutToFinish(GstElement* playbin, gpointer self); // a streaming thread
    void answer(const std::shared_ptr<NextFileQuestion>& question);
    void onStreamStarted();
    void onMessage(GstMessage* message, uint64_t generation);
    void onStateChanged(GstMessage* message);
    void onEndOfStream();
    void onError(const std::string& text);
    void onPrerolled();

    // Puts the pipeline to READY and makes every message posted so far stale.
    void reset();
    // Plays the file from its start after a reset.
    void open(const std::string& path);
    // Hands over to the file in place while playing; false when that cannot work.
    bool switchInPlace(const std::string& path);
    // Lets a streaming thread that waits for an answer go on without one, and forgets a
    // switch not taken yet, so that nothing the UI thread does next waits for that thread.
    void dropNextFile();
    void report(PlayState state);
    void seek(double seconds);
    void queryDuration();

    std::string audioSink_;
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
    // Also read by the thread that opens the output.
    std::atomic<int32_t> volume_{0};
    std::atomic<int32_t> balance_{0};
    // With a PulseAudio output the server sets volume and balance (serverMixes_, from the
    // moment it opens); else they are in the music.
    std::unique_ptr<PulseStreamLevels> serverLevels_;
    std::atomic<bool> serverMixes_{false};
    std::string lastError_;

    // Shared with the streaming thread that runs about-to-finish.
    std::mutex nextLock_;
    std::condition_variable nextAnswered_;
    std::shared_ptr<NextFileQuestion> question_; // asked, not answered yet
    std::string switchTo_;                       // the file a switch in place brings in
    bool closing_ = false;
    std::atomic<bool> drained_{false}; // about-to-finish came for the current file

    // UI thread only.
    bool answering_ = false; // nearingEnd is being announced: queueNext is heard
    std::string answer_;     // what queueNext said
    // Handed to playbin, not started yet, in order: a short file drains before the one
    // queued ahead of it has started.
    std::deque<std::string> queued_;
    std::string switching_;           // a switch in place under way, not started yet
    bool openedStartPending_ = false; // the STREAM_START of the file opened last is due
};
