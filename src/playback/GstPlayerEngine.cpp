#include "playback/GstPlayerEngine.h"

#include "core/StreamUrl.h"
#include "playback/DecoderChoice.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace
{

// playbin's flags: audio and soft volume, deinterlace and soft colour balance; no video,
// no subtitles, no visualisation. Soft volume makes the volume work with every sink.
constexpr guint kPlayFlags = 0x612;

// How long a switch in place may take before the file is opened anew instead.
constexpr int kSwitchPatienceMs = 1000;
// How often a lost output is looked for: a sound server back is heard within this.
constexpr int kRecoveryMs = 500;

} // namespace

GstPlayerEngine::GstPlayerEngine(std::string audioSink)
    : output_(std::move(audioSink)), handOff_([this](const std::string& path) { postTaken(path); }),
      handed_({
          .position = [this] { return outputPosition(); },
          .length = [this] { return duration(); },
          .playing = [this] { return target_ == GST_STATE_PLAYING; },
          .playingReached = [this] { return state_ == PlayState::Playing; },
          .heard = [this] { announceStarted(); },
          .failureReached = [this] { failHanded(); },
      }),
      recovery_(new QTimer(this))
{
    // Children, so that they go along when the engine made on a worker moves to the UI
    // thread: their queued calls and timers run where the engine runs.
    output_.setParent(this);
    handed_.setParent(this);
    recovery_->setInterval(kRecoveryMs);
    connect(recovery_, &QTimer::timeout, this, &GstPlayerEngine::onRecoveryTick);
}

// GStreamer and the playbin are made when the first file comes: most of a tray player's life
// is spent not playing, and making them costs start-up time and memory.
GstElement* GstPlayerEngine::pipeline()
{
    if (playbin_)
        return playbin_.get();
    setUpGStreamer();
    loadCommonPlugins();

    GstElement* made = gst_element_factory_make("playbin", "tamboro-player");
    if (!made)
        throw std::runtime_error(
            "GStreamer's playbin element is missing (gstreamer1.0-plugins-base)");
    GstElementPtr playbin(GST_ELEMENT(gst_object_ref_sink(made)));

    output_.attach(playbin.get());
    // Without a video sink of our own, autoplugging picks one that crashes on .mpg and .avi.
    GstElement* videoSink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(playbin.get(), "flags", kPlayFlags, "video-sink", videoSink, nullptr);

    // The bus handler compares messages with the member: it is in place before any comes.
    playbin_ = std::move(playbin);
    GstBusPtr bus(gst_element_get_bus(playbin_.get()));
    gst_bus_set_sync_handler(bus.get(), &GstPlayerEngine::onSyncMessage, this, nullptr);
    handOff_.attach(playbin_.get());
    source_.attach(playbin_.get());
    return playbin_.get();
}

GstPlayerEngine::~GstPlayerEngine()
{
    handOff_.close();
    handOff_.drop();
    if (!playbin_)
        return;
    GstBusPtr bus(gst_element_get_bus(playbin_.get()));
    gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
    gst_element_set_state(playbin_.get(), GST_STATE_NULL);
}

// Runs on whichever thread posts: it hands the message to the UI thread, tagged with the
// generation current at posting time. Returning GST_BUS_DROP gives the message to us, so
// our one reference is dropped here or when the UI thread is done with it.
GstBusSyncReply GstPlayerEngine::onSyncMessage(GstBus*, GstMessage* message, gpointer self)
{
    GstMessagePtr owned(message);
    auto* engine = static_cast<GstPlayerEngine*>(self);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_STATE_CHANGED:
    case GST_MESSAGE_STREAM_START:
        if (GST_MESSAGE_SRC(message) != GST_OBJECT(engine->playbin_.get()))
            return GST_BUS_DROP;
        break;
    case GST_MESSAGE_ERROR:
        engine->failed_ = true;
        break;
    case GST_MESSAGE_TAG: // a file's tags are the tag reader's
        if (!engine->source_.streaming())
            return GST_BUS_DROP;
        break;
    case GST_MESSAGE_EOS:
    case GST_MESSAGE_ASYNC_DONE:
    case GST_MESSAGE_DURATION_CHANGED:
        break;
    default:
        return GST_BUS_DROP;
    }
    uint64_t generation = engine->generation_.load();
    std::shared_ptr<GstMessage> held(owned.release(), GstMessageUnref());
    QMetaObject::invokeMethod(
        engine, [engine, held, generation] { engine->onMessage(held.get(), generation); },
        Qt::QueuedConnection);
    return GST_BUS_DROP;
}

