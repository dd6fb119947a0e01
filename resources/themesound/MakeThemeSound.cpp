// Makes the theme sound: a rising C major arpeggio that ends on its chord, with bell-like
// notes that fade, encoded as MP3. Usage: tamboro_themesound OUTPUT.mp3
#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kRate = 44100;
// At kRate this is 2.6 * 44100 = 114660 frames.
constexpr double kLength = 2.6; // seconds
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double start;     // seconds
    double frequency; // Hz
    // A linear factor on the voice's amplitude.
    double gain;
    double pan; // -1 left .. 1 right
};

// C5 E5 G5 C6 one after another, then the whole chord with the octave below.
const Note kNotes[] = {
    {0.00, 523.25, 0.55, -0.35}, {0.16, 659.26, 0.55, -0.10}, {0.32, 783.99, 0.55, 0.15},
    {0.48, 1046.50, 0.60, 0.35}, {0.80, 261.63, 0.35, 0.00},  {0.80, 523.25, 0.35, -0.20},
    {0.80, 659.26, 0.30, 0.10},  {0.80, 783.99, 0.30, 0.20},  {0.80, 1046.50, 0.25, 0.30},
};

// One struck note: a few partials, each dying away, the higher ones sooner.
double Voice(double t, double frequency)
{
    // Render starts at start * kRate truncated, so t can be a hair below zero; such samples stay
    // silent.
    if (t < 0)
        return 0;
    // A linear rise over the first 6 ms: at 3 ms the note is at half level, which keeps the strike
    // from clicking.
    const double attack = std::min(1.0, t / 0.006);
    // Each row is a multiple of the frequency, an amplitude and a decay rate per second; after one
    // second the fundamental is at e^-1.6, about 0.20, and the second partial at 0.30 * e^-3.5,
    // about 0.009.
    const double partials[][3] = {{1, 1.00, 1.6}, {2, 0.30, 3.5}, {3, 0.10, 6.0}, {4, 0.04, 9.0}};
    double sum = 0;
    for (const auto& p : partials)
        sum += p[1] * std::exp(-p[2] * t) * std::sin(2 * kPi * frequency * p[0] * t);
    return attack * sum;
}

std::vector<int16_t> Render()
{
    const size_t frames = static_cast<size_t>(kLength * kRate);
    std::vector<double> left(frames), right(frames);
    for (const Note& note : kNotes) {
        // Constant-power pan, so l^2 + r^2 = gain^2; at pan -0.35, l = gain * sqrt(0.675), about
        // 0.82 * gain, and r is about 0.57 * gain.
        const double l = note.gain * std::sqrt((1 - note.pan) / 2);
        const double r = note.gain * std::sqrt((1 + note.pan) / 2);
        // Each note rings until the buffer ends, so its tail sums with the notes after it.
        for (size_t i = static_cast<size_t>(note.start * kRate); i < frames; ++i) {
            const double v = Voice(static_cast<double>(i) / kRate - note.start, note.frequency);
            left[i] += l * v;
            right[i] += r * v;
        }
    }
    // The last half second fades to silence, so the end has no click.
    const double fadeFrom = kLength - 0.5;
    // Starts above zero, so the scale below never divides by zero even for silence.
    double peak = 1e-9;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A quarter cosine from 1 at 2.1 s to 0 at 2.6 s; at 2.35 s it is cos(pi/4), about 0.71.
        const double fade = t < fadeFrom ? 1.0 : std::cos((t - fadeFrom) / 0.5 * kPi / 2);
        left[i] *= fade;
        right[i] *= fade;
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    }
    // The loudest sample of either channel becomes 0.7 of full scale, about 22937, which leaves
    // headroom and cannot overflow int16.
    const double scale = 0.7 * 32767 / peak;
    // Interleaved, left then right, which matches the layout the caps in Encode declare.
    std::vector<int16_t> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        samples[2 * i] = static_cast<int16_t>(std::lround(left[i] * scale));
        samples[2 * i + 1] = static_cast<int16_t>(std::lround(right[i] * scale));
    }
    return samples;
}

