// The real engine playing media made by the tests, into a fake sink that keeps real time.
#include "playback/GstPlayerEngine.h"
#include "playback/EngineLevels.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <ostream>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

using Reports = std::vector<std::pair<int32_t, int32_t>>;

constexpr int kPatience = 20000; // ms; an upper bound only, never an expected time

class EngineTest : public ::testing::Test
{
  protected:
    explicit EngineTest(const std::string& sink = "fakesink sync=true") : engine(sink)
    {
        engine.PlayStateChange = [this](int32_t oldState, int32_t newState) {
            reports.emplace_back(oldState, newState);
        };
        engine.EngineError = [this] { ++errors; };
    }

    bool WaitForReport(int32_t newState, size_t count = 1)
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

    // Lets the engine handle whatever GStreamer has posted meanwhile.
    static void Settle() { QTest::qWait(300); }

    TempDir dir;
    GstPlayerEngine engine;
    Reports reports;
    int errors = 0;
};

// ---- every format plays to its end ----

class FormatTest : public EngineTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(FormatTest, ReachesPlayingAndReportsStoppedAtTheEnd)
{
    auto file = MakeMedia(dir.path(), GetParam(), 1.0);
    engine.SetFileName(file.string());

    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing)) << engine.LastErrorText();
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Playing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.Duration() > 0; }, kPatience));
    EXPECT_NEAR(engine.Duration(), 1.0, 0.3);

    ASSERT_TRUE(WaitForReport(PlayerEngine::Stopped)) << engine.LastErrorText();
    EXPECT_EQ(reports, (Reports{{0, 2}, {2, 0}}));
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Stopped);
    EXPECT_EQ(engine.CurrentPosition(), 0.0);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(engine.LastErrorText(), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         ::testing::Values("wav", "mid", "midi", "mp3", "mp2", "wma", "mpg", "mpeg",
                                           "avi"));

// ---- state reports ----

TEST_F(EngineTest, ReplacingAPlayingFileReportsNoStopInBetween)
{
    auto longer = MakeMedia(dir.path(), "mp3", 2.0, "longer");
    auto shorter = MakeMedia(dir.path(), "wav", 1.0, "shorter");
    engine.SetFileName(longer.string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing));

    // As a random pick does: the new file, then the same file again from its start.
    engine.SetFileName(shorter.string());
    engine.SetFileName(shorter.string());
    Settle();
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Playing);
    EXPECT_LT(engine.CurrentPosition(), 0.9);

    ASSERT_TRUE(WaitForReport(PlayerEngine::Stopped));
    EXPECT_EQ(reports, (Reports{{0, 2}, {2, 0}}));
}

TEST_F(EngineTest, PauseHoldsThePositionAndPlayResumes)
{
    engine.SetFileName(MakeMedia(dir.path(), "wav", 2.0).string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.CurrentPosition() > 0.3; }, kPatience));

    engine.Pause();
    ASSERT_TRUE(WaitForReport(PlayerEngine::Paused));
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Paused);
    double held = engine.CurrentPosition();
    Settle();
    EXPECT_NEAR(engine.CurrentPosition(), held, 0.05);

    engine.Play();
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing, 2));
    ASSERT_TRUE(WaitForReport(PlayerEngine::Stopped));
    EXPECT_EQ(reports, (Reports{{0, 2}, {2, 1}, {1, 2}, {2, 0}}));
}

TEST_F(EngineTest, StopReportsDuringTheCallAndPlayStartsOver)
{
    engine.SetFileName(MakeMedia(dir.path(), "mp3", 2.0).string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.CurrentPosition() > 0.3; }, kPatience));

    engine.Stop();
    EXPECT_EQ(reports, (Reports{{0, 2}, {2, 0}}));
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Stopped);
    EXPECT_EQ(engine.CurrentPosition(), 0.0);
    engine.SetCurrentPosition(0);
    engine.Stop();  // already stopped: nothing to report
    engine.Pause(); // nothing to hold
    Settle();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Stopped);

    engine.Play();
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing, 2));
    EXPECT_LT(engine.CurrentPosition(), 1.0);
    EXPECT_NEAR(engine.Duration(), 2.0, 0.3); // still known after the stop
    ASSERT_TRUE(WaitForReport(PlayerEngine::Stopped, 2));
    EXPECT_EQ(errors, 0);
}

