#include "app/Startup.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

class RecordingHost : public StartupHost
{
  public:
    explicit RecordingHost(Playlist& playlist) : playlist_(playlist) {}
    std::vector<std::string> steps;
    std::vector<std::string> playlistEntries; // what loadPlaylistFile "loads"

    void showSplash() override { steps.push_back("Splash"); }
    void restoreEditorSettings() override { steps.push_back("Editor"); }
    void loadTrayWindow() override { steps.push_back("Tray"); }
    void buildTrayMenu() override { steps.push_back("Menu"); }
    void registerHotkeys() override { steps.push_back("Hotkeys"); }
    void unregisterHotkeys() override { steps.push_back("Unhotkeys"); }
    void loadPlaylistFile(const std::string& path, std::function<void()> firstEntryIn) override
    {
        steps.push_back("Load:" + path);
        for (const std::string& entry : playlistEntries)
            playlist_.append(entry);
        if (!playlistEntries.empty())
            firstEntryIn();
    }
    void playIndex(int32_t n) override { steps.push_back("Play:" + std::to_string(n)); }
    void restoreSession() override { steps.push_back("Restore"); }
    void saveSession() override { steps.push_back("Save"); }
    void saveEditorSettings() override { steps.push_back("SaveEditor"); }
    void closeEditor() override { steps.push_back("CloseEditor"); }
    void unloadTrayWindow() override { steps.push_back("UnloadTray"); }
    void endEventLoop() override { steps.push_back("End"); }

  private:
    Playlist& playlist_;
};

class MainTest : public testing::Test
{
  protected:
    FakeCore fake;
    RecordingHost host{fake.playlist};
};

TEST_F(MainTest, RunsTheStepsInOrder)
{
    fake.setEntries({"/old/entry.mp3"});
    host.playlistEntries = {"/music/a.mp3"};
    runStartup(fake.core, host, "\"/music/party.m3u\"");
    EXPECT_EQ(host.steps, (std::vector<std::string>{"Splash", "Editor", "Tray", "Menu", "Hotkeys",
                                                    "Load:/music/party.m3u", "Play:1"}));
    // The playlist was emptied before the file was loaded.
    EXPECT_EQ(fake.playlist.entries(), (std::vector<std::string>{"/music/a.mp3"}));
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MainTest, PlaysNothingWhenThePlaylistStaysEmpty)
{
    runStartup(fake.core, host, "/music/missing.m3u");
    EXPECT_EQ(host.steps.back(), "Load:/music/missing.m3u");
}

TEST_F(MainTest, WithoutAPlaylistTheLastSessionComesBackUnplayed)
{
    // A media file, a folder or nothing at all: no playlist, so the session is restored.
    for (const char* commandLine : {"/music/song.mp3", "/music", ""}) {
        FakeCore f;
        RecordingHost h{f.playlist};
        runStartup(f.core, h, commandLine);
        EXPECT_EQ(h.steps, (std::vector<std::string>{"Splash", "Editor", "Tray", "Menu", "Hotkeys",
                                                     "Restore"}))
            << commandLine;
    }
}

TEST_F(MainTest, APlaylistOnTheCommandLineWinsOverTheSession)
{
    for (const char* commandLine : {"/music/party.m3u", "/music/missing.m3u"}) {
        FakeCore f;
        RecordingHost h{f.playlist};
        runStartup(f.core, h, commandLine);
        EXPECT_EQ(std::count(h.steps.begin(), h.steps.end(), "Restore"), 0) << commandLine;
    }
}

TEST_F(MainTest, ShowsTheSplashOnlyWhenTheSettingIsOne)
{
    const std::pair<const char*, bool> cases[] = {
        {nullptr, true}, {"1", true}, {"0", false},           {"2", false},
        {"-1", false},   {"", true},  {"not a number", true}, {"1.0", true},
    };
    for (const auto& [stored, shown] : cases) {
        FakeCore f;
        RecordingHost h{f.playlist};
        if (stored)
            f.settings.values[{"Global", "Splash"}] = stored;
        runStartup(f.core, h, "");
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
        RecordingHost h{f.playlist};
        if (stored)
            f.settings.values[{"Options", "Playlist Random"}] = stored;
        runStartup(f.core, h, "");
        EXPECT_EQ(f.playlist.random(), random) << (stored ? stored : "(none)");
    }
}

TEST_F(MainTest, AFailingStepEndsInTheErrorWindowAndSkipsTheRest)
{
    class FailingHost : public RecordingHost
    {
      public:
        using RecordingHost::RecordingHost;
        void loadTrayWindow() override { throw std::runtime_error("no tray"); }
    } failing{fake.playlist};
    runStartup(fake.core, failing, "/music/party.m3u");
    EXPECT_EQ(failing.steps, (std::vector<std::string>{"Splash", "Editor"}));
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].source, "Tamboro");
    EXPECT_EQ(fake.errors.errors[0].description, "no tray");
}

TEST_F(MainTest, ExitRunsItsStepsInOrder)
{
    runShutdown(host);
    // The session is kept while the engine still holds the song and its position.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"Save", "Unhotkeys", "SaveEditor",
                                                    "CloseEditor", "UnloadTray", "End"}));
}

} // namespace
