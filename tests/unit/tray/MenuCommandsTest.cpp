// Every key of the tray menu reaching its procedure, and the menu's Click.
#include "support/Fakes.h"
#include "support/TempDir.h"
#include "support/TrayFakes.h"
#include "tray/TrayMenu.h"
#include "unit/tray/FakePopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Records the kind of each open dialog and answers with an empty string; save dialogs answer the
// same but are not recorded.
class RecordingDialogs : public FileDialogs
{
  public:
    std::vector<DialogKind> opened;
    std::string showOpenDialog(DialogKind kind, const std::string&) override
    {
        opened.push_back(kind);
        return {};
    }
    std::string showSaveDialog(DialogKind, const std::string&) override { return {}; }
};

class MenuCommandTest : public testing::Test
{
  protected:
    FakeCore fake;
    FakePopupMenu menu;
    RecordingCommands commands;
    RecordingDialogs dialogs;
    // Declared after the four members it refers to, so members initialised in declaration order
    // are built before it.
    TrayContext tray{fake.core, menu, commands, dialogs};
    TempDir dir;
    std::vector<std::string> paths;

    // Writes the entries as real one-byte files, builds the menu, starts the follower, then clears
    // the views' record so each test sees only the calls it causes.
    void SetUp() override
    {
        // Thirty entries make "25" a valid key and "31" one past the end in OtherKeysDoNothing.
        for (int n = 1; n <= 30; ++n) {
            paths.push_back((dir / ("song" + std::to_string(n) + ".wav")).string());
            std::ofstream(paths.back()) << "x";
        }
        fake.setEntries(paths);
        buildTrayMenu(fake.core, menu, nullptr, nullptr);
        follower.emplace(fake.core, menu);
        fake.views.calls.clear();
    }

    // Optional so it can be made in SetUp after the build instead of when the fixture is
    // constructed.
    std::optional<TrayMenuFollower> follower; // from the build on, as the tray icon has it
};