TEST(EngineOutput, PlaysThroughTheDefaultOutput)
{
    // The shipped output: the sound server when one runs, else GStreamer's silent stand-in.
    TempDir dir;
    GstPlayerEngine engine;
    Reports reports;
    engine.PlayStateChange = [&](int32_t oldState, int32_t newState) {
        reports.emplace_back(oldState, newState);
    };
    engine.SetFileName(MakeMedia(dir.path(), "wav", 1.0).string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, kPatience))
        << engine.LastErrorText();
    EXPECT_EQ(reports, (Reports{{0, 2}, {2, 0}}));
}

TEST(EngineLifetime, GoesAwayWhilePlayingWithMessagesUnhandled)
{
    TempDir dir;
    auto file = MakeMedia(dir.path(), "mp3", 2.0);
    int reported = 0;
    {
        GstPlayerEngine engine("fakesink sync=true");
        engine.PlayStateChange = [&](int32_t, int32_t) { ++reported; };
        engine.SetFileName(file.string());
        ASSERT_TRUE(QTest::qWaitFor([&] { return reported > 0; }, kPatience));
        engine.SetCurrentPosition(1.0); // leaves messages on their way to the engine
    }
    QTest::qWait(200); // whatever was still queued must not reach the engine that is gone
    EXPECT_EQ(reported, 1);
}

TEST_F(EngineTest, NothingOpenMeansNothingHappens)
{
    engine.Play();
    engine.Pause();
    engine.Stop();
    engine.SetCurrentPosition(5);
    Settle();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Stopped);
    EXPECT_EQ(engine.Duration(), 0.0);
}

// ---- seeking ----

TEST_F(EngineTest, SeeksBeforePrerollWhilePlayingAndWhilePaused)
{
    engine.SetFileName(MakeMedia(dir.path(), "mp3", 2.0).string());
    engine.SetCurrentPosition(1.0); // too early for GStreamer: held until the file is ready
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.CurrentPosition() >= 1.0; }, kPatience));

    engine.Pause();
    ASSERT_TRUE(WaitForReport(PlayerEngine::Paused));
    engine.SetCurrentPosition(0.5);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::abs(engine.CurrentPosition() - 0.5) < 0.1; }, kPatience));

    engine.Play();
    engine.SetCurrentPosition(0.25);
    ASSERT_TRUE(WaitForReport(PlayerEngine::Stopped));
    // The PAUSED and PLAYING steps of each seek are not reports.
    EXPECT_EQ(reports, (Reports{{0, 2}, {2, 1}, {1, 2}, {2, 0}}));
}

TEST_F(EngineTest, SeekOutsideTheFileIsClampedAndPlaybackGoesOn)
{
    engine.SetFileName(MakeMedia(dir.path(), "wav", 2.0).string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.Duration() > 0; }, kPatience));
    engine.SetCurrentPosition(-3);
    Settle();
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Playing);
    engine.SetCurrentPosition(99);
    ASSERT_TRUE(WaitForReport(PlayerEngine::Stopped));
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
    auto good = MakeMedia(dir.path(), "wav", 2.0, "good");
    engine.SetFileName(good.string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing));

    engine.SetFileName(GetParam().make(dir).string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors > 0; }, kPatience));
    Settle();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(engine.PlayState(), PlayerEngine::Stopped);
    EXPECT_NE(engine.LastErrorText(), "");
    EXPECT_EQ(reports, (Reports{{0, 2}}));

    // The next file plays as usual.
    engine.SetFileName(good.string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing, 2));
    EXPECT_EQ(engine.LastErrorText(), "");
    EXPECT_EQ(errors, 1);
    engine.Stop();
}

