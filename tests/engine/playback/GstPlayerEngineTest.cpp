// The real engine playing media made by the tests, into a fake sink that keeps real time.
#include "playback/GstPlayerEngine.h"
#include "playback/EngineLevels.h"
#include "support/Fakes.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"

#include <QThread>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

using Reports = std::vector<std::pair<PlayState, PlayState>>;

constexpr PlayState kStopped = PlayState::Stopped;
constexpr PlayState kPaused = PlayState::Paused;
constexpr PlayState kPlaying = PlayState::Playing;

constexpr int kPatience = 20000; // ms; an upper bound only, never an expected time
// How long a check that something does NOT happen watches for it: no event announces an
// absence, so the check can only look for a while. A bound, not an expected time.
constexpr int kWatch = 300; // ms

// Whether the condition holds all through `ms` while the engine handles what GStreamer posts.
bool holdsFor(const std::function<bool()>& condition, int ms = kWatch)
{
    return !QTest::qWaitFor([&] { return !condition(); }, ms);
}

// Polls the condition without running the event loop, so nothing GStreamer posts is handled
// meanwhile.
bool waitWithoutEvents(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Whether a streaming thread of the pipeline has stopped on its own, as one does once it has
// posted an error; looked at from this thread without running the event loop.
bool aStreamingThreadStopped(GstElement* pipeline)
{
    bool stopped = false;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue element = G_VALUE_INIT;
    while (!stopped && gst_iterator_next(elements, &element) == GST_ITERATOR_OK) {
        GstIterator* pads = gst_element_iterate_pads(GST_ELEMENT(g_value_get_object(&element)));
        GValue pad = G_VALUE_INIT;
        while (!stopped && gst_iterator_next(pads, &pad) == GST_ITERATOR_OK) {
            stopped = gst_pad_get_task_state(GST_PAD(g_value_get_object(&pad))) == GST_TASK_PAUSED;
            g_value_reset(&pad);
        }
        g_value_unset(&pad);
        gst_iterator_free(pads);
        g_value_reset(&element);
    }
    g_value_unset(&element);
    gst_iterator_free(elements);
    return stopped;
}

class EngineTest : public ::testing::Test
{
  protected:
    explicit EngineTest(const std::string& sink = "fakesink sync=true") : engine(sink)
    {
        stateChanged = engine.stateChanged.connect([this](PlayState oldState, PlayState newState) {
            reports.emplace_back(oldState, newState);
        });
        failed = engine.failed.connect([this] { ++errors; });
    }

    bool waitForReport(PlayState newState, size_t count = 1)
    {
        return QTest::qWaitFor(
            [&] {
                size_t seen = 0;
                for (auto& r : reports)
                    seen += r.second == newState;
                return seen >= count;
            },
            kPatience);
    }

    TempDir dir;
    GstPlayerEngine engine;
    Reports reports;
    int errors = 0;
    Signal<PlayState, PlayState>::Connection stateChanged;
    Signal<>::Connection failed;
};

// ---- every format plays to its end ----

class FormatTest : public EngineTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(FormatTest, ReachesPlayingAndReportsStoppedAtTheEnd)
{
    auto file = makeMedia(dir.path(), GetParam(), 1.0);
    engine.setFileName(file.string());

    ASSERT_TRUE(waitForReport(PlayState::Playing)) << engine.lastErrorText();
    EXPECT_EQ(engine.playState(), PlayState::Playing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.duration() > 0; }, kPatience));
    EXPECT_NEAR(engine.duration(), 1.0, 0.3);

    ASSERT_TRUE(waitForReport(PlayState::Stopped)) << engine.lastErrorText();
    EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}, {kPlaying, kStopped}}));
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_EQ(engine.currentPosition(), 0.0);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(engine.lastErrorText(), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         ::testing::Values("wav", "mid", "midi", "mp3", "mp2", "wma", "mpg", "mpeg",
                                           "avi"));

// ---- state reports ----

TEST_F(EngineTest, ReplacingAPlayingFileReportsNoStopInBetween)
{
    auto longer = makeMedia(dir.path(), "mp3", 2.0, "longer");
    auto shorter = makeMedia(dir.path(), "wav", 1.0, "shorter");
    engine.setFileName(longer.string());
    ASSERT_TRUE(waitForReport(PlayState::Playing));

    engine.setFileName(shorter.string());
    // Known once the new file is ready, after the old file's way down has been handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.duration() > 0; }, kPatience));
    EXPECT_NEAR(engine.duration(), 1.0, 0.3);
    EXPECT_EQ(engine.playState(), PlayState::Playing);
    EXPECT_LT(engine.currentPosition(), 0.9);

    ASSERT_TRUE(waitForReport(PlayState::Stopped));
    EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}, {kPlaying, kStopped}}));
}

