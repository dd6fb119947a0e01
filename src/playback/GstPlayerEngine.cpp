#include "playback/GstPlayerEngine.h"

#include "playback/EngineLevels.h"

#include <QMetaObject>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace
{

// playbin's flags: audio and soft volume, deinterlace and soft colour balance; no video,
// no subtitles, no visualisation. Soft volume makes the volume work with every sink.
constexpr guint kPlayFlags = 0x612;

const char* const kBalanceFilter =
    "audioconvert ! audiopanorama method=simple name=pan ! audioconvert";

GstElementPtr parseBin(const std::string& description)
{
    GError* raw = nullptr;
    GstElement* bin = gst_parse_bin_from_description(description.c_str(), TRUE, &raw);
    GErrorPtr error(raw);
    if (bin)
        gst_object_ref_sink(bin);
    GstElementPtr owned(bin);
    if (error || !owned)
        throw std::invalid_argument("Cannot build \"" + description +
                                    "\": " + (error ? error->message : "unknown element"));
    return owned;
}

} // namespace

GstPlayerEngine::GstPlayerEngine(std::string audioSink)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);

    GstElement* playbin = gst_element_factory_make("playbin", "tamboro-player");
    if (!playbin)
        throw std::runtime_error(
            "GStreamer's playbin element is missing (gstreamer1.0-plugins-base)");
    playbin_.reset(GST_ELEMENT(gst_object_ref_sink(playbin)));

    GstElementPtr sink = parseBin(audioSink);
    GstElementPtr filter = parseBin(kBalanceFilter);
    pan_.reset(gst_bin_get_by_name(GST_BIN(filter.get()), "pan"));
    // Without a video sink of our own, autoplugging picks one that crashes on .mpg and .avi.
    GstElement* videoSink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(playbin_.get(), "flags", kPlayFlags, "audio-sink", sink.get(), "audio-filter",
                 filter.get(), "video-sink", videoSink, "volume", 1.0, nullptr);

    GstBusPtr bus(gst_element_get_bus(playbin_.get()));
    gst_bus_set_sync_handler(bus.get(), &GstPlayerEngine::onSyncMessage, this, nullptr);
}

GstPlayerEngine::~GstPlayerEngine()
{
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
        if (GST_MESSAGE_SRC(message) != GST_OBJECT(engine->playbin_.get()))
            return GST_BUS_DROP;
        break;
    case GST_MESSAGE_ERROR:
        engine->failed_ = true;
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
        GError* raw = nullptr;
        gst_message_parse_error(message, &raw, nullptr);
        GErrorPtr error(raw);
        onError(error && error->message ? error->message : "Unknown playback error");
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        onPrerolled();
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        duration_ = 0;
        queryDuration();
        break;
    default:
        break;
    }
}

void GstPlayerEngine::onStateChanged(GstMessage* message)
{
    GstState oldState, newState, pending;
    gst_message_parse_state_changed(message, &oldState, &newState, &pending);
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
    // The pipeline would stay PLAYING at the end: stop it so that Play starts over.
    reset();
    report(PlayState::Stopped);
}

void GstPlayerEngine::onError(const std::string& text)
{
    if (lastError_.empty())
        lastError_ = text;
    failed_ = true;
    reset(); // later errors of this attempt are stale now
    state_ = PlayState::Stopped;
    failed.emit();
}

void GstPlayerEngine::onPrerolled()
{
    prerolled_ = true;
    queryDuration();
    if (pendingSeek_ > 0) {
        double seconds = std::exchange(pendingSeek_, 0.0);
        seek(seconds);
    }
}

void GstPlayerEngine::reset()
{
    gst_element_set_state(playbin_.get(), GST_STATE_READY);
    // WORKAROUND: after a stream error (GStreamer 1.22) playbin taken only down to READY
    // can hang in its next preroll for good; NULL clears it. No streaming thread runs in
    // READY, so the flag cannot change after this test.
    if (failed_.exchange(false))
        gst_element_set_state(playbin_.get(), GST_STATE_NULL);
    // Messages posted before this point, including the way down to READY, are stale.
    ++generation_;
    target_ = GST_STATE_READY;
    prerolled_ = false;
    pendingSeek_ = 0;
    lastPosition_ = 0;
}

void GstPlayerEngine::report(PlayState state)
{
    if (state == state_)
        return;
    const PlayState old = std::exchange(state_, state);
    stateChanged.emit(old, state);
}

void GstPlayerEngine::play()
{
    if (fileName_.empty() || target_ == GST_STATE_PLAYING)
        return;
    target_ = GST_STATE_PLAYING;
    gst_element_set_state(playbin_.get(), GST_STATE_PLAYING);
}

void GstPlayerEngine::pause()
{
    // Nothing to hold while stopped.
    if (target_ != GST_STATE_PLAYING)
        return;
    target_ = GST_STATE_PAUSED;
    gst_element_set_state(playbin_.get(), GST_STATE_PAUSED);
}

void GstPlayerEngine::stop()
{
    reset();
    // Reported during the call, so that a file set right after it cannot swallow the 0.
    report(PlayState::Stopped);
}

void GstPlayerEngine::setFileName(const std::string& path)
{
    reset();
    fileName_ = path;
    lastError_.clear();
    duration_ = 0;

    GError* raw = nullptr;
    GCharsPtr uri(gst_filename_to_uri(path.c_str(), &raw));
    GErrorPtr error(raw);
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
    g_object_set(playbin_.get(), "uri", uri.get(), nullptr);
    target_ = GST_STATE_PLAYING;
    if (gst_element_set_state(playbin_.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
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
    if (prerolled_ && gst_element_query_position(playbin_.get(), GST_FORMAT_TIME, &position) &&
        position >= 0)
        lastPosition_ = static_cast<double>(position) / GST_SECOND;
    return lastPosition_;
}

void GstPlayerEngine::setCurrentPosition(double seconds)
{
    seconds = std::max(seconds, 0.0);
    if (duration_ > 0)
        seconds = std::min(seconds, duration_);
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
    lastPosition_ = seconds;
    // A refused seek (badly muxed files) leaves playback where it was.
    gst_element_seek_simple(playbin_.get(), GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH,
                            static_cast<gint64>(seconds * GST_SECOND));
}

double GstPlayerEngine::duration()
{
    if (duration_ <= 0 && prerolled_)
        queryDuration();
    return duration_;
}

void GstPlayerEngine::queryDuration()
{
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
    return volume_;
}

void GstPlayerEngine::applyVolume(int32_t volume)
{
    volume_ = clampVolume(volume);
    g_object_set(playbin_.get(), "volume", volumeToGain(volume_), nullptr);
}

int32_t GstPlayerEngine::balance()
{
    return balance_;
}

void GstPlayerEngine::applyBalance(int32_t balance)
{
    balance_ = clampBalance(balance);
    g_object_set(pan_.get(), "panorama", balanceToPanorama(balance_), nullptr);
}
