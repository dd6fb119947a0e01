// Volume and balance set by the PulseAudio server on our stream, read back from the server.
#include "playback/PulseStreamLevels.h"
#include "playback/GstHandles.h"
#include "playback/GstPlayerEngine.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kPatience = 20000; // ms; an upper bound only

// The level of each channel of the stream whose property `key` is `value`, in dB as the
// server reports it (-inf for silence); empty while the server has no such stream.
std::vector<double> serverLevels(const std::string& key, const std::string& value)
{
    // pactl's own error text is dropped; the pipe is closed by pclose when this returns.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("pactl list sink-inputs 2>/dev/null", "r"),
                                               pclose);
    // If pactl cannot be started, the result is the same as no matching stream, so levelsAre keeps
    // polling until it times out.
    if (!pipe)
        return {};
    std::string text;
    char chunk[4096];
    // All of the output is read first and parsed afterwards, so the pipe is drained before pclose.
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe.get()))
        text.append(chunk, n);

    std::istringstream lines(text);
    std::string line;
    std::vector<double> levels;
    bool ours = false;
    // Each match captures one channel's dB figure, silence written as -inf included.
    const std::regex decibels(R"((-?[0-9.]+|-inf) dB)");
    const std::string property = key + " = \"" + value + "\"";
    while (std::getline(lines, line)) {
        // A new block begins here. The Volume line of a block comes before its property lines, so
        // only at the next header, or at the end, is it known whether the levels just collected
        // were ours.
        if (line.rfind("Sink Input #", 0) == 0) {
            if (ours)
                return levels;
            levels.clear();
        } else if (line.find("Volume:") != std::string::npos && levels.empty() &&
                   line.find("front-left") != std::string::npos) {
            // Matches come in line order, so "front-left: ... -16.00 dB, front-right: ... -6.00
            // dB" yields {-16, -6}.
            for (std::sregex_iterator it(line.begin(), line.end(), decibels), end; it != end; ++it)
                levels.push_back((*it)[1] == "-inf" ? -INFINITY : std::stod((*it)[1]));
        } else if (line.find(property) != std::string::npos) {
            ours = true;
        }
    }
    // The last block has no following header, so its ownership is checked here.
    return ours ? levels : std::vector<double>{};
}

// Polls the server until the levels match or kPatience runs out; a size mismatch, such as no
// stream yet, counts as not yet.
bool levelsAre(const std::string& key, const std::string& value, std::vector<double> expected)
{
    return QTest::qWaitFor(
        [&] {
            const std::vector<double> levels = serverLevels(key, value);
            if (levels.size() != expected.size())
                return false;
            for (size_t i = 0; i < levels.size(); ++i)
                if (!(levels[i] == expected[i] || std::fabs(levels[i] - expected[i]) < 0.05))
                    return false;
            return true;
        },
        kPatience);
}

// A tone into the server, tagged as the engine tags its stream.
GstElementPtr tone(const PulseStreamLevels& levels)
{
    // The tag goes into pulsesink's stream-properties, so the server lists this stream under the
    // same property and value as the engine's stream.
    const std::string description =
        "audiotestsrc is-live=true volume=0.1 ! audio/x-raw,channels=2 ! pulsesink "
        "stream-properties=\"props," +
        std::string(PulseStreamLevels::tagProperty()) + "=(string)" + levels.tag() + "\"";
    // A description that fails to parse gives null, which callers assert against.
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    if (pipeline)
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
    return GstElementPtr(pipeline);
}

void stop(GstElementPtr& pipeline)
{
    // Going to NULL makes the sink close its server stream before the element is released.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    pipeline.reset();
}

class PulseStreamLevelsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        // Without a server within five seconds, every test in this fixture is skipped rather than
        // failed.
        if (!QTest::qWaitFor([&] { return levels.connected(); }, 5000))
            GTEST_SKIP() << "no PulseAudio server answers here";
    }

    PulseStreamLevels levels;
};

TEST_F(PulseStreamLevelsTest, SetsEachSideOfTheTaggedStream)
{
    GstElementPtr pipeline = tone(levels);
    ASSERT_TRUE(pipeline);
    // Sets must wait until levels has found the tagged stream, or they would only be remembered
    // for later.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return levels.streamIndex() != PA_INVALID_INDEX; }, kPatience));

    struct Case {
        int32_t volume, balance;
        double left, right;
    };
    // Volume and balance are in hundredths of a dB: {-600, 1000} gives left -6 - 10 = -16 and
    // right -6, and 9640 reaches silence.
    const Case cases[] = {
        {-600, 0, -6, -6},       {-600, 1000, -16, -6}, // positive attenuates the left side
        {0, -2000, 0, -20},      {-9640, 0, -INFINITY, -INFINITY},
        {0, 9640, -INFINITY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.balance);
        levels.set(c.volume, c.balance);
        EXPECT_TRUE(levelsAre(PulseStreamLevels::tagProperty(), levels.tag(), {c.left, c.right}));
    }
    stop(pipeline);
}