TEST_F(EngineTest, PauseHoldsThePositionAndPlayResumes)
{
    engine.setFileName(makeMedia(dir.path(), "wav", 2.0).string());
    ASSERT_TRUE(waitForReport(PlayState::Playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.currentPosition() > 0.3; }, kPatience));

    engine.pause();
    ASSERT_TRUE(waitForReport(PlayState::Paused));
    EXPECT_EQ(engine.playState(), PlayState::Paused);
    const double held = engine.currentPosition();
    EXPECT_TRUE(holdsFor([&] { return std::abs(engine.currentPosition() - held) <= 0.05; }))
        << "moved on from " << held << " to " << engine.currentPosition();

    engine.play();
    ASSERT_TRUE(waitForReport(PlayState::Playing, 2));
    ASSERT_TRUE(waitForReport(PlayState::Stopped));
    EXPECT_EQ(
        reports,
        (Reports{
            {kStopped, kPlaying}, {kPlaying, kPaused}, {kPaused, kPlaying}, {kPlaying, kStopped}}));
}

TEST_F(EngineTest, StopReportsDuringTheCallAndPlayStartsOver)
{
    engine.setFileName(makeMedia(dir.path(), "mp3", 2.0).string());
    ASSERT_TRUE(waitForReport(PlayState::Playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.currentPosition() > 0.3; }, kPatience));

    engine.stop();
    EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}, {kPlaying, kStopped}}));
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_EQ(engine.currentPosition(), 0.0);
    engine.setCurrentPosition(0);
    engine.stop();  // already stopped: nothing to report
    engine.pause(); // nothing to hold
    EXPECT_TRUE(holdsFor([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(engine.playState(), PlayState::Stopped);

    engine.play();
    ASSERT_TRUE(waitForReport(PlayState::Playing, 2));
    EXPECT_LT(engine.currentPosition(), 1.0);
    EXPECT_NEAR(engine.duration(), 2.0, 0.3); // still known after the stop
    ASSERT_TRUE(waitForReport(PlayState::Stopped, 2));
    EXPECT_EQ(errors, 0);
}

TEST(EngineOutput, PlaysThroughTheDefaultOutput)
{
    // The shipped output: the sound server when one runs, else GStreamer's silent stand-in.
    TempDir dir;
    GstPlayerEngine engine;
    Reports reports;
    const auto listening = engine.stateChanged.connect(
        [&](PlayState oldState, PlayState newState) { reports.emplace_back(oldState, newState); });
    engine.setFileName(makeMedia(dir.path(), "wav", 1.0).string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, kPatience))
        << engine.lastErrorText();
    EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}, {kPlaying, kStopped}}));
}

TEST(EngineLifetime, MadeOnAWorkerItPlaysOnTheThreadItMovedTo)
{
    // As the program makes it: GStreamer's set-up and the pipeline off the UI thread.
    TempDir dir;
    std::unique_ptr<GstPlayerEngine> engine;
    QThread* const here = QThread::currentThread();
    std::thread([&] {
        engine = std::make_unique<GstPlayerEngine>("fakesink sync=true");
        engine->pipeline();
        engine->moveToThread(here);
    }).join();
    ASSERT_TRUE(engine->hasPipeline());
    for (const QObject* part : engine->findChildren<QObject*>())
        EXPECT_EQ(part->thread(), here) << part->metaObject()->className();
    Reports reports;
    const auto listening = engine->stateChanged.connect(
        [&](PlayState oldState, PlayState newState) { reports.emplace_back(oldState, newState); });
    engine->setFileName(makeMedia(dir.path(), "wav", 1.0).string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, kPatience))
        << engine->lastErrorText();
    EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}, {kPlaying, kStopped}}));
}

TEST(EngineLifetime, GoesAwayWhilePlayingWithMessagesUnhandled)
{
    TempDir dir;
    auto file = makeMedia(dir.path(), "mp3", 2.0);
    int reported = 0;
    {
        GstPlayerEngine engine("fakesink sync=true");
        const auto listening =
            engine.stateChanged.connect([&](PlayState, PlayState) { ++reported; });
        engine.setFileName(file.string());
        ASSERT_TRUE(QTest::qWaitFor([&] { return reported > 0; }, kPatience));
        engine.setCurrentPosition(1.0); // leaves messages on their way to the engine
    }
    // Whatever was still queued must not reach the engine that is gone.
    EXPECT_TRUE(holdsFor([&] { return reported == 1; }));
    EXPECT_EQ(reported, 1);
}

TEST_F(EngineTest, NothingOpenMeansNothingHappens)
{
    engine.play();
    engine.pause();
    engine.stop();
    engine.setCurrentPosition(5);
    EXPECT_TRUE(holdsFor([&] { return reports.empty() && errors == 0; }));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_EQ(engine.duration(), 0.0);
}

// ---- seeking ----