TEST_F(MenuCommandTest, WindowAndDocumentKeysCallOut)
{
    const struct {
        const char* key;
        const char* call;
    } cases[] = {
        {"Playlist Editor", "ShowEditor"},
        {"Exit", "Quit"},
        {"About", "ShowAbout"},
        {"Volume\\ Balance", "ShowVolumeBalance"},
        {"Hotkeys", "ShowHotkeys"},
        {"Website", "OpenDocument:https://tamboro.quorvane.example"},
        {"EMail", "OpenDocument:mailto:support@quorvane.example"},
        {"Contents", "ShowHelp:/index.html"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that exactly one call is expected per key.
        commands.calls.clear();
        executeMenuCommand(tray, c.key);
        EXPECT_EQ(commands.calls, std::vector<std::string>{c.call}) << c.key;
    }
    EXPECT_TRUE(fake.engine.calls.empty());
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MenuCommandTest, TransportKeysReachTheTransport)
{
    // The cases run in order, each starting from the previous current index (1-based, while paths
    // is 0-based): Next from 5 plays paths[5] and makes 6, Previous from 6 plays paths[4] and
    // makes 5, Stop leaves -1, and "7" plays paths[6].
    fake.playlist.setCurrentIndex(5);
    // Paused so that Play resumes the engine instead of loading a file.
    fake.engine.state = PlayState::Paused;
    const struct {
        const char* key;
        std::vector<std::string> engine;
        int32_t current;
    } cases[] = {
        {"Play", {"Play"}, 5}, // resumes: the engine holds a song
        {"Pause", {"Pause"}, 5},
        {"Next", {"File:" + paths[5]}, 6},
        {"Previous", {"File:" + paths[4]}, 5},
        {"Stop", {"Stop", "Seek:0"}, -1},
        {"7", {"File:" + paths[6]}, 7},
        {"25", {"File:" + paths[24]}, 25},
    };
    for (const auto& c : cases) {
        fake.engine.calls.clear();
        executeMenuCommand(tray, c.key);
        EXPECT_EQ(fake.engine.calls, c.engine) << c.key;
        EXPECT_EQ(fake.playlist.currentIndex(), c.current) << c.key;
    }
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MenuCommandTest, PlaylistKeysReachThePlaylistCommands)
{
    // The dialogs return empty strings, so only the order of the kinds asked for is checked.
    executeMenuCommand(tray, "Add");
    executeMenuCommand(tray, "Open Playlist");
    EXPECT_EQ(dialogs.opened,
              (std::vector<DialogKind>{DialogKind::MediaFiles, DialogKind::Playlists}))
        << "a media file, then a playlist, is asked for";

    // Each sort reverses its starting order: by whole path "/a/..." comes before "/b/...", by file
    // name "x.mp3" comes before "y.mp3".
    const struct {
        const char* key;
        std::vector<std::string> before, after;
    } sorts[] = {
        {"Path", {"/b/x.mp3", "/a/y.mp3"}, {"/a/y.mp3", "/b/x.mp3"}},
        {"File Name", {"/a/y.mp3", "/b/x.mp3"}, {"/b/x.mp3", "/a/y.mp3"}},
    };
    for (const auto& c : sorts) {
        fake.setEntries(c.before);
        // Cleared before each sort so that front() is the first notification this sort sends.
        fake.views.calls.clear();
        executeMenuCommand(tray, c.key);
        EXPECT_EQ(fake.playlist.entries(), c.after) << c.key;
        EXPECT_EQ(fake.views.calls.front(), "Replaced") << c.key;
    }

    fake.setEntries({"/a", "/b", "/c"});
    // The shuffle's result order is not checked; the test checks only that a value was drawn and
    // that the same three entries remain.
    fake.random.values = {0.9, 0.0, 0.5};
    fake.views.calls.clear();
    executeMenuCommand(tray, "Randomize");
    EXPECT_NE(fake.random.drawn, 0u) << "the shuffle drew from the random source";
    std::vector<std::string> shuffled = fake.playlist.entries();
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_EQ(fake.views.calls.front(), "Replaced");
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MenuCommandTest, LoopAndRandomSwitchTheCheckAndTheSetting)
{
    executeMenuCommand(tray, "Random");
    EXPECT_TRUE(fake.playlist.random());
    // The setting is stored as "-1" when on and "0" when off.
    EXPECT_EQ((fake.settings.values[{"Options", "Playlist Random"}]), "-1");
    EXPECT_FALSE(menu.at(menu.itemIndex("Playlist Loop")).checked);
    EXPECT_TRUE(menu.at(menu.itemIndex("Random")).checked);

    // The next start reads it back.
    FakePopupMenu next;
    // A second menu built from the same core shows the stored setting.
    buildTrayMenu(fake.core, next, nullptr, nullptr);
    EXPECT_TRUE(next.at(next.itemIndex("Random")).checked);

    executeMenuCommand(tray, "Playlist Loop");
    EXPECT_FALSE(fake.playlist.random());
    EXPECT_EQ((fake.settings.values[{"Options", "Playlist Random"}]), "0");
    EXPECT_TRUE(menu.at(menu.itemIndex("Playlist Loop")).checked);
    EXPECT_FALSE(menu.at(menu.itemIndex("Random")).checked);
}

TEST_F(MenuCommandTest, OtherKeysDoNothing)
{
    // Empty text, words that are not keys here, wrong case, a fraction, 0, and 31, which is past
    // the 30 entries.
    for (const char* key :
         {"", "empty", "sort", "Options", "Help", "play", "Files in playlist", "2.5", "0", "31"}) {
        executeMenuCommand(tray, key);
        EXPECT_TRUE(fake.engine.calls.empty()) << key;
    }
    EXPECT_TRUE(commands.calls.empty());
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_TRUE(fake.errors.errors.empty());
    EXPECT_FALSE(fake.playlist.random());
}

TEST_F(MenuCommandTest, ClickRunsTheChosenItemsKey)
{
    // With 30 entries the files item is deferred; opening item 1 makes the groups, and opening the
    // first group makes entries 1 to 20.
    rebuildFilesMenu(fake.core, menu);
    menu.open(1);
    const int32_t firstGroup = menu.children(1).front();
    menu.open(firstGroup);
    onTrayMenuClick(tray, menu.children(firstGroup).front());
    EXPECT_EQ(fake.playlist.currentIndex(), 1) << "the first entry of the submenu plays entry 1";
    // Clicking a group must do nothing: afterwards only ShowEditor is recorded and no error is
    // reported.
    onTrayMenuClick(tray, firstGroup); // a group's empty key
    onTrayMenuClick(tray, menu.itemIndex("Playlist Editor"));
    EXPECT_EQ(commands.calls, std::vector<std::string>{"ShowEditor"});
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(MenuCommandTest, AFailingCommandEndsInTheErrorWindow)
{
    // Random must then look up check-mark items that no longer exist; the test expects the
    // resulting range error in the error window, not escaping the call.
    menu.items.clear(); // the check marks' items are gone
    executeMenuCommand(tray, "Random");
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].number, kSubscriptOutOfRange);
    // With no items at all, clicking item 5 reports a second error.
    onTrayMenuClick(tray, 5); // no such item
    EXPECT_EQ(fake.errors.errors.size(), 2u);
}

} // namespace