void GstPlayerEngine::onMessage(GstMessage* message, uint64_t generation)
{
    if (generation != generation_.load())
        return;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_STATE_CHANGED:
        onStateChanged(message);
        break;
    case GST_MESSAGE_EOS:
        onEndOfStream();
        break;
    case GST_MESSAGE_ERROR: {
        if (output_.isSource(message)) {
            onOutputLost();
            break;
        }
        GErrorPtr error;
        GCharsPtr debug;
        gst_message_parse_error(message, outPtr(error), outPtr(debug));
        if (stream_)
            onStreamFailure(streamFailureReason(error.get(), debug.get()));
        else
            onError(error && error->message ? error->message : "Unknown playback error");
        break;
    }
    case GST_MESSAGE_TAG:
        onTags(message);
        break;
    case GST_MESSAGE_ASYNC_DONE:
        onPrerolled();
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        duration_ = 0;
        queryDuration();
        break;
    case GST_MESSAGE_STREAM_START:
        onStreamStarted();
        break;
    default:
        break;
    }
}

void GstPlayerEngine::onStateChanged(GstMessage* message)
{
    GstState oldState, newState, pending;
    gst_message_parse_state_changed(message, &oldState, &newState, &pending);
    reachedPlaying_ = reachedPlaying_ || newState == GST_STATE_PLAYING;
    // Seeks pass through PAUSED on their way back to PLAYING: only the state that the
    // last call asked for counts.
    if (newState == GST_STATE_PLAYING && target_ == GST_STATE_PLAYING)
        report(PlayState::Playing);
    else if (newState == GST_STATE_PAUSED && pending == GST_STATE_VOID_PENDING &&
             target_ == GST_STATE_PAUSED)
        report(PlayState::Paused);
}

void GstPlayerEngine::onEndOfStream()
{
    if (stream_) { // a stream never ends by itself: the connection went
        onStreamFailure("the connection was closed");
        return;
    }
    if (handed_.failureHeld()) {
        failHanded();
        return;
    }
    // A switch in place that playbin did not take: the chosen file still plays, opened anew.
    if (!switching_.empty()) {
        const std::string path = switching_;
        reset();
        open(path);
        return;
    }
    // The pipeline would stay PLAYING at the end: stop it so that Play starts over.
    reset();
    report(PlayState::Stopped);
}

// On the streaming thread that took the file: the UI thread hears of it, unless the file
// was replaced or stopped meanwhile.
void GstPlayerEngine::postTaken(const std::string& path)
{
    const uint64_t generation = generation_.load();
    QMetaObject::invokeMethod(
        this,
        [this, path, generation] {
            if (generation == generation_.load())
                onNextTaken(path);
        },
        Qt::QueuedConnection);
}

void GstPlayerEngine::setNext(const std::string& path)
{
    handOff_.setNext(path);
}

void GstPlayerEngine::onNextTaken(const std::string& path)
{
    handOff_.takeSeen();
    handed_.add(path);
    nextTaken.emit(path);
}

// Another file reached the output: the queued one, or the one a switch in place brings in.
void GstPlayerEngine::onStreamStarted()
{
    // A short file may be drained and its follower queued before its own start comes.
    if (std::exchange(openedStartPending_, false))
        return;
    if (!switching_.empty()) {
        switching_.clear();
        handOff_.clearDrained();
        duration_ = 0;
        return;
    }
    handed_.streamStarted();
}

void GstPlayerEngine::announceStarted()
{
    handOff_.clearDrained();
    fileName_ = handed_.takeFirst();
    lastError_.clear();
    duration_ = 0;
    lastPosition_ = 0;
    queuedStarted.emit();
}

std::optional<double> GstPlayerEngine::outputPosition()
{
    gint64 now = -1;
    if (!gst_element_query_position(playbin_.get(), GST_FORMAT_TIME, &now) || now < 0)
        return std::nullopt;
    return static_cast<double>(now) / GST_SECOND;
}

