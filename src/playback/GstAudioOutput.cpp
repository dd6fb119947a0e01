#include "playback/GstAudioOutput.h"

#include "playback/EngineLevels.h"
#include "playback/PulseStreamLevels.h"

#include <QMetaObject>
#include <QThread>

#include <functional>
#include <stdexcept>
#include <utility>

namespace
{

// Inside the audio sink bin, after playbin's output queue. The one format keeps the output
// open between songs; the balance sits here so that a change is heard as soon as a volume
// change is.
const char* const kOutputFormat =
    "audio/x-raw,format=F32LE,layout=interleaved,rate=44100,channels=2";
std::string outputChain()
{
    return std::string("audioconvert ! audioresample ! capsfilter name=format caps=") +
           kOutputFormat + " ! audiopanorama method=simple name=pan ! audioconvert ! ";
}

// Other outputs get music in 50 ms pieces rather than the usual 10 ms ones: a fifth of the
// wake-ups while playing, with their usual 200 ms buffer, so that seeks and the balance, which
// those outputs hear in the music, act as fast as before.
constexpr gint64 kSinkLatencyMicroseconds = 50000;
// PulseAudio sets volume and balance where it mixes, and drops what it holds on a seek, a
// pause or a stop: a second ahead, handed over five times a second, keeps it asleep.
constexpr gint64 kServerLatencyMicroseconds = 200000;
constexpr gint64 kServerBufferMicroseconds = 1000000;

bool madeBy(GstElement* element, const char* factoryName)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory && g_strcmp0(gst_plugin_feature_get_name(factory), factoryName) == 0;
}

void forEachElement(GstBin* bin, const std::function<void(GstElement*)>& visit)
{
    GstIterator* elements = gst_bin_iterate_recurse(bin);
    GValue element = G_VALUE_INIT;
    while (gst_iterator_next(elements, &element) == GST_ITERATOR_OK) {
        visit(GST_ELEMENT(g_value_get_object(&element)));
        g_value_reset(&element);
    }
    g_value_unset(&element);
    gst_iterator_free(elements);
}

GstElementPtr parseBin(const std::string& description)
{
    GErrorPtr error;
    GstElement* bin = gst_parse_bin_from_description(description.c_str(), TRUE, outPtr(error));
    if (bin)
        gst_object_ref_sink(bin);
    GstElementPtr owned(bin);
    if (error || !owned)
        throw std::invalid_argument("Cannot build \"" + description +
                                    "\": " + (error ? error->message : "unknown element"));
    return owned;
}

// What the output takes is the one format, so questions about it are answered here and never
// reach the output itself. playbin asks while it picks decoders for a new file, and may take
// the output down at the same time for the file before; PulseAudio's sink then answers from
// a connection already freed, which aborts the program (GStreamer 1.22).
GstPadProbeReturn answerFormatQuery(GstPad*, GstPadProbeInfo* info, gpointer)
{
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    if (GST_QUERY_TYPE(query) != GST_QUERY_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps* filter = nullptr;
    gst_query_parse_caps(query, &filter);
    GstCaps* format = gst_caps_from_string(kOutputFormat);
    if (filter) {
        GstCaps* both = gst_caps_intersect_full(filter, format, GST_CAPS_INTERSECT_FIRST);
        gst_caps_unref(format);
        format = both;
    }
    gst_query_set_caps_result(query, format);
    gst_caps_unref(format);
    return GST_PAD_PROBE_HANDLED;
}

} // namespace

GstAudioOutput::GstAudioOutput(std::string audioSink) : audioSink_(std::move(audioSink)) {}

GstAudioOutput::~GstAudioOutput()
{
    if (bin_)
        g_signal_handlers_disconnect_by_data(bin_.get(), this);
}