TEST_F(EngineTest, SeeksBeforePrerollWhilePlayingAndWhilePaused)
{
    engine.setFileName(makeMedia(dir.path(), "mp3", 2.0).string());
    engine.setCurrentPosition(1.0); // too early for GStreamer: held until the file is ready
    ASSERT_TRUE(waitForReport(PlayState::Playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.currentPosition() >= 1.0; }, kPatience));

    engine.pause();
    ASSERT_TRUE(waitForReport(PlayState::Paused));
    engine.setCurrentPosition(0.5);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::abs(engine.currentPosition() - 0.5) < 0.1; }, kPatience));

    engine.play();
    engine.setCurrentPosition(0.25);
    ASSERT_TRUE(waitForReport(PlayState::Stopped));
    // The PAUSED and PLAYING steps of each seek are not reports.
    EXPECT_EQ(
        reports,
        (Reports{
            {kStopped, kPlaying}, {kPlaying, kPaused}, {kPaused, kPlaying}, {kPlaying, kStopped}}));
}

TEST_F(EngineTest, SeekOutsideTheFileIsClampedAndPlaybackGoesOn)
{
    engine.setFileName(makeMedia(dir.path(), "wav", 2.0).string());
    ASSERT_TRUE(waitForReport(PlayState::Playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.duration() > 0; }, kPatience));
    engine.setCurrentPosition(-3);
    // Playback goes on from the start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.currentPosition() > 0.5; }, kPatience))
        << engine.lastErrorText();
    EXPECT_EQ(engine.playState(), PlayState::Playing);
    engine.setCurrentPosition(99);
    ASSERT_TRUE(waitForReport(PlayState::Stopped));
    EXPECT_EQ(errors, 0);
}

// A place asked for before the length is known, past the end (a kept session's place in a
// file that has since become shorter, or a wild one), starts the song from its beginning.
TEST_F(EngineTest, APlaceBeyondTheSongAskedBeforeItsLengthStartsItFromTheBeginning)
{
    const std::vector<double> places{2.0, 30.0, 9.3e9};
    for (size_t run = 1; run <= places.size(); ++run) {
        SCOPED_TRACE(places[run - 1]);
        engine.setFileName(makeMedia(dir.path(), "wav", 2.0).string());
        engine.setCurrentPosition(places[run - 1]);
        ASSERT_TRUE(waitForReport(PlayState::Playing, run));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const double at = engine.currentPosition();
                return at > 0.5 && at < 2.0;
            },
            kPatience))
            << engine.currentPosition() << " " << engine.lastErrorText();
        EXPECT_EQ(engine.playState(), PlayState::Playing);
        engine.stop();
        ASSERT_TRUE(waitForReport(PlayState::Stopped, run));
    }
    EXPECT_EQ(errors, 0);
}

// ---- errors ----

struct BadInput {
    const char* what;
    std::filesystem::path (*make)(const TempDir&);
};

void PrintTo(const BadInput& input, std::ostream* out)
{
    *out << input.what;
}

class BadInputTest : public EngineTest, public ::testing::WithParamInterface<BadInput>
{
};

TEST_P(BadInputTest, RaisesOneErrorAndStopsWithoutReport)
{
    auto good = makeMedia(dir.path(), "wav", 2.0, "good");
    engine.setFileName(good.string());
    ASSERT_TRUE(waitForReport(PlayState::Playing));

    engine.setFileName(GetParam().make(dir).string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors > 0; }, kPatience));
    EXPECT_TRUE(holdsFor([&] { return errors == 1; })) << "one error, not " << errors;
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
    EXPECT_NE(engine.lastErrorText(), "");
    EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}}));

    // The next file plays as usual.
    engine.setFileName(good.string());
    ASSERT_TRUE(waitForReport(PlayState::Playing, 2));
    EXPECT_EQ(engine.lastErrorText(), "");
    EXPECT_EQ(errors, 1);
    engine.stop();
}

TEST_F(EngineTest, AFileSetBeforeTheErrorIsHandledPlays)
{
    auto good = makeMedia(dir.path(), "wav", 1.0, "good");
    engine.setFileName(makeNoise(dir.path(), "damaged.mp3").string());
    // The damaged file fails on GStreamer's threads; its error is posted but not handled yet,
    // as this thread runs no event loop meanwhile.
    ASSERT_TRUE(waitWithoutEvents([&] { return aStreamingThreadStopped(engine.pipeline()); }))
        << "the damaged file did not fail";
    engine.setFileName(good.string());
    ASSERT_TRUE(waitForReport(PlayState::Stopped)) << engine.lastErrorText();
    EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}, {kPlaying, kStopped}}));
    EXPECT_EQ(errors, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadInputTest,
    ::testing::Values(BadInput{"Damaged",
                               [](const TempDir& d) { return makeNoise(d.path(), "damaged.mp3"); }},
                      BadInput{"Missing", [](const TempDir& d) { return d / "missing.mp3"; }},
                      BadInput{"Folder", [](const TempDir& d) { return d.path(); }}),
    [](const auto& info) { return std::string(info.param.what); });

// The pipeline is made with the first file, so that is where a bad output is refused; the
// caller's handler turns it into the unexpected-error window.
TEST(EngineConstruction, RefusesAnAudioSinkThatCannotBeBuilt)
{
    GstPlayerEngine engine("no-such-element-here");
    EXPECT_THROW(engine.setFileName("/nowhere/a.wav"), std::invalid_argument);
    EXPECT_FALSE(engine.hasPipeline());
    EXPECT_THROW(engine.pipeline(), std::invalid_argument);
}