// One deleter for all three types; unique_ptr picks the overload that matches its pointer.
struct Unref {
    void operator()(GstElement* e) const { gst_object_unref(e); }
    void operator()(GstBus* b) const { gst_object_unref(b); }
    void operator()(GstMessage* m) const { gst_message_unref(m); }
};

bool Encode(const std::vector<int16_t>& samples, const std::string& path)
{
    GError* error = nullptr;
    // Raw PCM goes from appsrc through audioconvert to a constant 160 kbit/s MP3 encoder and
    // xingmux, and then to the file.
    std::unique_ptr<GstElement, Unref> pipeline(gst_parse_launch(
        "appsrc name=src format=time ! audioconvert ! "
        "lamemp3enc target=bitrate bitrate=160 cbr=true ! xingmux ! filesink name=sink",
        &error));
    if (!pipeline) {
        std::fprintf(stderr, "tamboro_themesound: %s\n", error ? error->message : "no pipeline");
        g_clear_error(&error);
        return false;
    }
    g_clear_error(&error); // a warning about a missing element comes with a pipeline

    // gst_bin_get_by_name returns a new reference, so each element is released by its own
    // unique_ptr.
    std::unique_ptr<GstElement, Unref> src(gst_bin_get_by_name(GST_BIN(pipeline.get()), "src"));
    std::unique_ptr<GstElement, Unref> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
    g_object_set(sink.get(), "location", path.c_str(), nullptr);
    GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "rate",
                                        G_TYPE_INT, kRate, "channels", G_TYPE_INT, 2, "layout",
                                        G_TYPE_STRING, "interleaved", nullptr);
    // The property keeps its own reference to the caps, so ours is dropped right away.
    g_object_set(src.get(), "caps", caps, nullptr);
    gst_caps_unref(caps);

    const gsize bytes = samples.size() * sizeof(int16_t);
    // The buffer holds a copy, so samples need not outlive it.
    GstBuffer* buffer = gst_buffer_new_memdup(samples.data(), bytes);
    GST_BUFFER_PTS(buffer) = 0;
    // The duration is frames over rate: 114660 / 44100 is 2.6 seconds.
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(samples.size() / 2, GST_SECOND, kRate);

    // The pipeline is set playing before the buffer is pushed into it.
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    GstFlowReturn flow = GST_FLOW_OK;
    // push-buffer does not take the buffer, so our reference is dropped after the call.
    g_signal_emit_by_name(src.get(), "push-buffer", buffer, &flow);
    gst_buffer_unref(buffer);
    g_signal_emit_by_name(src.get(), "end-of-stream", &flow);

    std::unique_ptr<GstBus, Unref> bus(gst_element_get_bus(pipeline.get()));
    // Waits at most 30 seconds for the end of the stream or an error; a timeout gives no message.
    std::unique_ptr<GstMessage, Unref> message(gst_bus_timed_pop_filtered(
        bus.get(), 30 * GST_SECOND,
        static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    // Only an end-of-stream message counts as success; an error or a timeout is a failure.
    bool ok = message && GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS;
    if (message && !ok) {
        GError* err = nullptr;
        gst_message_parse_error(message.get(), &err, nullptr);
        std::fprintf(stderr, "tamboro_themesound: %s\n", err ? err->message : "error");
        g_clear_error(&err);
    } else if (!message) {
        std::fprintf(stderr, "tamboro_themesound: the encoder did not finish\n");
    }
    // Stopped before the unique_ptrs release the bus, sink, source and, last of all, the pipeline.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tamboro_themesound OUTPUT.mp3\n");
        return 2;
    }
    gst_init(&argc, &argv);
    const std::string output = argv[1];
    // Written aside and renamed: a failed run leaves no half file that looks made.
    const std::string part = output + ".part";
    // The rename runs only when encoding succeeded.
    const bool ok = Encode(Render(), part) && std::rename(part.c_str(), output.c_str()) == 0;
    // After any failure the part file is removed, including one a failed rename left.
    if (!ok)
        std::remove(part.c_str());
    return ok ? 0 : 1;
}
