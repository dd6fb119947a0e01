/*
 * Makes media files for tests and finds the decoders a pipeline chose. makeMedia writes MIDI
 * through writeMidi. Any other type takes its gst-launch recipe, with the placeholders filled in
 * by replace. runPipeline then runs it in a child process that writes the file. makeNoise writes
 * reproducible random bytes. audioDecoders and pictureDecoders walk a built pipeline, nested bins
 * included, and name the decoders in it by factory name.
 */
#include "support/MediaFiles.h"

#include "core/GlibHandles.h"
#include "support/MidiWriter.h"

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{

// Each entry is a gst-launch description ending in a filesink named "out"; {A} and {V}
// stand for the tone and the picture sources, {A48} and {A48M} for the tone at 48 kHz in
// stereo and in mono.
const std::map<std::string, std::string>& recipes()
{
    // Built once, on first use, and kept for the rest of the process.
    static const std::map<std::string, std::string> kRecipes{
        {"wav", "{A} ! wavenc ! filesink name=out"},
        {"mp3", "{A} ! lamemp3enc ! xingmux ! filesink name=out"},
        {"mp2", "{A} ! twolamemp2enc ! filesink name=out"},
        {"wma", "{A} ! avenc_wmav2 ! asfmux ! filesink name=out"},
        {"ogg", "{A48M} ! vorbisenc ! oggmux ! filesink name=out"},
        {"flac", "{A} ! flacenc ! filesink name=out"},
        {"opus", "{A48} ! opusenc ! oggmux ! filesink name=out"},
        // avenc_mpeg1video is broken in 1.22; mpeg2enc format=0 writes MPEG-1. mplex is not
        // used: it ends the whole process now and then on a valid audio header.
        {"mpg", "avmux_mpeg name=mux ! filesink name=out {A} ! twolamemp2enc ! mpegaudioparse "
                "! mux. {V} ! mpeg2enc format=0 ! mpegvideoparse ! mux."},
        {"avi", "avimux name=mux ! filesink name=out {A} ! lamemp3enc ! mux. {V} ! jpegenc ! mux."},
        {"oga", "{A} ! vorbisenc ! oggmux ! filesink name=out"},
        {"m4a", "{A} ! avenc_aac ! mp4mux ! filesink name=out"},
        {"aac", "{A} ! avenc_aac ! aacparse ! audio/mpeg,stream-format=adts ! filesink name=out"},
        {"mp4", "mp4mux name=mux ! filesink name=out {A} ! avenc_aac ! mux. {V} ! x264enc ! mux."},
        {"webm", "webmmux name=mux ! filesink name=out {A} ! audioresample ! opusenc ! mux. {V} "
                 "! vp8enc ! mux."},
        {"mkv", "matroskamux name=mux ! filesink name=out {A} ! vorbisenc ! mux. {V} ! jpegenc "
                "! mux."},
    };
    return kRecipes;
}

std::string replace(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, so a replacement that itself contained `from`
    // would not be replaced again and the loop would not run forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Each file is made by gst-launch in a process of its own: some encoders and muxers leak
// or end their process on a bad day, and neither may touch the test that asked.
void runPipeline(const std::string& description, const std::filesystem::path& file)
{
    GStrvPtr parsed;
    GErrorPtr error;
    // Splits the description into words as a shell would, so each element and property becomes one
    // argument.
    if (!g_shell_parse_argv(description.c_str(), nullptr, outPtr(parsed), outPtr(error)))
        throw std::runtime_error("Cannot read \"" + description + "\": " + error->message);
    std::vector<std::string> words{"gst-launch-1.0", "-q"};
    for (gchar** word = parsed.get(); *word; ++word) {
        words.emplace_back(*word);
        // The output location follows the filesink's name, as a single argument, so a path with
        // spaces needs no quoting.
        if (words.back() == "name=out")
            words.push_back("location=" + file.string());
    }

    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    GCharsPtr errors;
    gint status = 0;
    // G_SPAWN_SEARCH_PATH finds gst-launch-1.0 on PATH; its standard error is kept for the message
    // if the run fails.
    const bool ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                                  nullptr, nullptr, outPtr(errors), &status, outPtr(error));
    // When the child ran, the reason is what it wrote to standard error, or nothing if it wrote
    // nothing; when it could not start, it is the spawn's own error.
    const std::string why = ran ? std::string(errors ? errors.get() : "") : error->message;
    // A child that ran but exited with a failure status or a signal counts as a failure too.
    if (!ran || !g_spawn_check_wait_status(status, nullptr))
        throw std::runtime_error("Cannot make " + file.string() + ": " + why);
}

} // namespace

