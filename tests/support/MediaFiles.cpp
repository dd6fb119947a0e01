#include "support/MediaFiles.h"

#include "playback/GstHandles.h"
#include "support/MidiWriter.h"

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

namespace
{

// Each entry is a gst-launch description ending in a filesink named "out"; {A} and {V}
// stand for the tone and the picture sources.
const std::map<std::string, std::string>& recipes()
{
    static const std::map<std::string, std::string> kRecipes{
        {"wav", "{A} ! wavenc ! filesink name=out"},
        {"mp3", "{A} ! lamemp3enc ! xingmux ! filesink name=out"},
        {"mp2", "{A} ! twolamemp2enc ! filesink name=out"},
        {"wma", "{A} ! avenc_wmav2 ! asfmux ! filesink name=out"},
        // avenc_mpeg1video is broken in 1.22; mpeg2enc format=0 writes MPEG-1.
        {"mpg", "mplex format=0 name=mux ! filesink name=out "
                "{A} ! twolamemp2enc ! mpegaudioparse ! mux. {V} ! mpeg2enc format=0 ! mux."},
        {"avi", "avimux name=mux ! filesink name=out {A} ! lamemp3enc ! mux. {V} ! jpegenc ! mux."},
    };
    return kRecipes;
}

std::string replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void runPipeline(const std::string& description, const std::filesystem::path& file)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GError* raw = nullptr;
    GstElement* parsed = gst_parse_launch(description.c_str(), &raw);
    GErrorPtr error(raw);
    if (parsed)
        gst_object_ref_sink(parsed);
    GstElementPtr pipeline(parsed);
    if (error || !pipeline)
        throw std::runtime_error("Cannot build \"" + description +
                                 "\": " + (error ? error->message : "unknown"));
    GstElementPtr out(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
    g_object_set(out.get(), "location", file.c_str(), nullptr);

    GstBusPtr bus(gst_element_get_bus(pipeline.get()));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    GstMessagePtr message(gst_bus_timed_pop_filtered(
        bus.get(), 60 * GST_SECOND,
        static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);

    if (!message || GST_MESSAGE_TYPE(message.get()) != GST_MESSAGE_EOS) {
        std::string why = "timed out";
        if (message) {
            GError* failure = nullptr;
            gst_message_parse_error(message.get(), &failure, nullptr);
            GErrorPtr owned(failure);
            why = owned ? owned->message : "error";
        }
        throw std::runtime_error("Cannot make " + file.string() + ": " + why);
    }
}

} // namespace

std::filesystem::path makeMedia(const std::filesystem::path& dir, const std::string& ext,
                                double seconds, const std::string& stem)
{
    auto file = dir / (stem + "." + ext);
    if (ext == "mid" || ext == "midi") {
        writeMidi(file, seconds);
        return file;
    }
    std::string kind = ext == "mpeg" ? "mpg" : ext;
    auto recipe = recipes().find(kind);
    if (recipe == recipes().end())
        throw std::runtime_error("No recipe for media of type " + ext);

    // Ten buffers a second of 4410 stereo frames; the picture at 25 frames a second.
    long buffers = std::lround(seconds * 10);
    long frames = std::lround(seconds * 25);
    std::string tone = "audiotestsrc num-buffers=" + std::to_string(buffers) +
                       " samplesperbuffer=4410 volume=0.5 ! audio/x-raw,rate=44100,channels=2 "
                       "! audioconvert";
    std::string picture = "videotestsrc num-buffers=" + std::to_string(frames) +
                          " ! video/x-raw,width=160,height=120,framerate=25/1";
    runPipeline(replace(replace(recipe->second, "{A}", tone), "{V}", picture), file);
    if (!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0)
        throw std::runtime_error("Made nothing at " + file.string());
    return file;
}

std::filesystem::path makeNoise(const std::filesystem::path& dir, const std::string& name,
                                size_t bytes)
{
    auto file = dir / name;
    std::mt19937 random(20261212);
    std::string data(bytes, '\0');
    for (char& c : data)
        c = static_cast<char>(random() & 0xff);
    std::ofstream out(file, std::ios::binary);
    out << data;
    if (!out.flush())
        throw std::runtime_error("Cannot write " + file.string());
    return file;
}