TEST_F(PulseStreamLevelsTest, AStreamThatComesLaterGetsTheLevelsSetBefore)
{
    // This is set while no stream exists: left -12, right -12 - 6 = -18.
    levels.set(-1200, -600);
    GstElementPtr first = tone(levels);
    ASSERT_TRUE(first);
    EXPECT_TRUE(levelsAre(PulseStreamLevels::tagProperty(), levels.tag(), {-12, -18}));
    stop(first);
    // The first stream must be seen gone, so that the next set again happens with no stream.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return levels.streamIndex() == PA_INVALID_INDEX; }, kPatience));

    // Left is -3 - 3 = -6 and right is -3.
    levels.set(-300, 300);
    GstElementPtr second = tone(levels);
    EXPECT_TRUE(levelsAre(PulseStreamLevels::tagProperty(), levels.tag(), {-6, -3}));
    stop(second);
}

TEST(PulseStreamLevelsWithoutServer, NothingHappensUntilAServerAnswersASet)
{
    const char* before = std::getenv("PULSE_SERVER");
    const std::string saved = before ? before : "";
    TempDir dir;
    // A socket path inside an empty temporary directory, so no server can answer there.
    setenv("PULSE_SERVER", ("unix:" + (dir.path() / "none").string()).c_str(), 1);
    PulseStreamLevels levels;
    levels.set(-600, 1000);
    // The wait is expected to run out, because nothing answers.
    EXPECT_FALSE(QTest::qWaitFor([&] { return levels.connected(); }, 300));
    EXPECT_EQ(levels.streamIndex(), PA_INVALID_INDEX);
    // The environment is restored before the probe, so the probe and the later set reach the real
    // server.
    if (before)
        setenv("PULSE_SERVER", saved.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");

    // The server is there now, as after a restart: the next set finds it.
    PulseStreamLevels probe;
    if (!QTest::qWaitFor([&] { return probe.connected(); }, 5000))
        GTEST_SKIP() << "no PulseAudio server answers here";
    levels.set(-600, 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return levels.connected(); }, kPatience));
}

// The engine on the server: balance goes to the stream's channel levels, and the music
// itself stays centred.
TEST(EngineOnPulseAudio, BalanceIsTheServersAndHoldsForTheNextFile)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    {
        // The probe is scoped so it is gone before the engine starts.
        PulseStreamLevels probe;
        if (!QTest::qWaitFor([&] { return probe.connected(); }, 5000))
            GTEST_SKIP() << "no PulseAudio server answers here";
    }
    TempDir dir;
    GstPlayerEngine engine("pulsesink");
    engine.setVolume(-600);
    engine.setBalance(1000);
    auto file = makeMedia(dir.path(), "wav", 3.0);
    engine.setFileName(file.string());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return engine.playState() == PlayState::Playing; }, kPatience));

    GstElementPtr pan(gst_bin_get_by_name(GST_BIN(engine.pipeline()), "pan"));
    ASSERT_TRUE(pan);
    gfloat panorama = 1;
    g_object_get(pan.get(), "panorama", &panorama, nullptr);
    // Balance leaves the pan element centred; it shows only in the server's levels.
    EXPECT_EQ(panorama, 0.0);
    // The engine's tag is not at hand here, so its stream is found by this process's id.
    const std::string pid = std::to_string(getpid());
    EXPECT_TRUE(levelsAre("application.process.id", pid, {-16, -6}));

    engine.setBalance(-2000);
    // Volume -6 with balance -20 gives right -6 - 20 = -26.
    EXPECT_TRUE(levelsAre("application.process.id", pid, {-6, -26}));
    engine.setVolume(0);
    EXPECT_TRUE(levelsAre("application.process.id", pid, {0, -20}));

    // A new stream after a stop starts from the same levels.
    engine.stop();
    engine.setFileName(file.string());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return engine.playState() == PlayState::Playing; }, kPatience));
    EXPECT_TRUE(levelsAre("application.process.id", pid, {0, -20}));
    engine.stop();
}

} // namespace