void GstPlayerEngine::failHanded()
{
    const std::string text = handed_.takeFailure();
    const std::string path = handed_.empty() ? fileName_ : handed_.first();
    failed_ = true;
    reset();
    fileName_ = path;
    lastError_ = text;
    state_ = PlayState::Stopped;
    failed.emit();
}

// WORKAROUND (GStreamer 1.22): a follower that fails before the current file has reached
// PLAYING (a short file drains into playbin's queues, and hands over, while it prerolls) leaves
// playbin stuck in PAUSED for good, and the file would never be heard. It is opened again,
// alone, at the place and in the state asked for; nothing is taken to follow it, and the
// failure is told at its end.
void GstPlayerEngine::replayBeforeFailure()
{
    const std::string path = fileName_;
    const std::string failure = handed_.takeFailure();
    const std::string failing = handed_.first();
    const GstState target = target_;
    // The place asked for, or the last one told: what the output played of it is not known.
    const double at = prerolled_ ? lastPosition_ : pendingSeek_;
    failed_ = true;
    reset();
    handOff_.hold();
    handed_.holdFailure(failure); // told at the end of the stream
    handed_.add(failing);
    open(path, target);
    if (at > 0) {
        pendingSeek_ = at;
        lastPosition_ = at;
    }
}

void GstPlayerEngine::onError(const std::string& text)
{
    // Before a handed file is heard, its error must not cut the file that still plays: the
    // failure waits until playback reaches it. A file handed over is the one that failed as
    // long as it has not started.
    if (!handed_.empty() && !handed_.startWaiting() && switching_.empty()) {
        if (!handed_.failureHeld()) {
            handed_.holdFailure(text);
            if (!reachedPlaying_)
                replayBeforeFailure();
            else
                handed_.watchFailure();
        }
        return;
    }
    if (lastError_.empty())
        lastError_ = text;
    failed_ = true;
    reset(); // later errors of this attempt are stale now
    state_ = PlayState::Stopped;
    failed.emit();
}

void GstPlayerEngine::onTags(GstMessage* message)
{
    GstTagList* tags = nullptr;
    gst_message_parse_tag(message, &tags);
    const StreamTags::Changes changes = streamTags_.take(tags);
    gst_tag_list_unref(tags);
    if (changes.station)
        stationName.emit(*changes.station);
    if (changes.title)
        streamTitle.emit(*changes.title);
}

void GstPlayerEngine::onStreamFailure(const std::string& reason)
{
    const std::optional<int> wait = reachedPlaying_ || retry_.underWay()
                                        ? retry_.afterDrop(reachedPlaying_ ? currentPosition() : 0)
                                        : std::nullopt;
    if (!wait) {
        onError(reason);
        return;
    }
    // Quietly: the state stays as it was while the stream is opened again.
    const std::string path = fileName_;
    failed_ = true; // down to NULL: the old connection goes for good
    reset();
    const uint64_t generation = generation_.load();
    QTimer::singleShot(*wait, this, [this, generation, path] {
        if (generation == generation_.load())
            open(path);
    });
}

void GstPlayerEngine::onPrerolled()
{
    prerolled_ = true;
    queryDuration();
    const double seconds = std::exchange(pendingSeek_, 0.0);
    if (seconds <= 0)
        return;
    // A place asked for before the length was known (a kept session's, from a file that has
    // changed since) may lie past the end: the song starts from its beginning instead of
    // ending at once.
    if (duration_ > 0 && seconds >= duration_) {
        lastPosition_ = 0;
        return;
    }
    seek(seconds);
}

void GstPlayerEngine::reset()
{
    // What was to follow goes with the file.
    handOff_.drop();
    if (playbin_) {
        gst_element_set_state(playbin_.get(), GST_STATE_READY);
        // WORKAROUND: after a stream error (GStreamer 1.22) playbin taken only down to READY
        // can hang in its next preroll for good; NULL clears it. No streaming thread runs in
        // READY, so the flag cannot change after this test.
        if (failed_.exchange(false))
            gst_element_set_state(playbin_.get(), GST_STATE_NULL);
    }
    handOff_.takesSettled(); // no streaming thread runs now
    // Messages posted before this point, including the way down to READY, are stale.
    ++generation_;
    target_ = GST_STATE_READY;
    prerolled_ = false;
    reachedPlaying_ = false;
    pendingSeek_ = 0;
    lastPosition_ = 0;
    handOff_.clearDrained();
    openedStartPending_ = false;
    handed_.clear();
    switching_.clear();
}