std::filesystem::path makeMedia(const std::filesystem::path& dir, const std::string& ext,
                                double seconds, const std::string& stem)
{
    auto file = dir / (stem + "." + ext);
    // MIDI is written directly and needs no pipeline.
    if (ext == "mid" || ext == "midi") {
        writeMidi(file, seconds);
        return file;
    }
    // "mpeg" uses the "mpg" recipe; the file still ends in ".mpeg".
    std::string kind = ext == "mpeg" ? "mpg" : ext;
    auto recipe = recipes().find(kind);
    if (recipe == recipes().end())
        throw std::runtime_error("No recipe for media of type " + ext);

    // Buffers of 4410 frames; the picture at 25 frames a second.
    long frames = std::lround(seconds * 25);
    // The number of buffers sets the length: 1.0 s at 44100 Hz gives 10 buffers of 4410 frames,
    // and at 48000 Hz lround(10.88) gives 11, a little over a second.
    auto tone = [seconds](int rate, int channels) {
        return "audiotestsrc num-buffers=" + std::to_string(std::lround(seconds * rate / 4410)) +
               " samplesperbuffer=4410 volume=0.5 ! audio/x-raw,rate=" + std::to_string(rate) +
               ",channels=" + std::to_string(channels) + " ! audioconvert";
    };
    // Frames follow the seconds: 30 s gives 750 frames.
    std::string picture = "videotestsrc num-buffers=" + std::to_string(frames) +
                          " ! video/x-raw,width=160,height=120,framerate=25/1";
    std::string description = replace(recipe->second, "{A48M}", tone(48000, 1));
    description = replace(description, "{A48}", tone(48000, 2));
    description = replace(description, "{A}", tone(44100, 2));
    runPipeline(replace(description, "{V}", picture), file);
    // A pipeline can exit successfully without writing anything, so the file itself is checked as
    // well.
    if (!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0)
        throw std::runtime_error("Made nothing at " + file.string());
    return file;
}

std::filesystem::path makeNoise(const std::filesystem::path& dir, const std::string& name,
                                size_t bytes)
{
    auto file = dir / name;
    // A fixed seed gives the same bytes on every run.
    std::mt19937 random(20261212);
    std::string data(bytes, '\0');
    for (char& c : data)
        c = static_cast<char>(random() & 0xff);
    std::ofstream out(file, std::ios::binary);
    out << data;
    // A file that cannot be opened or written leaves the stream failed, so this throws.
    if (!out.flush())
        throw std::runtime_error("Cannot write " + file.string());
    return file;
}

namespace
{

std::vector<std::string> decoders(GstElement* pipeline, GstElementFactoryListType media)
{
    std::vector<std::string> names;
    // Recursive, so decoders inside decodebin and other nested bins are found too.
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElementFactory* factory =
            gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
        // An element made without a factory has none and is skipped; the factory must be a decoder
        // and also of the media type asked for.
        if (factory &&
            gst_element_factory_list_is_type(factory, GST_ELEMENT_FACTORY_TYPE_DECODER | media))
            names.emplace_back(GST_OBJECT_NAME(factory));
        // Drops this item's reference before the next one is fetched.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return names;
}

} // namespace

std::vector<std::string> audioDecoders(GstElement* pipeline)
{
    return decoders(pipeline, GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO);
}

std::vector<std::string> pictureDecoders(GstElement* pipeline)
{
    // Video and image are both asked for, so a decoder classed as either one counts.
    return decoders(pipeline,
                    GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO | GST_ELEMENT_FACTORY_TYPE_MEDIA_IMAGE);
}
