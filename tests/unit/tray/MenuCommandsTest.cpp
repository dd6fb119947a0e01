// Every key of the tray menu reaching its procedure, and the menu's Click.
#include "support/Fakes.h"
#include "support/TrayFakes.h"
#include "support/TempDir.h"
#include "tray/TrayMenu.h"
#include "unit/tray/FakePopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

class RecordingDialogs : public FileDialogs {
public:
    std::vector<int32_t> opened;
    std::string ShowOpenDialog(int32_t kind, const std::string&) override
    {
        opened.push_back(kind);
        return {};
    }
    std::string ShowSaveDialog(int32_t, const std::string&) override { return {}; }
};

class MenuCommandTest : public testing::Test {
protected:
    FakeCore fake;
    FakePopupMenu menu;
    RecordingCommands commands;
    RecordingDialogs dialogs;
    TrayContext tray{fake.core, menu, commands, dialogs};
    TempDir dir;
    std::vector<std::string> paths;

    void SetUp() override
    {
        for (int n = 1; n <= 30; ++n) {
            paths.push_back((dir / ("song" + std::to_string(n) + ".wav")).string());
            std::ofstream(paths.back()) << "x";
        }
        fake.SetEntries(paths);
        BuildTrayMenu(fake.core, menu, nullptr, 0, nullptr);
        fake.views.calls.clear();
    }
};

TEST_F(MenuCommandTest, WindowAndDocumentKeysCallOut)
{
    const struct {
        const char* key;
        const char* call;
    } cases[] = {
        {"Playlist Editor", "ShowMain"},
        {"Exit", "ExitProgram"},
        {"About", "ShowAbout"},
        {"Volume\\ Balance", "ShowVolumeBalance"},
        {"Hotkeys", "ShowHotkeys"},
        {"Website", "OpenDocument:https://tamboro.quorvane.example"},
        {"EMail", "OpenDocument:mailto:support@quorvane.example"},
        {"Contents", "ShowHelp:/index.html"},
    };
    for (const auto& c : cases) {
        commands.calls.clear();
        ExecuteMenuCommand(tray, c.key);
        EXPECT_EQ(commands.calls, std::vector<std::string>{c.call}) << c.key;
    }
    EXPECT_TRUE(fake.engine.calls.empty());
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MenuCommandTest, TransportKeysReachTheTransport)
{
    fake.state.CurrentIndex = 5;
    const struct {
        const char* key;
        std::vector<std::string> engine;
        int32_t current;
    } cases[] = {
        {"Play", {"Play"}, 5},
        {"Pause", {"Pause"}, 5},
        {"Next", {"File:" + paths[5]}, 6},
        {"Previous", {"File:" + paths[4]}, 5},
        {"Stop", {"Stop", "Seek:0"}, -1},
        {"7", {"File:" + paths[6]}, 7},
        {"25", {"File:" + paths[24]}, 25},
    };
    for (const auto& c : cases) {
        fake.engine.calls.clear();
        ExecuteMenuCommand(tray, c.key);
        EXPECT_EQ(fake.engine.calls, c.engine) << c.key;
        EXPECT_EQ(fake.state.CurrentIndex, c.current) << c.key;
    }
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MenuCommandTest, PlaylistKeysReachThePlaylistCommands)
{
    ExecuteMenuCommand(tray, "Add");
    ExecuteMenuCommand(tray, "Open Playlist");
    EXPECT_EQ(dialogs.opened, (std::vector<int32_t>{1, 2})) << "a media file, then a playlist, is asked for";

    const struct {
        const char* key;
        std::vector<std::string> before, after;
    } sorts[] = {
        {"Path", {"/b/x.mp3", "/a/y.mp3"}, {"/a/y.mp3", "/b/x.mp3"}},
        {"File Name", {"/a/y.mp3", "/b/x.mp3"}, {"/b/x.mp3", "/a/y.mp3"}},
    };
    for (const auto& c : sorts) {
        fake.SetEntries(c.before);
        fake.views.calls.clear();
        ExecuteMenuCommand(tray, c.key);
        EXPECT_EQ(std::vector<std::string>(fake.state.Playlist.begin() + 1, fake.state.Playlist.end()), c.after) << c.key;
        EXPECT_EQ(fake.views.calls.front(), "Files") << c.key;
    }

    fake.SetEntries({"/a", "/b", "/c"});
    fake.random.values = {0.9, 0.0, 0.5};
    fake.views.calls.clear();
    ExecuteMenuCommand(tray, "Randomize");
    EXPECT_NE(fake.random.next, 0u) << "the shuffle drew from the random source";
    std::vector<std::string> shuffled(fake.state.Playlist.begin() + 1, fake.state.Playlist.end());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_EQ(fake.views.calls.front(), "Files");
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MenuCommandTest, LoopAndRandomSwitchTheCheckAndTheSetting)
{
    ExecuteMenuCommand(tray, "Random");
    EXPECT_TRUE(fake.state.PlaylistRandom);
    EXPECT_EQ((fake.settings.values[{"Options", "Playlist Random"}]), "-1");
    EXPECT_FALSE(menu.At(menu.ItemIndex("Playlist Loop")).checked);
    EXPECT_TRUE(menu.At(menu.ItemIndex("Random")).checked);

    // The next start reads it back.
    FakePopupMenu next;
    BuildTrayMenu(fake.core, next, nullptr, 0, nullptr);
    EXPECT_TRUE(next.At(next.ItemIndex("Random")).checked);

    ExecuteMenuCommand(tray, "Playlist Loop");
    EXPECT_FALSE(fake.state.PlaylistRandom);
    EXPECT_EQ((fake.settings.values[{"Options", "Playlist Random"}]), "0");
    EXPECT_TRUE(menu.At(menu.ItemIndex("Playlist Loop")).checked);
    EXPECT_FALSE(menu.At(menu.ItemIndex("Random")).checked);
}

TEST_F(MenuCommandTest, OtherKeysDoNothing)
{
    for (const char* key : {"", "empty", "sort", "Options", "Help", "play", "Files in playlist", "2.5", "0", "31"}) {
        ExecuteMenuCommand(tray, key);
        EXPECT_TRUE(fake.engine.calls.empty()) << key;
    }
    EXPECT_TRUE(commands.calls.empty());
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_TRUE(fake.errors.errors.empty());
    EXPECT_FALSE(fake.state.PlaylistRandom);
}

TEST_F(MenuCommandTest, ClickRunsTheChosenItemsKey)
{
    RebuildFilesMenu(fake.core, menu);
    const int32_t firstGroup = menu.Children(1).front();
    menu.Open(firstGroup);
    TrayMenu_Click(tray, menu.Children(firstGroup).front());
    EXPECT_EQ(fake.state.CurrentIndex, 1) << "the first entry of the submenu plays entry 1";
    TrayMenu_Click(tray, firstGroup); // a group's empty key
    TrayMenu_Click(tray, menu.ItemIndex("Playlist Editor"));
    EXPECT_EQ(commands.calls, std::vector<std::string>{"ShowMain"});
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MenuCommandTest, AFailingCommandEndsInTheErrorWindow)
{
    menu.items.clear(); // the check marks' items are gone
    ExecuteMenuCommand(tray, "Random");
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].Number, kSubscriptOutOfRange);
    TrayMenu_Click(tray, 5); // no such item
    EXPECT_EQ(fake.errors.errors.size(), 2u);
}

} // namespace