void GstPlayerEngine::report(PlayState state)
{
    if (state == state_)
        return;
    const PlayState old = std::exchange(state_, state);
    stateChanged.emit(old, state);
}

// Not the file's fault: the place is kept and the engine waits for the output, paused.
void GstPlayerEngine::onOutputLost()
{
    const bool first = !outputLost_;
    if (first) {
        lostAt_ = currentPosition();
        playOnReturn_ = target_ == GST_STATE_PLAYING;
    }
    outputLost_ = true;
    failed_ = true; // down to NULL: the output's connection is dead
    reset();
    pendingSeek_ = lostAt_;
    report(PlayState::Paused);
    recovery_->start();
    if (first)
        outputLost.emit();
}

void GstPlayerEngine::onRecoveryTick()
{
    // With the sound server's levels at hand, its return is watched without opening the
    // output in vain; other outputs are simply tried again.
    if (!output_.reachable())
        return;
    recovery_->stop();
    if (!playOnReturn_)
        return; // paused meanwhile: Play opens it
    const std::string path = fileName_;
    const double at = lostAt_;
    outputLost_ = false;
    reset();
    open(path);
    if (at > 0) {
        pendingSeek_ = at;
        lastPosition_ = at;
    }
}

void GstPlayerEngine::play()
{
    if (outputLost_) {
        playOnReturn_ = true;
        onRecoveryTick();
        return;
    }
    if (fileName_.empty() || target_ == GST_STATE_PLAYING)
        return;
    target_ = GST_STATE_PLAYING;
    gst_element_set_state(playbin_.get(), GST_STATE_PLAYING);
}

void GstPlayerEngine::pause()
{
    if (outputLost_) {
        playOnReturn_ = false;
        return;
    }
    // Nothing to hold while stopped.
    if (target_ != GST_STATE_PLAYING)
        return;
    target_ = GST_STATE_PAUSED;
    gst_element_set_state(playbin_.get(), GST_STATE_PAUSED);
}

void GstPlayerEngine::stop()
{
    outputLost_ = false;
    recovery_->stop();
    reset();
    // Reported during the call, so that a file set right after it cannot swallow the 0.
    report(PlayState::Stopped);
}

void GstPlayerEngine::setFileName(const std::string& path)
{
    retry_.reset();
    streamTags_.clear();
    if (outputLost_) { // played from its start once the output is back
        handOff_.drop();
        fileName_ = path;
        lostAt_ = 0;
        pendingSeek_ = 0;
        lastPosition_ = 0;
        playOnReturn_ = true;
        onRecoveryTick();
        return;
    }
    if (switchInPlace(path))
        return;
    reset();
    open(path);
}

bool GstPlayerEngine::switchInPlace(const std::string& path)
{
    if (stream_ || isStreamUrl(path) || state_ != PlayState::Playing ||
        target_ != GST_STATE_PLAYING || !prerolled_ || handOff_.drained() || !handed_.empty() ||
        !switching_.empty() || failed_)
        return false;
    gint64 end = 0;
    if (!gst_element_query_duration(playbin_.get(), GST_FORMAT_TIME, &end) || end <= 0)
        return false;
    if (!handOff_.switchTo(path))
        return false;
    // Draining the current file at once makes playbin ask for the next one, which it then
    // plays through the output that stays open; the flush drops what was still queued.
    if (!gst_element_seek_simple(playbin_.get(), GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, end)) {
        handOff_.cancelSwitch();
        return false;
    }
    switching_ = path;
    fileName_ = path;
    lastError_.clear();
    duration_ = 0;
    prerolled_ = false; // the flushing seek prerolls anew
    pendingSeek_ = 0;
    lastPosition_ = 0;
    const uint64_t generation = generation_.load();
    QTimer::singleShot(kSwitchPatienceMs, this, [this, generation, path] {
        if (generation == generation_.load() && switching_ == path) {
            reset(); // playbin did not take it: open it the plain way
            open(path);
        }
    });
    return true;
}