TEST_F(EngineTest, AFileSetBeforeTheErrorIsHandledPlays)
{
    auto good = MakeMedia(dir.path(), "wav", 1.0, "good");
    engine.SetFileName(MakeNoise(dir.path(), "damaged.mp3").string());
    // The damaged file fails on GStreamer's threads meanwhile; its error is not handled yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    engine.SetFileName(good.string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Stopped)) << engine.LastErrorText();
    EXPECT_EQ(reports, (Reports{{0, 2}, {2, 0}}));
    EXPECT_EQ(errors, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadInputTest,
    ::testing::Values(BadInput{"Damaged",
                               [](const TempDir& d) { return MakeNoise(d.path(), "damaged.mp3"); }},
                      BadInput{"Missing", [](const TempDir& d) { return d / "missing.mp3"; }},
                      BadInput{"Folder", [](const TempDir& d) { return d.path(); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(EngineConstruction, RefusesAnAudioSinkThatCannotBeBuilt)
{
    EXPECT_THROW(GstPlayerEngine("no-such-element-here"), std::invalid_argument);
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
        EXPECT_NEAR(VolumeToGain(c.level), c.gain, 1e-4);
        EXPECT_NEAR(BalanceToPanorama(c.level), c.panorama, 1e-4);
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

    static GstPadProbeReturn Measure(GstPad*, GstPadProbeInfo* info, gpointer data)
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
    std::pair<double, double> Listen()
    {
        Meter meter;
        GstElementPtr sink(gst_bin_get_by_name(GST_BIN(engine.Pipeline()), "meter"));
        if (!sink)
            throw std::runtime_error("no meter in the pipeline");
        GstPadPtr pad(gst_element_get_static_pad(sink.get(), "sink"));
        gulong probe =
            gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, &Measure, &meter, nullptr);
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
    auto first = MakeMedia(dir.path(), "wav", 2.0, "first");
    auto second = MakeMedia(dir.path(), "mp3", 4.0, "second");
    engine.SetFileName(first.string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing));
    double left, right;
    std::tie(left, right) = Listen();
    EXPECT_NEAR(left, tone, tone * 0.05);
    EXPECT_NEAR(right, tone, tone * 0.05);

    engine.SetVolume(-600); // -6 dB on both sides
    engine.SetBalance(600); // another -6 dB on the left
    engine.SetFileName(second.string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.CurrentPosition() > 0.2; }, kPatience));
    std::tie(left, right) = Listen();
    EXPECT_NEAR(right, tone * 0.501, tone * 0.05);
    EXPECT_NEAR(left, tone * 0.251, tone * 0.05);
    EXPECT_EQ(engine.Volume(), -600);
    EXPECT_EQ(engine.Balance(), 600);

    // While playing: the balance filter sits before the output's queue, so the change
    // is heard a little later.
    engine.SetBalance(-9640);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::tie(left, right) = Listen();
            return right < 1e-4;
        },
        kPatience));
    EXPECT_NEAR(left, tone * 0.501, tone * 0.05);
    engine.Stop();
}

TEST_F(MeteredEngineTest, MidiIsHeardThroughTheSoundfont)
{
    engine.SetFileName(MakeMedia(dir.path(), "mid", 2.0).string());
    ASSERT_TRUE(WaitForReport(PlayerEngine::Playing)) << engine.LastErrorText();
    auto [left, right] = Listen();
    EXPECT_GT(left, 0.001);
    EXPECT_GT(right, 0.001);
    engine.Stop();
}

TEST_F(EngineTest, LevelsOutsideTheScalesAreHeldAtTheirEnds)
{
    engine.SetVolume(1200);
    engine.SetBalance(-30000);
    EXPECT_EQ(engine.Volume(), 0);
    EXPECT_EQ(engine.Balance(), -9640);
    engine.SetVolume(-10000);
    EXPECT_EQ(engine.Volume(), -9640);
}

// Every message the bus hands the engine is released once the engine is done with it,
// whether it is passed on to the UI thread or dropped at once; a song change posts dozens.
TEST_F(EngineTest, BusMessagesAreReleasedOnceHandled)
{
    GstBusPtr bus(gst_element_get_bus(engine.Pipeline()));
    GstElementPtr stranger(gst_element_factory_make("identity", nullptr));
    ASSERT_TRUE(stranger);
    std::vector<std::pair<const char*, GstMessage*>> messages = {
        {"dropped at once",
         gst_message_new_application(nullptr, gst_structure_new_empty("probe"))},
        {"state change of another element",
         gst_message_new_state_changed(GST_OBJECT(stranger.get()), GST_STATE_NULL,
                                       GST_STATE_READY, GST_STATE_VOID_PENDING)},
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

} // namespace