// playbin asks the output what it takes while it picks decoders for a new file, and may take
// the output down meanwhile for the file before; PulseAudio's sink then aborts the program.
// The output answers from its one format, and the question never reaches the sink.
TEST(EngineOutput, AnswersWhatItTakesWithoutAskingTheSink)
{
    TempDir dir;
    const auto song = makeMedia(dir.path(), "wav", 1.0, "song");
    GstPlayerEngine engine("fakesink name=out");
    engine.setFileName(song.string());
    GstElement* audioSink = nullptr;
    g_object_get(engine.pipeline(), "audio-sink", &audioSink, nullptr);
    const GstElementPtr bin(audioSink);
    ASSERT_TRUE(bin);
    const GstElementPtr sink(gst_bin_get_by_name(GST_BIN(bin.get()), "out"));
    ASSERT_TRUE(sink);
    int asked = 0;
    const GstPadPtr sinkIn(gst_element_get_static_pad(sink.get(), "sink"));
    gst_pad_add_probe(
        sinkIn.get(), GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM,
        [](GstPad*, GstPadProbeInfo* info, gpointer count) {
            if (GST_QUERY_TYPE(GST_PAD_PROBE_INFO_QUERY(info)) == GST_QUERY_CAPS)
                ++*static_cast<int*>(count);
            return GST_PAD_PROBE_OK;
        },
        &asked, nullptr);

    const GstPadPtr binIn(gst_element_get_static_pad(bin.get(), "sink"));
    GstCaps* const taken = gst_pad_query_caps(binIn.get(), nullptr);
    ASSERT_TRUE(taken);
    GstCaps* const format = gst_caps_from_string("audio/x-raw,format=F32LE,rate=44100,channels=2");
    EXPECT_TRUE(gst_caps_can_intersect(taken, format));
    GstCaps* const mono = gst_caps_from_string("audio/x-raw,format=S16LE,rate=8000,channels=1");
    // The converters before the format take any raw audio; nothing else.
    EXPECT_TRUE(gst_caps_can_intersect(taken, mono));
    GstCaps* const coded = gst_caps_from_string("audio/x-ac3,framed=true");
    EXPECT_FALSE(gst_caps_can_intersect(taken, coded));
    for (GstCaps* caps : {taken, format, mono, coded})
        gst_caps_unref(caps);
    EXPECT_EQ(asked, 0);
}

// ---- volume and balance ----

TEST(EngineLevels, MapHundredthsOfADecibel)
{
    struct Case {
        int32_t level;
        double gain;
        double panorama;
    };
    const Case cases[] = {
        {0, 1.0, 0.0},      {-600, 0.5012, -0.4988},
        {600, 1.0, 0.4988}, // a louder volume than full is held at full
        {-2000, 0.1, -0.9}, {-9639, 1.5e-5, -1.0},
        {-9640, 0.0, -1.0}, // the quietest end is silence
        {9640, 1.0, 1.0},   {-20000, 0.0, -1.0},
        {20000, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(volumeToGain(c.level), c.gain, 1e-4);
        EXPECT_NEAR(balanceToPanorama(c.level), c.panorama, 1e-4);
    }
}

TEST(EngineLevels, SidesTakeVolumeAndBalanceTogether)
{
    struct Case {
        int32_t volume, balance, left, right;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {-600, 0, -600, -600},
        {-600, 1000, -1600, -600}, // positive attenuates the left side
        {-600, -1000, -600, -1600},
        {-9000, 2000, -9640, -9000}, // the sum past silence is silence
        {-9640, 0, -9640, -9640},
        {0, 9640, -9640, 0}, // the ends silence a side whatever the volume
        {0, -20000, 0, -9640},
        {500, 0, 0, 0}, // louder than full is held at full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.balance);
        const SideLevels sides = sideLevels(c.volume, c.balance);
        EXPECT_EQ(sides.left, c.left);
        EXPECT_EQ(sides.right, c.right);
    }
}

// Measures the level of each channel that reaches the output.
class MeteredEngineTest : public EngineTest
{
  protected:
    MeteredEngineTest()
        : EngineTest(
              "audioconvert ! audio/x-raw,format=F32LE,channels=2 ! fakesink name=meter sync=true")
    {
    }

    struct Meter {
        std::mutex lock;
        double sum[2] = {0, 0};
        long frames = 0;
    };

    static GstPadProbeReturn measure(GstPad*, GstPadProbeInfo* info, gpointer data)
    {
        auto* meter = static_cast<Meter*>(data);
        GstMapInfo map;
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            auto* samples = reinterpret_cast<const float*>(map.data);
            size_t frames = map.size / (2 * sizeof(float));
            std::lock_guard guard(meter->lock);
            for (size_t i = 0; i < frames; ++i) {
                meter->sum[0] += samples[2 * i] * samples[2 * i];
                meter->sum[1] += samples[2 * i + 1] * samples[2 * i + 1];
            }
            meter->frames += static_cast<long>(frames);
            gst_buffer_unmap(buffer, &map);
        }
        return GST_PAD_PROBE_OK;
    }

    // Root mean square of left and right over a quarter of a second of the current file.
    std::pair<double, double> listen()
    {
        Meter meter;
        GstElementPtr sink(gst_bin_get_by_name(GST_BIN(engine.pipeline()), "meter"));
        if (!sink)
            throw std::runtime_error("no meter in the pipeline");
        GstPadPtr pad(gst_element_get_static_pad(sink.get(), "sink"));
        gulong probe =
            gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, &measure, &meter, nullptr);
        bool heard = QTest::qWaitFor(
            [&] {
                std::lock_guard guard(meter.lock);
                return meter.frames >= 11025;
            },
            kPatience);
        gst_pad_remove_probe(pad.get(), probe);
        if (!heard)
            throw std::runtime_error("the output stayed silent");
        std::lock_guard guard(meter.lock);
        return {std::sqrt(meter.sum[0] / meter.frames), std::sqrt(meter.sum[1] / meter.frames)};
    }
};