void GstAudioOutput::attach(GstElement* playbin)
{
    GstElementPtr bin = parseBin(outputChain() + audioSink_);
    bin_ = std::move(bin);
    playbin_ = playbin;
    pan_.reset(gst_bin_get_by_name(GST_BIN(bin_.get()), "pan"));
    const GstElementPtr format(gst_bin_get_by_name(GST_BIN(bin_.get()), "format"));
    const GstPadPtr formatOut(gst_element_get_static_pad(format.get(), "src"));
    gst_pad_add_probe(formatOut.get(), GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, &answerFormatQuery,
                      nullptr, nullptr);
    // playbin's part that links the output: it fails when the output cannot take the music,
    // as when the sound server has no device to play to.
    playSink_.reset(gst_bin_get_by_name(GST_BIN(playbin_), "playsink"));
    // Volume and balance set before the first file hold from its first sample.
    g_object_set(pan_.get(), "panorama", balanceToPanorama(balance_), nullptr);
    g_object_set(playbin_, "volume", volumeToGain(volume_), nullptr);
    if (audioSink_.find("autoaudiosink") != std::string::npos ||
        audioSink_.find("pulsesink") != std::string::npos)
        serverLevels_ = std::make_unique<PulseStreamLevels>();
    // An output named in the description is there already; autoaudiosink's comes later.
    forEachElement(GST_BIN(bin_.get()), [this](GstElement* element) {
        onElementAdded(nullptr, nullptr, element, this);
    });
    g_signal_connect(bin_.get(), "deep-element-added", G_CALLBACK(&GstAudioOutput::onElementAdded),
                     this);
    g_object_set(playbin_, "audio-sink", bin_.get(), nullptr);
}

// The real output appears inside autoaudiosink only when it opens, on whichever thread
// opens it; each is told then how much music to hold.
void GstAudioOutput::onElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self)
{
    auto* output = static_cast<GstAudioOutput*>(self);
    if (madeBy(element, "pulsesink") && output->serverLevels_) {
        GstStructure* properties =
            gst_structure_new("props", PulseStreamLevels::tagProperty(), G_TYPE_STRING,
                              output->serverLevels_->tag().c_str(), nullptr);
        g_object_set(element, "latency-time", kServerLatencyMicroseconds, "buffer-time",
                     kServerBufferMicroseconds, "stream-properties", properties, nullptr);
        gst_structure_free(properties);
        // Where the levels are made is the UI thread's to decide, as it alone sets them.
        if (QThread::currentThread() == output->thread())
            output->levelsOnServer();
        else
            QMetaObject::invokeMethod(
                output, [output] { output->levelsOnServer(); }, Qt::QueuedConnection);
        return;
    }
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "latency-time"))
        g_object_set(element, "latency-time", kSinkLatencyMicroseconds, nullptr);
}

void GstAudioOutput::levelsOnServer()
{
    if (serverMixes_)
        return;
    serverMixes_ = true;
    g_object_set(pan_.get(), "panorama", 0.0, nullptr);
    serverLevels_->set(volume_, balance_);
}

bool GstAudioOutput::isSource(GstMessage* message) const
{
    GstObject* source = GST_MESSAGE_SRC(message);
    const auto within = [source](const GstElementPtr& element) {
        return element && (source == GST_OBJECT(element.get()) ||
                           gst_object_has_as_ancestor(source, GST_OBJECT(element.get())));
    };
    return source && (within(bin_) || within(playSink_));
}

bool GstAudioOutput::reachable()
{
    if (!serverLevels_)
        return true;
    serverLevels_->set(volume_, balance_); // connects anew to a server that went away
    return serverLevels_->connected() && serverLevels_->hasSink();
}

void GstAudioOutput::reopening()
{
    if (serverMixes_ && playbin_)
        g_object_set(playbin_, "volume", volumeToGain(volume_), nullptr);
}

void GstAudioOutput::setVolume(int32_t volume)
{
    volume_ = clampVolume(volume);
    // The output's own volume would set every channel alike, over the balance.
    if (serverMixes_)
        serverLevels_->set(volume_, balance_);
    else if (playbin_)
        g_object_set(playbin_, "volume", volumeToGain(volume_), nullptr);
}

void GstAudioOutput::setBalance(int32_t balance)
{
    balance_ = clampBalance(balance);
    if (serverMixes_)
        serverLevels_->set(volume_, balance_);
    else if (pan_)
        g_object_set(pan_.get(), "panorama", balanceToPanorama(balance_), nullptr);
}
