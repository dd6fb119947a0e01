#include "app/Startup.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

class RecordingHost : public StartupHost {
public:
    explicit RecordingHost(PlaylistState& state) : state_(state) {}
    std::vector<std::string> steps;
    std::vector<std::string> playlistEntries; // what LoadPlaylistFile "loads"

    void ShowSplash() override { steps.push_back("Splash"); }
    void LoadMainWindow() override { steps.push_back("Main"); }
    void LoadTrayWindow() override { steps.push_back("Tray"); }
    void BuildTrayMenu() override { steps.push_back("Menu"); }
    void RegisterHotkeys() override { steps.push_back("Hotkeys"); }
    void UnregisterHotkeys() override { steps.push_back("Unhotkeys"); }
    void LoadPlaylistFile(const std::string& path) override
    {
        steps.push_back("Load:" + path);
        state_.Playlist.insert(state_.Playlist.end(), playlistEntries.begin(), playlistEntries.end());
    }
    void PlayIndex(int32_t n) override { steps.push_back("Play:" + std::to_string(n)); }
    void UnloadMainWindow() override { steps.push_back("UnloadMain"); }
    void UnloadTrayWindow() override { steps.push_back("UnloadTray"); }
    void EndProgram() override { steps.push_back("End"); }

private:
    PlaylistState& state_;
};

class MainTest : public testing::Test {
protected:
    FakeCore fake;
    RecordingHost host{fake.state};
};

TEST_F(MainTest, RunsTheStepsInOrder)
{
    fake.state.Playlist = {"", "/old/entry.mp3"};
    host.playlistEntries = {"/music/a.mp3"};
    Main(fake.core, host, "\"/music/party.m3u\"");
    EXPECT_EQ(host.steps, (std::vector<std::string>{"Splash", "Main", "Tray", "Menu", "Hotkeys",
                                                     "Load:/music/party.m3u", "Play:1"}));
    // The playlist was emptied before the file was loaded.
    EXPECT_EQ(fake.state.Playlist, (std::vector<std::string>{"", "/music/a.mp3"}));
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MainTest, PlaysNothingWhenThePlaylistStaysEmpty)
{
    Main(fake.core, host, "/music/missing.m3u");
    EXPECT_EQ(host.steps.back(), "Load:/music/missing.m3u");
}

TEST_F(MainTest, IgnoresACommandLineThatNamesNoPlaylist)
{
    Main(fake.core, host, "/music/song.mp3");
    EXPECT_EQ(host.steps.back(), "Hotkeys");
}

TEST_F(MainTest, ShowsTheSplashOnlyWhenTheSettingIsOne)
{
    const std::pair<const char*, bool> cases[] = {
        {nullptr, true}, {"1", true}, {"0", false}, {"2", false}, {"-1", false},
        {"", true},      {"not a number", true},    {"1.0", true},
    };
    for (const auto& [stored, shown] : cases) {
        FakeCore f;
        RecordingHost h{f.state};
        if (stored)
            f.settings.values[{"Global", "Splash"}] = stored;
        Main(f.core, h, "");
        EXPECT_EQ(h.steps.front() == "Splash", shown) << (stored ? stored : "(none)");
        EXPECT_TRUE(f.errors.errors.empty());
    }
}

TEST_F(MainTest, ReadsPlaylistRandom)
{
    const std::pair<const char*, bool> cases[] = {
        {nullptr, false}, {"0", false}, {"-1", true}, {"1", true}, {"garbage", false},
    };
    for (const auto& [stored, random] : cases) {
        FakeCore f;
        RecordingHost h{f.state};
        if (stored)
            f.settings.values[{"Options", "Playlist Random"}] = stored;
        Main(f.core, h, "");
        EXPECT_EQ(f.state.PlaylistRandom, random) << (stored ? stored : "(none)");
    }
}

TEST_F(MainTest, AFailingStepEndsInTheErrorWindowAndSkipsTheRest)
{
    class FailingHost : public RecordingHost {
    public:
        using RecordingHost::RecordingHost;
        void LoadTrayWindow() override { throw std::runtime_error("no tray"); }
    } failing{fake.state};
    Main(fake.core, failing, "/music/party.m3u");
    EXPECT_EQ(failing.steps, (std::vector<std::string>{"Splash", "Main"}));
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].Source, "Tamboro");
    EXPECT_EQ(fake.errors.errors[0].Description, "no tray");
}

TEST_F(MainTest, ExitRunsItsStepsInOrder)
{
    ExitProgram(host);
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"Unhotkeys", "UnloadMain", "UnloadTray", "End"}));
}

} // namespace