TEST_F(MeteredEngineTest, VolumeAndBalanceShapeTheOutputAndOutliveTheFile)
{
    const double tone = 0.5 / std::sqrt(2.0); // the level of the test tone
    auto first = makeMedia(dir.path(), "wav", 2.0, "first");
    auto second = makeMedia(dir.path(), "mp3", 4.0, "second");
    engine.setFileName(first.string());
    ASSERT_TRUE(waitForReport(PlayState::Playing));
    double left, right;
    std::tie(left, right) = listen();
    EXPECT_NEAR(left, tone, tone * 0.05);
    EXPECT_NEAR(right, tone, tone * 0.05);

    engine.setVolume(-600); // -6 dB on both sides
    engine.setBalance(600); // another -6 dB on the left
    engine.setFileName(second.string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.currentPosition() > 0.2; }, kPatience));
    std::tie(left, right) = listen();
    EXPECT_NEAR(right, tone * 0.501, tone * 0.05);
    EXPECT_NEAR(left, tone * 0.251, tone * 0.05);
    EXPECT_EQ(engine.volume(), -600);
    EXPECT_EQ(engine.balance(), 600);

    // While playing: the balance sits after playbin's output queue, in the audio sink.
    engine.setBalance(-9640);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::tie(left, right) = listen();
            return right < 1e-4;
        },
        kPatience));
    EXPECT_NEAR(left, tone * 0.501, tone * 0.05);
    engine.stop();
}

// GStreamer is made with the first file; what was set before must hold from its first sample.
TEST_F(MeteredEngineTest, LevelsSetBeforeTheFirstFileHold)
{
    const double tone = 0.5 / std::sqrt(2.0);
    engine.setVolume(-600);
    engine.setBalance(-600); // -6 dB more on the right
    EXPECT_FALSE(engine.hasPipeline());
    EXPECT_EQ(engine.currentPosition(), 0);
    EXPECT_EQ(engine.duration(), 0);
    engine.stop();
    EXPECT_FALSE(engine.hasPipeline());

    engine.setFileName(makeMedia(dir.path(), "wav", 2.0).string());
    EXPECT_TRUE(engine.hasPipeline());
    ASSERT_TRUE(waitForReport(PlayState::Playing));
    const auto [left, right] = listen();
    EXPECT_NEAR(left, tone * 0.501, tone * 0.05);
    EXPECT_NEAR(right, tone * 0.251, tone * 0.05);
    engine.stop();
}

// mpg123 plays MPEG audio without mapping FFmpeg's libraries.
TEST_F(EngineTest, MpegAudioIsDecodedByMpg123)
{
    engine.setFileName(makeMedia(dir.path(), "mp3", 1.0).string());
    ASSERT_TRUE(waitForReport(PlayState::Playing));
    EXPECT_EQ(audioDecoders(engine.pipeline()), std::vector<std::string>{"mpg123audiodec"});
    engine.stop();
}

// A film is heard, never seen: its picture is left undecoded.
TEST_F(EngineTest, TheSoundOfAFilmPlaysWithoutItsPictureDecoded)
{
    for (const char* kind : {"avi", "mpg"}) {
        engine.setFileName(makeMedia(dir.path(), kind, 2.0).string());
        ASSERT_TRUE(waitForReport(PlayState::Playing)) << kind << ": " << engine.lastErrorText();
        EXPECT_EQ(audioDecoders(engine.pipeline()).size(), 1u) << kind;
        EXPECT_EQ(pictureDecoders(engine.pipeline()), std::vector<std::string>{}) << kind;
        engine.stop();
        reports.clear();
    }
}

TEST_F(MeteredEngineTest, MidiIsHeardThroughTheSoundfont)
{
    engine.setFileName(makeMedia(dir.path(), "mid", 2.0).string());
    ASSERT_TRUE(waitForReport(PlayState::Playing)) << engine.lastErrorText();
    auto [left, right] = listen();
    EXPECT_GT(left, 0.001);
    EXPECT_GT(right, 0.001);
    engine.stop();
}

