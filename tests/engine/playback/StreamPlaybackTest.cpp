// The real engine playing streams from the test's radio station on 127.0.0.1, into a fake sink
// that keeps real time.
#include "core/Version.h"
#include "playback/GstPlayerEngine.h"
#include "support/MediaFiles.h"
#include "support/RadioStation.h"
#include "support/TempDir.h"

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int kPatience = 30000; // ms; an upper bound only, never an expected time
// Long enough for the retries of a dropped stream (about ten seconds) and the connection's
// own time limit; an upper bound only.
constexpr int kRetryPatience = 60000;

class StreamTest : public ::testing::Test
{
  protected:
    StreamTest()
    {
        stateChanged = engine.stateChanged.connect(
            [this](PlayState, PlayState newState) { reports.push_back(newState); });
        failed = engine.failed.connect([this] { ++failures; });
        titled = engine.streamTitle.connect([this](std::string t) { titles.push_back(t); });
        named = engine.stationName.connect([this](std::string n) { stations.push_back(n); });
        taken = engine.nextTaken.connect([this](const std::string&) { ++takes; });
    }

    bool waitForTitles(size_t count, int ms = kPatience)
    {
        return QTest::qWaitFor([&] { return titles.size() >= count; }, ms);
    }

    RadioStation station;
    TempDir dir;
    GstPlayerEngine engine{"fakesink sync=true"};
    std::vector<PlayState> reports;
    std::vector<std::string> titles, stations;
    int failures = 0;
    int takes = 0;
    Signal<PlayState, PlayState>::Connection stateChanged;
    Signal<>::Connection failed;
    Signal<std::string>::Connection titled, named;
    Signal<std::string>::Connection taken;
};

// A port on 127.0.0.1 that nothing listens on: bound, never listened to, closed.
int refusedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = s >= 0 &&
                       bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (s >= 0)
        close(s);
    if (!bound)
        throw std::runtime_error("no port to refuse with");
    return ntohs(address.sin_port);
}

} // namespace

TEST_F(StreamTest, PlaysWithTheStationsTitlesEachToldOnceAndNoLengthNorSeek)
{
    engine.setFileName(station.url("/live"));
    ASSERT_TRUE(waitForTitles(2)) << "titles seen: " << titles.size();
    EXPECT_EQ(engine.playState(), PlayState::Playing);
    EXPECT_EQ(stations, std::vector<std::string>{"Test Radio"});
    // Each change once, in the station's order.
    for (size_t i = 1; i < titles.size(); ++i) {
        EXPECT_NE(titles[i], titles[i - 1]);
        EXPECT_EQ(titles[i].rfind("Song ", 0), 0u) << titles[i];
    }
    EXPECT_EQ(engine.duration(), 0);
    const double before = engine.currentPosition();
    engine.setCurrentPosition(before + 600);
    EXPECT_LT(engine.currentPosition(), before + 60) << "a stream was moved in";
    // The program names itself to the station.
    ASSERT_GE(station.requestsFor("/live"), 1);
    EXPECT_EQ(station.requests().front(), std::string("/live\tTamboro/") + kVersion);
}

struct Unreachable {
    const char* what;
    std::string path;    // on the station, or empty: a port that refuses
    std::string because; // the reason told
};

void PrintTo(const Unreachable& u, std::ostream* out)
{
    *out << u.what;
}

class UnreachableTest : public StreamTest, public ::testing::WithParamInterface<Unreachable>
{
};

TEST_P(UnreachableTest, FailsOnceWithTheReasonAndNoStopReport)
{
    const Unreachable& u = GetParam();
    const std::string url = u.path.empty()
                                ? "http://127.0.0.1:" + std::to_string(refusedPort()) + "/live"
                                : station.url(u.path);
    engine.setFileName(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, kRetryPatience)) << u.what;
    EXPECT_EQ(engine.failureReason(), u.because) << u.what;
    // Not tried again: only a stream that played is.
    EXPECT_FALSE(QTest::qWaitFor([&] { return failures > 1; }, 1500)) << u.what;
    EXPECT_TRUE(reports.empty()) << u.what;
    EXPECT_EQ(engine.playState(), PlayState::Stopped) << u.what;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, UnreachableTest,
    ::testing::Values(Unreachable{"404", "/missing", "Not Found (404)"},
                      Unreachable{"refused", "", "the server cannot be reached"},
                      Unreachable{"a redirect to a file", "/redirect-file", "Found (302)"},
                      Unreachable{"no answer", "/hang", "the server cannot be reached"},
                      Unreachable{"an HLS list naming a file", "/hls.m3u8",
                                  "a stream may only lead to http or https addresses"}));

TEST_F(StreamTest, ADropComesBackQuietlyAndNothingFollowsTheStream)
{
    const auto song = makeMedia(dir.path(), "wav", 1.0);
    engine.setFileName(station.url("/live"));
    engine.setNext(song.string());
    ASSERT_TRUE(waitForTitles(1));
    ASSERT_EQ(reports, std::vector<PlayState>{PlayState::Playing});

    station.control("/control/drop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.requestsFor("/live") >= 2; }, kPatience));
    const size_t titlesBefore = titles.size();
    ASSERT_TRUE(waitForTitles(titlesBefore + 1));
    EXPECT_EQ(reports, std::vector<PlayState>{PlayState::Playing}) << "the drop was shown";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(takes, 0) << "the file named to follow took the stream's place";
}

// Paused, the stream holds its connection: the station waits as the network buffers fill, and
// play goes on from where it paused, on the same connection.
TEST_F(StreamTest, PauseHoldsTheConnectionAndPlayGoesOnFromTheBuffer)
{
    engine.setFileName(station.url("/live"));
    ASSERT_TRUE(waitForTitles(1));
    engine.pause();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return engine.playState() == PlayState::Paused; }, kPatience));
    // Watches for a while that nothing reconnects; a bound, not an expected time.
    QTest::qWait(2000);
    const double pausedAt = engine.currentPosition();
    engine.play();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return engine.playState() == PlayState::Playing; }, kPatience));
    EXPECT_GE(engine.currentPosition(), pausedAt);
    EXPECT_EQ(station.requestsFor("/live"), 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(StreamTest, AStationGoneForGoodIsToldAfterThreeTries)
{
    engine.setFileName(station.url("/live"));
    ASSERT_TRUE(waitForTitles(1));
    station.control("/control/down");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, kRetryPatience));
    EXPECT_EQ(station.requestsFor("/live"), 1 + 3);
    EXPECT_EQ(engine.failureReason(), "Service Unavailable (503)");
    EXPECT_EQ(reports, std::vector<PlayState>{PlayState::Playing});
    EXPECT_EQ(engine.playState(), PlayState::Stopped);
}

TEST_F(StreamTest, AFileChosenWhileAStreamConnectsPlays)
{
    const auto song = makeMedia(dir.path(), "wav", 30.0);
    engine.setFileName(station.url("/hang"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.requestsFor("/hang") > 0; }, kPatience));
    engine.setFileName(song.string());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return engine.playState() == PlayState::Playing; }, kPatience));
    EXPECT_EQ(failures, 0);
}

TEST(StreamLifetime, AnEngineGoesAwayWhileAStreamConnects)
{
    RadioStation station;
    {
        GstPlayerEngine engine("fakesink sync=true");
        engine.setFileName(station.url("/hang"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return station.requestsFor("/hang") > 0; }, kPatience));
    } // ends here, or the test runs into its time limit
    SUCCEED();
}