void GstPlayerEngine::open(const std::string& path, GstState target)
{
    GstElement* playbin = pipeline();
    openedStartPending_ = true;
    fileName_ = path;
    lastError_.clear();
    duration_ = 0;

    stream_ = isStreamUrl(path);
    source_.setStreaming(stream_);
    if (stream_)
        handOff_.hold(); // nothing follows a stream that never ends

    GErrorPtr error;
    const GCharsPtr uri(stream_ ? g_strdup(path.c_str())
                                : gst_filename_to_uri(path.c_str(), outPtr(error)));
    uint64_t generation = generation_.load();
    if (!uri) {
        std::string text = error ? error->message : "Cannot make an address of " + path;
        QMetaObject::invokeMethod(
            this,
            [this, generation, text] {
                if (generation == generation_.load())
                    onError(text);
            },
            Qt::QueuedConnection);
        return;
    }
    g_object_set(playbin, "uri", uri.get(), nullptr);
    output_.reopening();
    target_ = target;
    if (gst_element_set_state(playbin, target) == GST_STATE_CHANGE_FAILURE) {
        // The element that failed has posted its error, which arrives first; this is the
        // fallback for a failure without one.
        QMetaObject::invokeMethod(
            this,
            [this, generation, path] {
                if (generation == generation_.load())
                    onError("Cannot play " + path);
            },
            Qt::QueuedConnection);
    }
}

double GstPlayerEngine::currentPosition()
{
    if (target_ == GST_STATE_READY || target_ == GST_STATE_NULL)
        return pendingSeek_;
    gint64 position = 0;
    // Until the file switched in has started, the pipeline still answers for the old one;
    // until a handed file is heard, the output answers 0 for it.
    if (prerolled_ && switching_.empty() && !handed_.startWaiting() &&
        gst_element_query_position(playbin_.get(), GST_FORMAT_TIME, &position) && position >= 0)
        lastPosition_ = static_cast<double>(position) / GST_SECOND;
    return lastPosition_;
}

void GstPlayerEngine::setCurrentPosition(double seconds)
{
    if (stream_)
        return; // a stream plays live, from where the station is
    seconds = std::max(seconds, 0.0);
    if (duration_ > 0)
        seconds = std::min(seconds, duration_);
    if (outputLost_) {
        lostAt_ = pendingSeek_ = lastPosition_ = seconds;
        return;
    }
    // Once the file has drained, playbin may hold the next one already: reopen the file
    // rather than seek in the middle of a hand-over.
    if (handOff_.drained() && target_ == GST_STATE_PLAYING) {
        const std::string path = fileName_;
        reset();
        open(path);
    }
    // Seeks fail before preroll: keep it for ASYNC_DONE (or the next Play after a stop).
    if (!prerolled_) {
        pendingSeek_ = seconds;
        lastPosition_ = seconds;
        return;
    }
    seek(seconds);
}

void GstPlayerEngine::seek(double seconds)
{
    if (stream_)
        return;
    handOff_.drop(); // a flush waits for the streaming threads
    // Within what a GStreamer time can hold, whatever the length is known to be.
    seconds = std::min(seconds, static_cast<double>(G_MAXINT64 / GST_SECOND));
    lastPosition_ = seconds;
    // A refused seek (badly muxed files) leaves playback where it was.
    gst_element_seek_simple(playbin_.get(), GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH,
                            static_cast<gint64>(seconds * GST_SECOND));
}

double GstPlayerEngine::duration()
{
    if (stream_)
        return 0;
    if (duration_ <= 0 && prerolled_)
        queryDuration();
    return duration_;
}

void GstPlayerEngine::queryDuration()
{
    if (!switching_.empty() || handed_.startWaiting())
        return; // the old file's
    gint64 duration = 0;
    if (gst_element_query_duration(playbin_.get(), GST_FORMAT_TIME, &duration) && duration > 0)
        duration_ = static_cast<double>(duration) / GST_SECOND;
}

PlayState GstPlayerEngine::playState()
{
    return state_;
}

int32_t GstPlayerEngine::volume()
{
    return output_.volume();
}

void GstPlayerEngine::applyVolume(int32_t volume)
{
    output_.setVolume(volume);
}

int32_t GstPlayerEngine::balance()
{
    return output_.balance();
}

void GstPlayerEngine::applyBalance(int32_t balance)
{
    output_.setBalance(balance);
}