TEST_F(EngineTest, LevelsOutsideTheScalesAreHeldAtTheirEnds)
{
    engine.setVolume(1200);
    engine.setBalance(-30000);
    EXPECT_EQ(engine.volume(), 0);
    EXPECT_EQ(engine.balance(), -9640);
    engine.setVolume(-10000);
    EXPECT_EQ(engine.volume(), -9640);
}

// Every message the bus hands the engine is released once the engine is done with it,
// whether it is passed on to the UI thread or dropped at once; a song change posts dozens.
TEST_F(EngineTest, BusMessagesAreReleasedOnceHandled)
{
    GstBusPtr bus(gst_element_get_bus(engine.pipeline()));
    GstElementPtr stranger(gst_element_factory_make("identity", nullptr));
    ASSERT_TRUE(stranger);
    std::vector<std::pair<const char*, GstMessage*>> messages = {
        {"dropped at once", gst_message_new_application(nullptr, gst_structure_new_empty("probe"))},
        {"state change of another element",
         gst_message_new_state_changed(GST_OBJECT(stranger.get()), GST_STATE_NULL, GST_STATE_READY,
                                       GST_STATE_VOID_PENDING)},
        {"passed on to the UI thread", gst_message_new_duration_changed(nullptr)},
    };
    for (auto& [kind, message] : messages) {
        GstMessagePtr probe(gst_message_ref(message)); // ours; the bus takes the other
        gst_bus_post(bus.get(), message);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return GST_MINI_OBJECT_REFCOUNT_VALUE(probe.get()) == 1; }, kPatience))
            << kind;
    }
}

// ---- gapless playback and switching in place ----

// What reaches the output, in running time: the largest hole between two buffers, the time
// covered (in all and by each stream), and whether the output ever went below PAUSED (the
// sound stream closed).
class JoinedEngineTest : public EngineTest
{
  protected:
    JoinedEngineTest() : EngineTest("fakesink name=out sync=true")
    {
        handing = engine.nextTaken.connect([this](const std::string& path) {
            ++handed;
            handedPath = path;
        });
        started = engine.queuedStarted.connect([this] { ++taken; });
    }

    struct Output {
        std::mutex lock;
        GstSegment segment;
        GstClockTime end = GST_CLOCK_TIME_NONE; // running time where the last buffer ended
        GstClockTime largestHole = 0;
        GstClockTime covered = 0;
        std::vector<GstClockTime> streams; // covered by each stream, in order
    };

    static GstPadProbeReturn watch(GstPad*, GstPadProbeInfo* info, gpointer data)
    {
        auto* out = static_cast<Output*>(data);
        std::lock_guard guard(out->lock);
        if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
            GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
            if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT)
                gst_event_copy_segment(event, &out->segment);
            else if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP)
                out->end = GST_CLOCK_TIME_NONE; // a flush starts the running time anew
            else if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START)
                out->streams.push_back(0);
            return GST_PAD_PROBE_OK;
        }
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        const GstClockTime start =
            gst_segment_to_running_time(&out->segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
        const GstClockTime length = GST_BUFFER_DURATION(buffer);
        if (!GST_CLOCK_TIME_IS_VALID(start) || !GST_CLOCK_TIME_IS_VALID(length))
            return GST_PAD_PROBE_OK;
        if (GST_CLOCK_TIME_IS_VALID(out->end) && start > out->end)
            out->largestHole = std::max(out->largestHole, start - out->end);
        out->end = start + length;
        out->covered += length;
        if (!out->streams.empty())
            out->streams.back() += length;
        return GST_PAD_PROBE_OK;
    }

    double heardLongest()
    {
        std::lock_guard guard(output.lock);
        GstClockTime longest = 0;
        for (GstClockTime covered : output.streams)
            longest = std::max(longest, covered);
        return static_cast<double>(longest) / GST_SECOND;
    }
    double heardLast()
    {
        size_t count = 0;
        {
            std::lock_guard guard(output.lock);
            count = output.streams.size();
        }
        return count > 0 ? heard(count - 1) : 0.0;
    }

    // Seconds of the stream that started `n`th (from 0) that reached the output.
    double heard(size_t n)
    {
        std::lock_guard guard(output.lock);
        return n < output.streams.size() ? static_cast<double>(output.streams[n]) / GST_SECOND
                                         : 0.0;
    }

    // Starts watching the output before the first file (playbin keeps its output, so the
    // first stream's start is seen), or once the first file plays.
    void listen()
    {
        if (sink)
            return;
        GstElement* audioSink = nullptr;
        g_object_get(engine.pipeline(), "audio-sink", &audioSink, nullptr);
        const GstElementPtr bin(audioSink);
        ASSERT_TRUE(bin);
        sink.reset(gst_bin_get_by_name(GST_BIN(bin.get()), "out"));
        ASSERT_TRUE(sink);
        GstPadPtr pad(gst_element_get_static_pad(sink.get(), "sink"));
        gst_segment_init(&output.segment, GST_FORMAT_TIME);
        gst_pad_add_probe(pad.get(),
                          static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER |
                                                       GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                          &watch, &output, nullptr);
    }
    bool outputOpen() { return GST_STATE(sink.get()) >= GST_STATE_PAUSED; }

    Output output;
    GstElementPtr sink;
    int handed = 0, taken = 0;
    std::string handedPath;
    Signal<std::string>::Connection handing;
    Signal<>::Connection started;
};

