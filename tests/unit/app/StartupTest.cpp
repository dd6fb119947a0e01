/*
 * Drives runStartup and runShutdown against a host that records each step by name. It checks the
 * order of the steps, what the Global/Splash and Options/Playlist Random settings turn into, and
 * how a throwing step ends. FakeCore supplies the playlist, settings and error list that startup
 * reads and writes.
 */
#include "app/Startup.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace
{

// Each override only appends a short name to steps, so a test compares the whole sequence at once.
class RecordingHost : public StartupHost
{
  public:
    std::vector<std::string> steps;

    void showSplash() override { steps.push_back("Splash"); }
    void restoreEditorSettings() override { steps.push_back("Editor"); }
    void loadTrayWindow() override { steps.push_back("Tray"); }
    void buildTrayMenu() override { steps.push_back("Menu"); }
    void registerHotkeys() override { steps.push_back("Hotkeys"); }
    void unregisterHotkeys() override { steps.push_back("Unhotkeys"); }
    void restoreSession() override { steps.push_back("Restore"); }
    // Folds every path into one step, such as "Open:a:b", so the test sees both the paths and that
    // they came in a single call.
    void openFiles(const std::vector<std::string>& paths) override
    {
        std::string step = "Open";
        for (const std::string& path : paths)
            step += ":" + path;
        steps.push_back(step);
    }
    void saveSession() override { steps.push_back("Save"); }
    void saveEditorSettings() override { steps.push_back("SaveEditor"); }
    void closeEditor() override { steps.push_back("CloseEditor"); }
    void unloadTrayWindow() override { steps.push_back("UnloadTray"); }
    void endEventLoop() override { steps.push_back("End"); }
};

class MainTest : public testing::Test
{
  protected:
    FakeCore fake;
    RecordingHost host;
};

TEST_F(MainTest, RunsTheStepsInOrder)
{
    // An old entry is put in first; since the recording host's restore and open add nothing, a
    // count of zero afterwards shows that startup emptied the playlist itself.
    fake.setEntries({"/old/entry.mp3"});
    runStartup(fake.core, host, {"/music/party.m3u", "/music/a.mp3"});
    // The files come after the last session, which stays when they cannot be read.
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"Splash", "Editor", "Tray", "Menu", "Hotkeys", "Restore",
                                        "Open:/music/party.m3u:/music/a.mp3"}));
    EXPECT_EQ(fake.playlist.count(), 0); // emptied first
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MainTest, WithoutFilesTheLastSessionComesBackUnplayed)
{
    runStartup(fake.core, host, {});
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"Splash", "Editor", "Tray", "Menu", "Hotkeys", "Restore"}));
}

TEST_F(MainTest, ShowsTheSplashOnlyWhenTheSettingIsOne)
{
    // A stored whole number other than 1 hides the splash. No value, an empty value, and text such
    // as "1.0" or "not a number" leave it shown, and none of them reports an error.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, true}, {"1", true}, {"0", false},           {"2", false},
        {"-1", false},   {"", true},  {"not a number", true}, {"1.0", true},
    };
    // Each case gets its own fake core and host, so settings and steps from one case never carry
    // into the next.
    for (const auto& [stored, shown] : cases) {
        FakeCore f;
        RecordingHost h;
        if (stored)
            f.settings.values[{"Global", "Splash"}] = stored;
        runStartup(f.core, h, {});
        EXPECT_EQ(h.steps.front() == "Splash", shown) << (stored ? stored : "(none)");
        EXPECT_TRUE(f.errors.errors.empty());
    }
}

TEST_F(MainTest, ReadsPlaylistRandom)
{
    // Any nonzero number turns random on, -1 included. No value and text that is no number leave
    // it off.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, false}, {"0", false}, {"-1", true}, {"1", true}, {"garbage", false},
    };
    for (const auto& [stored, random] : cases) {
        FakeCore f;
        RecordingHost h;
        if (stored)
            f.settings.values[{"Options", "Playlist Random"}] = stored;
        runStartup(f.core, h, {});
        EXPECT_EQ(f.playlist.random(), random) << (stored ? stored : "(none)");
    }
}

TEST_F(MainTest, AFailingStepEndsInTheErrorWindowAndSkipsTheRest)
{
    // The third step throws. The two steps before it stay recorded, and nothing after it runs,
    // including opening the file passed in.
    class FailingHost : public RecordingHost
    {
      public:
        void loadTrayWindow() override { throw std::runtime_error("no tray"); }
    } failing;
    runStartup(fake.core, failing, {"/music/party.m3u"});
    EXPECT_EQ(failing.steps, (std::vector<std::string>{"Splash", "Editor"}));
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    // The one error is filed under the program's name, with the exception's message as its
    // description.
    EXPECT_EQ(fake.errors.errors[0].source, "Tamboro");
    EXPECT_EQ(fake.errors.errors[0].description, "no tray");
}

TEST_F(MainTest, ExitRunsItsStepsInOrder)
{
    // Shutdown takes no core; only the host is called, in this order.
    runShutdown(host);
    // The session is kept while the engine still holds the song and its position.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"Save", "Unhotkeys", "SaveEditor",
                                                    "CloseEditor", "UnloadTray", "End"}));
}

} // namespace
