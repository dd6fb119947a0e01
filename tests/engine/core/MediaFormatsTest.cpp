// Every format of the table, made at test time, plays through the real engine into a fake sink
// that keeps real time, decoded by the elements the table names; the MIME type the desktop
// finds for such a file is one the program names on the session bus and in its desktop entry.
#include "core/MediaFormats.h"
#include "desktop/BusCommands.h"
#include "playback/GstHandles.h"
#include "playback/GstPlayerEngine.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"

#include <QtCore/qtestsupport_core.h>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

// A row as the test's name shows it.
void PrintTo(const MediaFormat& format, std::ostream* out)
{
    *out << format.extension;
}

namespace
{

constexpr int kPatience = 20000; // ms; an upper bound only, never an expected time

// What reached the sink: seconds of sound and the level of each channel.
struct Heard {
    std::mutex lock;
    double seconds = 0;
    double sum[2] = {0, 0};
    long frames = 0;
};

GstPadProbeReturn listen(GstPad* pad, GstPadProbeInfo* info, gpointer data)
{
    auto* heard = static_cast<Heard*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    int rate = 0;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        gst_structure_get_int(gst_caps_get_structure(caps, 0), "rate", &rate);
        gst_caps_unref(caps);
    }
    GstMapInfo map;
    if (!buffer || rate <= 0 || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return GST_PAD_PROBE_OK;
    const auto* samples = reinterpret_cast<const float*>(map.data);
    const size_t frames = map.size / (2 * sizeof(float));
    std::lock_guard guard(heard->lock);
    for (size_t i = 0; i < frames; ++i) {
        heard->sum[0] += samples[2 * i] * samples[2 * i];
        heard->sum[1] += samples[2 * i + 1] * samples[2 * i + 1];
    }
    heard->frames += static_cast<long>(frames);
    heard->seconds += static_cast<double>(frames) / rate;
    gst_buffer_unmap(buffer, &map);
    return GST_PAD_PROBE_OK;
}

// The MIME type the desktop gives the file, by its name and its first bytes.
std::string desktopMimeType(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> head(4096);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const auto size = static_cast<gsize>(in.gcount());
    gchar* type = g_content_type_guess(path.c_str(), reinterpret_cast<const guchar*>(head.data()),
                                       size, nullptr);
    gchar* mime = g_content_type_get_mime_type(type);
    std::string result = mime ? mime : "";
    g_free(mime);
    g_free(type);
    return result;
}

// The MimeType list of the desktop entry the build wrote.
std::vector<std::string> desktopEntryMimeTypes()
{
    const std::string entry = TAMBORO_BUILD_DIR "/data/io.github.tamboro.Tamboro.desktop";
    GKeyFile* keys = g_key_file_new();
    std::vector<std::string> types;
    if (g_key_file_load_from_file(keys, entry.c_str(), G_KEY_FILE_NONE, nullptr)) {
        gchar** list =
            g_key_file_get_string_list(keys, "Desktop Entry", "MimeType", nullptr, nullptr);
        for (gchar** t = list; t && *t; ++t)
            types.emplace_back(*t);
        g_strfreev(list);
    }
    g_key_file_free(keys);
    return types;
}

bool contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

class MediaFormatTest : public ::testing::TestWithParam<MediaFormat>
{
  protected:
    TempDir dir;
    Heard heard; // outlives the engine, whose streaming threads write it
    GstPlayerEngine engine{
        "audioconvert ! audio/x-raw,format=F32LE,channels=2 ! fakesink name=meter sync=true"};
};

TEST_P(MediaFormatTest, IsHeardWholeAndOfferedToTheDesktop)
{
    const MediaFormat& format = GetParam();
    const std::string path = makeMedia(dir.path(), format.extension + 1, 1.0).string();
    const MediaFormat* known = mediaFormatOf(path);
    ASSERT_NE(known, nullptr);
    EXPECT_STREQ(known->extension, format.extension);

    PlayState state = PlayState::Stopped;
    int failures = 0;
    std::vector<std::string> decoders;
    auto stateChanged = engine.stateChanged.connect([&](PlayState, PlayState now) {
        state = now;
        if (now == PlayState::Playing)
            decoders = audioDecoders(engine.pipeline());
    });
    auto failed = engine.failed.connect([&] { ++failures; });
    // Listening from the first sample: the output is in playbin's audio sink before playing.
    GstElement* output = nullptr;
    g_object_get(engine.pipeline(), "audio-sink", &output, nullptr);
    ASSERT_NE(output, nullptr);
    GstElementPtr outputBin(output);
    GstElementPtr sink(gst_bin_get_by_name(GST_BIN(output), "meter"));
    ASSERT_TRUE(sink);
    for (const std::string& element : tableWords(format.elements))
        EXPECT_TRUE(GstObjectPtr<GstElementFactory>(gst_element_factory_find(element.c_str())))
            << element << " is not installed";
    GstPadPtr pad(gst_element_get_static_pad(sink.get(), "sink"));
    gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, &listen, &heard, nullptr);
    engine.setFileName(path);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return state == PlayState::Playing || failures; }, kPatience));
    ASSERT_EQ(failures, 0) << engine.lastErrorText();
    // A raw AAC stream has no length in its header: the parser estimates one once it has read
    // some frames, which may come after playback started.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine.duration() > 0; }, kPatience));
    EXPECT_NEAR(engine.duration(), 1.0, 0.3);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return state == PlayState::Stopped || failures; }, kPatience));
    EXPECT_EQ(failures, 0) << engine.lastErrorText();

    std::lock_guard guard(heard.lock);
    EXPECT_NEAR(heard.seconds, 1.0, 0.25);
    ASSERT_GT(heard.frames, 0);
    EXPECT_GT(std::sqrt(heard.sum[0] / heard.frames), 0.001);
    EXPECT_GT(std::sqrt(heard.sum[1] / heard.frames), 0.001);
    for (const std::string& decoder : decoders)
        EXPECT_TRUE(contains(tableWords(format.elements), decoder))
            << decoder << " decoded it, which the table does not name";

    const std::string type = desktopMimeType(path);
    EXPECT_TRUE(contains(tableWords(format.mimeTypes), type)) << type;
    EXPECT_TRUE(contains(supportedMimeTypes(), type)) << type;
    EXPECT_TRUE(contains(desktopEntryMimeTypes(), type)) << type;
}

INSTANTIATE_TEST_SUITE_P(Table, MediaFormatTest, ::testing::ValuesIn(mediaFormats()),
                         [](const ::testing::TestParamInfo<MediaFormat>& info) {
                             return std::string(info.param.extension + 1);
                         });

// The desktop entry names the same types as the session bus: every format's and the playlists'.
TEST(DesktopEntry, NamesEveryTypeTheProgramOpens)
{
    EXPECT_EQ(desktopEntryMimeTypes(), openableMimeTypes());
    EXPECT_EQ(supportedMimeTypes(), openableMimeTypes());
}

} // namespace