TEST_F(JoinedEngineTest, AQueuedFileFollowsWithoutAGapAndIsAnnounced)
{
    for (const char* ext : {"wav", "mp3"}) {
        SCOPED_TRACE(ext);
        reports.clear();
        handed = taken = 0;
        output.covered = output.largestHole = 0;
        output.end = GST_CLOCK_TIME_NONE;
        auto first = makeMedia(dir.path(), ext, 2.0, "first");
        auto second = makeMedia(dir.path(), ext, 2.0, "second");
        engine.setFileName(first.string());
        engine.setNext(second.string());
        ASSERT_TRUE(waitForReport(PlayState::Playing)) << engine.lastErrorText();
        listen();
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken == 1; }, kPatience));
        EXPECT_EQ(engine.playState(), PlayState::Playing);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.duration() > 0; }, kPatience));
        // The position is the second file's own time, not the time since the first began.
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine.currentPosition() < 1.5; }, kPatience))
            << engine.currentPosition();

        // Nothing is named after the second file: it ends as any file does.
        ASSERT_TRUE(waitForReport(PlayState::Stopped)) << engine.lastErrorText();
        EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}, {kPlaying, kStopped}}));
        EXPECT_EQ(handed, 1);
        EXPECT_EQ(handedPath, second.string());
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(errors, 0);
        std::lock_guard guard(output.lock);
        // Sample for sample: no hole longer than a sample in the running time.
        EXPECT_LE(output.largestHole, GST_SECOND / 44100) << output.largestHole << " ns";
        EXPECT_NEAR(static_cast<double>(output.covered) / GST_SECOND, 4.0, 0.15);
    }
}

// Songs of any format follow one another with the first heard to its end and no hole the
// ear would notice; where both are raw PCM of one rate, sample for sample.
TEST_F(JoinedEngineTest, AnyFormatFollowsAnyFormat)
{
    struct Pair {
        const char* first;
        const char* second;
        double firstSeconds; // as decoded: encoders may pad or trim a little
    };
    const Pair pairs[] = {
        {"wav", "ogg", 1.0},  {"ogg", "flac", 1.0}, {"flac", "opus", 1.0}, {"opus", "mp3", 1.0},
        {"mp3", "wav", 1.0},  {"wav", "mid", 1.0},  {"mid", "ogg", 1.0},   {"ogg", "wav", 1.0},
        {"opus", "wav", 1.0}, {"wav", "wav", 1.0},
    };
    engine.pipeline();
    listen();
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.first) + " then " + pair.second);
        {
            std::lock_guard guard(output.lock);
            output.covered = output.largestHole = 0;
            output.end = GST_CLOCK_TIME_NONE;
            output.streams.clear();
        }
        reports.clear();
        taken = 0;
        auto first = makeMedia(dir.path(), pair.first, pair.firstSeconds, "first");
        auto second = makeMedia(dir.path(), pair.second, 1.0, "second");
        engine.setFileName(first.string());
        engine.setNext(second.string());
        ASSERT_TRUE(waitForReport(PlayState::Stopped)) << engine.lastErrorText();
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(errors, 0);
        ASSERT_EQ(output.streams.size(), 2u);
        // Encoders may pad a little (LAME's MP3 frames): never less than the song.
        EXPECT_GE(heard(0), pair.firstSeconds - 0.01);
        EXPECT_LE(heard(0), pair.firstSeconds + 0.06);
        EXPECT_NEAR(heard(1), 1.0, 0.1);
        std::lock_guard guard(output.lock);
        EXPECT_LE(output.largestHole, GST_SECOND / 20) << output.largestHole << " ns";
        if (std::string(pair.first) == "wav" && std::string(pair.second) == "wav") {
            EXPECT_LE(output.largestHole, GST_SECOND / 44100) << output.largestHole << " ns";
        }
    }
}

// A file handed over that cannot be played costs the song before it nothing: that song is
// heard to its last sample, and only then is the failure told (a damaged file) or does the
// song end as any other (a file that vanished after it was named).
TEST_F(JoinedEngineTest, AFileThatCannotFollowIsToldOnceTheSongBeforeIsHeard)
{
    struct Case {
        const char* what;
        double seconds;
        bool vanishes;
    };
    const Case cases[] = {
        {"damaged after 3 s", 3.0, false},
        {"damaged after 1 s", 1.0, false},
        {"vanished after 3 s", 3.0, true},
        {"vanished after 1 s", 1.0, true},
    };
    engine.pipeline();
    listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard guard(output.lock);
            output.streams.clear();
        }
        reports.clear();
        errors = handed = taken = 0;
        double heardAtFailure = -1;
        // The last stream is the song's: one that fails before the song plays has the song
        // start again alone.
        const auto failing = engine.failed.connect([&] { heardAtFailure = heardLast(); });
        const auto song = makeMedia(dir.path(), "wav", c.seconds, "song");
        const auto after = makeNoise(dir.path(), "after.mp3");
        engine.setFileName(song.string());
        engine.setNext(after.string());
        if (c.vanishes)
            std::filesystem::remove(after);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return errors > 0 || (!reports.empty() && reports.back().second == kStopped); },
            kPatience));
        EXPECT_EQ(taken, 0);
        EXPECT_EQ(engine.playState(), PlayState::Stopped);
        if (c.vanishes) {
            EXPECT_EQ(handed, 0);
            EXPECT_EQ(errors, 0);
            EXPECT_NEAR(heard(0), c.seconds, 0.03);
            continue;
        }
        EXPECT_TRUE(holdsFor([&] { return errors == 1; }));
        EXPECT_EQ(handed, 1);
        EXPECT_NEAR(heardAtFailure, c.seconds, 0.03);
        EXPECT_NE(engine.lastErrorText(), "");
        // No Stopped: the transport decides what follows.
        for (const auto& report : reports)
            EXPECT_NE(report.second, kStopped);
    }
    // The engine plays on as ever.
    engine.setFileName(makeMedia(dir.path(), "wav", 1.0, "good").string());
    ASSERT_TRUE(waitForReport(PlayState::Stopped)) << engine.lastErrorText();
}

// A short song drains, and hands over, while it still starts; a follower that fails then must
// neither cut the song nor play it while it is paused: the song is heard whole once played,
// then the failure is told.
TEST_F(JoinedEngineTest, AFollowerThatFailsWhileTheSongStartsKeepsThePause)
{
    engine.pipeline();
    listen();
    double heardAtFailure = -1;
    const auto failing = engine.failed.connect([&] { heardAtFailure = heardLast(); });
    engine.setFileName(makeMedia(dir.path(), "wav", 1.0, "song").string());
    engine.setNext(makeNoise(dir.path(), "after.mp3").string());
    engine.pause();
    ASSERT_TRUE(waitForReport(kPaused)) << engine.lastErrorText();
    // Paused it stays, for as long as this looks: nothing is heard, nothing is told.
    EXPECT_TRUE(holdsFor([&] { return errors == 0 && engine.playState() == kPaused; }));
    EXPECT_LT(heardLast(), 0.5);
    engine.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors > 0; }, kPatience));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(handed, 1);
    EXPECT_NEAR(heardAtFailure, 1.0, 0.03);
    EXPECT_EQ(engine.playState(), kStopped);
}

// With the transport: a playlist of a damaged file and a short song plays the song whole,
// and tells of the damaged file.
TEST_F(JoinedEngineTest, ADamagedFileAndAShortSongPlayTheSong)
{
    Playlist playlist;
    PlayStatus status;
    ScriptedRandom random;
    FakeNotifier notifier;
    FakeErrorSink unexpected;
    Transport transport{playlist, status, random, engine, notifier, unexpected};
    playlist.assign({makeNoise(dir.path(), "damaged.mp3").string(),
                     makeMedia(dir.path(), "wav", 1.0, "song").string()});
    engine.pipeline();
    listen();
    transport.playEntry(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heardLongest() >= 0.99; }, kPatience))
        << heardLongest() << " s heard";
    ASSERT_FALSE(notifier.messages.empty());
    EXPECT_EQ(notifier.messages[0], "Could not play the file damaged.mp3 because it is damaged "
                                    "or its format is not supported.");
    EXPECT_TRUE(unexpected.errors.empty());
    transport.stop();
}

TEST_F(JoinedEngineTest, ReplacingAPlayingFileKeepsTheOutputOpen)
{
    auto longer = makeMedia(dir.path(), "wav", 3.0, "longer");
    auto shorter = makeMedia(dir.path(), "mp3", 1.0, "shorter");
    engine.setFileName(longer.string());
    ASSERT_TRUE(waitForReport(PlayState::Playing));
    listen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.currentPosition() > 0.3; }, kPatience));

    bool closed = false;
    engine.setFileName(shorter.string());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            closed = closed || !outputOpen();
            return engine.duration() > 0;
        },
        kPatience));
    EXPECT_NEAR(engine.duration(), 1.0, 0.3);
    EXPECT_LT(engine.currentPosition(), 0.9);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!reports.empty() && reports.back().second == kStopped)
                return true; // the end takes the output down, as it should
            closed = closed || !outputOpen();
            return false;
        },
        kPatience));
    EXPECT_FALSE(closed) << "the output went down to READY";
    EXPECT_EQ(reports, (Reports{{kStopped, kPlaying}, {kPlaying, kStopped}}));
    EXPECT_EQ(taken, 0); // a replacement is no queued file
    EXPECT_EQ(errors, 0);
    std::lock_guard guard(output.lock);
    // Half a second of the first file and the whole second one, nothing of the rest.
    EXPECT_LT(static_cast<double>(output.covered) / GST_SECOND, 2.5);
}

} // namespace
