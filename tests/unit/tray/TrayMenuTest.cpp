// The tray menu's items, the submenu of files, the transport states and the status text.
#include "tray/TrayMenu.h"
#include "playlist/PlaylistEditing.h"
#include "playlist/PlaylistFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"
#include "support/TrayFakes.h"
#include "tray/MenuCaption.h"
#include "unit/tray/FakePopupMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class TrayMenuTest : public testing::Test
{
  protected:
    FakeCore fake;
    FakePopupMenu menu;
    RecordingCommands commands;
    NoDialogs dialogs;
    // Declared after the members it refers to, so they are built before it.
    TrayContext tray{fake.core, menu, commands, dialogs};
    // Stays -1 until the side bar callback passed by build() reports a height.
    int32_t sideBarHeight = -1;

    void build()
    {
        buildTrayMenu(fake.core, menu, nullptr, [this](int32_t h) { sideBarHeight = h; });
        // A fatal failure here returns from build() alone, not from the test; gtest streams the
        // message only on failure, so front() is reached only when an error exists.
        ASSERT_TRUE(fake.errors.errors.empty()) << fake.errors.errors.front().description;
    }
    // Paths such as "/music/folder 3/song3.mp3", so captions show only the file name while
    // highlighting shows the whole path.
    void setCount(int count)
    {
        std::vector<std::string> paths;
        for (int n = 1; n <= count; ++n)
            paths.push_back("/music/folder " + std::to_string(n) + "/song" + std::to_string(n) +
                            ".mp3");
        fake.setEntries(paths);
    }
    const FakePopupMenu::Item& keyed(const std::string& key)
    {
        // An unknown key gives itemIndex 0, which makes at() throw.
        return menu.at(menu.itemIndex(key));
    }
    std::vector<std::string> captions(const std::vector<int32_t>& items)
    {
        std::vector<std::string> out;
        for (int32_t n : items)
            out.push_back(menu.at(n).caption);
        return out;
    }
    // An item as a user sees it: its text with "_" before the underlined letter ("----" a
    // rule, "---- Title" a titled rule), then in brackets what else shows: a picture, the
    // arrow of a submenu, greyed out, a check mark.
    std::string seen(int32_t n) const
    {
        const FakePopupMenu::Item& item = menu.at(n);
        const MenuCaption caption = parseMenuCaption(item.caption);
        std::string text;
        if (caption.separator) {
            text = caption.text.empty() ? "----" : "---- " + caption.text;
        } else {
            for (size_t i = 0; i < caption.text.size(); ++i) {
                // "&&" shows as one "&", "&x" as "_x", and a "&" at the very end is kept as it is.
                if (caption.text[i] == '&' && i + 1 < caption.text.size())
                    text += caption.text[++i] == '&' ? "&" : std::string("_") + caption.text[i];
                else
                    text += caption.text[i];
            }
        }
        std::string marks;
        const auto mark = [&marks](bool shown, const char* what) {
            if (shown)
                marks += (marks.empty() ? "" : " ") + std::string(what);
        };
        mark(item.image != MenuImage::None, "picture");
        // Deferred items count as submenus even before they have children.
        mark(item.deferred || !menu.children(n).empty(), "submenu");
        mark(!item.enabled, "disabled");
        mark(item.checked, "checked");
        // The two spaces before "[" are what shown() cuts at to compare texts without the marks.
        return marks.empty() ? text : text + "  [" + marks + "]";
    }
    std::vector<std::string> level(int32_t parent) const
    {
        std::vector<std::string> out;
        for (int32_t n : menu.children(parent))
            out.push_back(seen(n));
        return out;
    }
    // The item reached through the texts shown on the way; 0 when there is none.
    int32_t shown(const std::vector<std::string>& path) const
    {
        int32_t parent = 0;
        for (const std::string& text : path) {
            int32_t found = 0;
            for (int32_t n : menu.children(parent))
                if (seen(n).substr(0, seen(n).find("  [")) == text)
                    found = n;
            if (found == 0)
                return 0;
            parent = found;
        }
        return parent;
    }
};

using Lines = std::vector<std::string>;

TEST_F(TrayMenuTest, AFreshStartShowsEveryItemInItsPlace)
{
    build();
    const struct {
        std::vector<std::string> path; // the texts clicked to open the level
        Lines shows;
    } levels[] = {
        {{},
         {
             "_Files in playlist  [picture submenu]",
             "----",
             "_Add File  [picture]",
             "Open Playlist  [picture]",
             "Playlist _Editor",
             "---- Playback Controls",
             "_Play  [picture disabled]",
             "Pa_use  [picture disabled]",
             "_Stop  [picture disabled]",
             "---- Playlist",
             "_Next Song  [picture disabled]",
             "Pre_vious Song  [picture disabled]",
             "Sort  [submenu]",
             "---- Program",
             "Options  [submenu]",
             "Help  [picture submenu]",
             "----",
             "E_xit",
         }},
        {{"_Files in playlist"}, {"(empty)  [disabled]"}},
        {{"Sort"},
         {
             "By _whole path",
             "By _file name only",
             "----",
             "Randomi_ze",
         }},
        {{"Options"},
         {
             "---- Song Selection",
             "Playlist _Loop  [checked]",
             "_Random",
             "----",
             "_Volume\\ Balance  [picture]",
             "_Hotkeys  [picture]",
         }},
        {{"Help"},
         {
             "_Contents  [picture]",
             "----",
             "Visit https://_tamboro.quorvane.example",
             "_EMail support@quorvane.example",
             "----",
             "_About",
         }},
    };
    for (const auto& c : levels) {
        SCOPED_TRACE(c.path.empty() ? "the top level" : c.path.back());
        const int32_t parent = shown(c.path);
        // Only the top level may be reached with parent 0; any other level must have been found.
        ASSERT_TRUE(c.path.empty() || parent != 0);
        EXPECT_EQ(level(parent), c.shows);
    }
    // Of the 35 items, 34 are the fixed ones and one is the "(empty)" placeholder of the files
    // submenu.
    EXPECT_EQ(menu.itemCount(), 18 + 1 + 4 + 6 + 6) << "no item beyond those shown";

    // The side bar runs beside the top level alone, as tall as its items.
    int32_t topHeight = 0;
    for (int32_t n = 1; n <= menu.itemCount(); ++n) {
        const bool topLevel = menu.at(n).parent == 0;
        EXPECT_EQ(menu.at(n).ownerDraw, topLevel) << seen(n);
        if (topLevel)
            topHeight += menu.itemHeight(n);
    }
    EXPECT_EQ(sideBarHeight, topHeight);
}

TEST_F(TrayMenuTest, ChoosingAnItemByWhatItShowsRunsItsCommand)
{
    build();
    TrayMenuFollower follower(fake.core, menu);
    const struct {
        std::vector<std::string> path;
        const char* call;
    } cases[] = {
        {{"Playlist _Editor"}, "ShowEditor"},
        {{"E_xit"}, "Quit"},
        {{"Options", "_Volume\\ Balance"}, "ShowVolumeBalance"},
        {{"Options", "_Hotkeys"}, "ShowHotkeys"},
        {{"Help", "_Contents"}, "ShowHelp:/index.html"},
        {{"Help", "Visit https://_tamboro.quorvane.example"},
         "OpenDocument:https://tamboro.quorvane.example"},
        {{"Help", "_EMail support@quorvane.example"},
         "OpenDocument:mailto:support@quorvane.example"},
        {{"Help", "_About"}, "ShowAbout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.back());
        commands.calls.clear();
        const int32_t item = shown(c.path);
        ASSERT_NE(item, 0);
        onTrayMenuClick(tray, item);
        EXPECT_EQ(commands.calls, Lines{c.call});
    }

    // The check mark follows the choice between Loop and Random.
    const int32_t options = shown({"Options"});
    // level(options)[0] is the "Song Selection" title, so [1] is Loop and [2] is Random, and the
    // check moves between them.
    onTrayMenuClick(tray, shown({"Options", "_Random"}));
    EXPECT_EQ(level(options)[1], "Playlist _Loop");
    EXPECT_EQ(level(options)[2], "_Random  [checked]");
    onTrayMenuClick(tray, shown({"Options", "Playlist _Loop"}));
    EXPECT_EQ(level(options)[1], "Playlist _Loop  [checked]");
    EXPECT_EQ(level(options)[2], "_Random");
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(TrayMenuTest, TheStoredRandomSettingChoosesTheCheckedOption)
{
    const struct {
        const char* stored;
        bool random;
    } cases[] = {{nullptr, false}, {"0", false},       {"-1", true},
                 {"1", true},      {"damaged", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Each case has its own core and menu so that one case's stored value cannot reach the
        // next.
        FakeCore local;
        FakePopupMenu localMenu;
        if (c.stored)
            local.settings.values[{"Options", "Playlist Random"}] = c.stored;
        buildTrayMenu(local.core, localMenu, nullptr, nullptr);
        EXPECT_TRUE(local.errors.errors.empty());
        EXPECT_EQ(localMenu.at(localMenu.itemIndex("Playlist Loop")).checked, !c.random);
        EXPECT_EQ(localMenu.at(localMenu.itemIndex("Random")).checked, c.random);
    }
}

TEST_F(TrayMenuTest, AFailingComponentEndsInTheErrorWindow)
{
    // Every addItem throws. The test expects the error to arrive in the error window as one entry
    // with its number and source, not to escape buildTrayMenu.
    struct Throwing : FakePopupMenu {
        int32_t addItem(const std::string&, int32_t, MenuImage, bool, bool,
                        const std::string&) override
        {
            throw TamboroError(kOutOfMemory, "Out of memory", "PopupMenu");
        }
    } throwing;
    buildTrayMenu(fake.core, throwing, nullptr, nullptr);
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].number, kOutOfMemory);
    EXPECT_EQ(fake.errors.errors[0].source, "PopupMenu");
}

TEST_F(TrayMenuTest, FilesSubmenuHoldsUpToTwentyEntriesDirectly)
{
    build();
    for (int count : {1, 20}) {
        SCOPED_TRACE(count);
        setCount(count);
        rebuildFilesMenu(fake.core, menu);
        const auto entries = menu.children(1);
        ASSERT_EQ(entries.size(), static_cast<size_t>(count));
        // The 34 fixed items keep numbers 1 to 34, and the rebuild removes the earlier entries, so
        // the first entry is always 35 here.
        EXPECT_EQ(entries.front(), 35) << "entries come after the 34 items";
        for (int n = 1; n <= count; ++n) {
            const auto& item = menu.at(entries[static_cast<size_t>(n - 1)]);
            // Only the 11th entry carries "|", so twenty entries show as two columns of ten.
            EXPECT_EQ(item.caption,
                      std::string(n == 11 ? "|" : "") + "song" + std::to_string(n) + ".mp3");
            // The key is the entry's 1-based playlist number written out.
            EXPECT_EQ(item.key, std::to_string(n));
            EXPECT_EQ(item.image, MenuImage::File);
            EXPECT_TRUE(item.enabled);
            EXPECT_FALSE(item.checked);
            EXPECT_FALSE(item.deferred);
        }
        EXPECT_TRUE(keyed("Next").enabled);
        EXPECT_TRUE(keyed("Previous").enabled);
    }
    // No entries leaves the "(empty)" placeholder and greys out Next and Previous; 34 + 1 = 35
    // items.
    setCount(0);
    rebuildFilesMenu(fake.core, menu);
    EXPECT_EQ(captions(menu.children(1)), std::vector<std::string>{"(empty)"});
    EXPECT_FALSE(keyed("Next").enabled);
    EXPECT_FALSE(keyed("Previous").enabled);
    EXPECT_EQ(menu.itemCount(), 35);
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(TrayMenuTest, FilesSubmenuGroupsByTwentyAboveTwenty)
{
    build();
    const struct {
        int count;
        std::vector<std::string> groups;
    } cases[] = {
        {21, {"Files 1 to 20", "Files 21 to 21"}},
        {45, {"Files 1 to 20", "Files 21 to 40", "Files 41 to 45"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        setCount(c.count);
        rebuildFilesMenu(fake.core, menu);
        // Above twenty the files item is only marked deferred; its groups are made when open()
        // fires the callback.
        EXPECT_TRUE(menu.children(1).empty()) << "the groups come when the submenu opens";
        menu.open(1);
        const auto groups = menu.children(1);
        ASSERT_EQ(captions(groups), c.groups);
        for (int32_t g : groups) {
            // Groups have an empty key, no picture, and stay enabled.
            EXPECT_EQ(menu.at(g).key, "");
            EXPECT_TRUE(menu.at(g).enabled);
            EXPECT_EQ(menu.at(g).image, MenuImage::None);
        }
        for (size_t i = 0; i < groups.size(); ++i) {
            menu.open(groups[i]);
            const auto entries = menu.children(groups[i]);
            // Group i holds entries 20i + 1 up to min(20i + 20, count); for 45 and i = 2 that is
            // 41 to 45.
            const int first = static_cast<int>(i) * 20 + 1;
            ASSERT_EQ(entries.size(), static_cast<size_t>(std::min(20, c.count - first + 1)));
            for (size_t k = 0; k < entries.size(); ++k) {
                const int n = first + static_cast<int>(k);
                // The 11th entry of each group starts its second column: 11 and 31, while a
                // 5-entry group has none.
                const bool marked = n == first + 10;
                EXPECT_EQ(menu.at(entries[k]).caption,
                          std::string(marked ? "|" : "") + "song" + std::to_string(n) + ".mp3");
                EXPECT_EQ(menu.at(entries[k]).key, std::to_string(n));
            }
        }
    }
    // Entries 11 and 31 start columns, 21 and 41 (first of their groups) do not.
    EXPECT_EQ(menu.at(menu.itemIndex("11")).caption[0], '|');
    EXPECT_EQ(menu.at(menu.itemIndex("31")).caption[0], '|');
    EXPECT_NE(menu.at(menu.itemIndex("21")).caption[0], '|');
    EXPECT_NE(menu.at(menu.itemIndex("41")).caption[0], '|');
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(TrayMenuTest, AHundredThousandEntriesMakeNothingUntilTheSubmenuOpens)
{
    build();
    setCount(100000);
    rebuildFilesMenu(fake.core, menu);
    // Still only the 34 fixed items: the rebuild made no groups and no entries.
    EXPECT_EQ(menu.itemCount(), 34);
    EXPECT_TRUE(menu.at(1).deferred);
    menu.open(1);
    const auto groups = menu.children(1);
    // 100000 / 20 = 5000 group items, none of them with entries yet.
    ASSERT_EQ(groups.size(), 5000u);
    EXPECT_EQ(menu.itemCount(), 34 + 5000);
    // The last group starts at 4999 × 20 + 1 = 99981.
    EXPECT_EQ(menu.at(groups.back()).caption, "Files 99981 to 100000");
    menu.open(groups.back());
    const auto entries = menu.children(groups.back());
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(menu.at(entries.front()).key, "99981");
    // entries[10] is the 11th entry, 99991, and carries the column mark.
    EXPECT_EQ(menu.at(entries[10]).caption, "|song99991.mp3");
    // A rebuild throws the opened entries away with the rest; the 34 items keep their numbers.
    setCount(3);
    rebuildFilesMenu(fake.core, menu);
    // The groups and the opened entries all come after the fixed items, so clearing from the end
    // removes them and leaves 34 + 3 items, with Exit still at 34.
    EXPECT_EQ(menu.itemCount(), 37);
    EXPECT_EQ(menu.itemIndex("Exit"), 34);
    EXPECT_TRUE(fake.errors.errors.empty());
}

// A playlist file arrives in batches: the files submenu is rebuilt when the first entry
// replaces the playlist and once more when the load ends, never for a batch.
TEST(TrayMenuFollowerTest, ALoadRebuildsTheFilesMenuOnceAtItsEnd)
{
    // Counts clearSubItems calls on the files item; each one is a rebuild of the files submenu.
    class CountingMenu : public FakePopupMenu
    {
      public:
        int rebuilds = 0;
        bool clearSubItems(const std::string& key) override
        {
            // The comparison adds 1 or 0.
            rebuilds += key == "Files in playlist";
            return FakePopupMenu::clearSubItems(key);
        }
    } menu;
    FakeCore fake(2);
    buildTrayMenu(fake.core, menu, nullptr, {});
    TrayMenuFollower follower(fake.core, menu);
    TempDir dir;
    const std::string song = dir.write("song.mp3", "x").string();
    std::string content;
    for (int i = 0; i < 30; ++i)
        content += song + "\r\n";
    // Reset after the build so that only the load's rebuilds are counted.
    menu.rebuilds = 0;

    loadPlaylistFile(fake.core, dir.write("list.m3u", content).string(), [] {});
    // Runs the UI loop until 11 entries have arrived. The files submenu still holds the single
    // entry of the first rebuild.
    ASSERT_TRUE(fake.ui.runUntil([&] { return fake.playlist.count() == 11; }));
    EXPECT_EQ(menu.rebuilds, 1) << "the first entry, then nothing for the batches";
    EXPECT_EQ(menu.children(1).size(), 1u);
    // Ending the load rebuilds once more, now with 30 entries, so two groups.
    ASSERT_TRUE(fake.finishLoading());

    EXPECT_EQ(menu.rebuilds, 2);
    menu.open(1);
    std::vector<std::string> groups;
    for (const int32_t n : menu.children(1))
        groups.push_back(menu.at(n).caption);
    EXPECT_EQ(groups, (std::vector<std::string>{"Files 1 to 20", "Files 21 to 30"}));
    // Changes that are no load's go on rebuilding at once.
    fake.playlist.append(song);
    EXPECT_EQ(menu.rebuilds, 3);
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(TrayMenuTest, TheEntryThatPlaysIsCheckedAsTheSongChanges)
{
    build();
    setCount(25);
    rebuildFilesMenu(fake.core, menu);
    TrayMenuFollower follower(fake.core, menu);
    // Only items whose key reads as a number are playlist entries, so the Loop check mark is left
    // out.
    const auto checkedEntries = [this] {
        std::vector<std::string> keys;
        for (int32_t n = 1; n <= menu.itemCount(); ++n)
            if (menu.at(n).checked && keyNumber(menu.at(n).key))
                keys.push_back(menu.at(n).key);
        return keys;
    };
    // Calls the callback directly for the group with that 0-based position, so the group's entries
    // are made even when the group item is no longer deferred.
    const auto openGroup = [this](int32_t group) {
        menu.open(1);
        const int32_t item = menu.children(1)[static_cast<size_t>(group)];
        menu.submenuOpening(item);
    };
    openGroup(0);
    EXPECT_EQ(checkedEntries(), Lines{});

    const struct {
        int32_t current;
        PlayState state;
        Lines checked;
    } steps[] = {
        {2, PlayState::Playing, {"2"}},
        {2, PlayState::Paused, {"2"}},
        {4, PlayState::Paused, {"4"}},
        {4, PlayState::Stopped, {}},
        {7, PlayState::Playing, {"7"}},
        {23, PlayState::Playing, {}}, // its group has not opened yet
    };
    for (const auto& step : steps) {
        fake.playlist.setCurrentIndex(step.current);
        fake.status.set(step.state);
        EXPECT_EQ(checkedEntries(), step.checked) << step.current;
    }
    openGroup(1);
    EXPECT_EQ(checkedEntries(), Lines{"23"}) << "an entry made later is checked as it is made";
    EXPECT_EQ(seen(menu.itemIndex("23")), "song23.mp3  [picture checked]");
    // A rebuild keeps the mark, on the entry's new number.
    removeSelected(fake.core, 1);
    openGroup(1);
    EXPECT_EQ(fake.playlist.currentIndex(), 22);
    EXPECT_EQ(checkedEntries(), Lines{"22"});
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(TrayMenuTest, FileNamesShowAsWritten)
{
    build();
    // A "&", a leading "-" and a leading "|" would otherwise read as an access mark, a separator
    // and a column break.
    fake.setEntries({"/m/Simon & Garfunkel.mp3", "/m/-intro.mp3", "/m/|pipe.mp3"});
    rebuildFilesMenu(fake.core, menu);
    const auto entries = menu.children(1);
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const MenuCaption parsed = parseMenuCaption(menu.at(entries[i]).caption);
        EXPECT_FALSE(parsed.separator) << i;
        EXPECT_FALSE(parsed.columnBreak) << i;
        EXPECT_EQ(parsed.accessKey, 0) << i << ": no letter underlined";
    }
    // The ampersand is doubled so that it shows as one. For the other two names only the parsed
    // text is checked, not how their captions are written.
    EXPECT_EQ(menu.at(entries[0]).caption, "Simon && Garfunkel.mp3");
    EXPECT_EQ(parseMenuCaption(menu.at(entries[1]).caption).text, "-intro.mp3");
    EXPECT_EQ(parseMenuCaption(menu.at(entries[2]).caption).text, "|pipe.mp3");
}

// A stream shows by its name, which the submenu follows as it changes.
TEST_F(TrayMenuTest, StreamsShowByTheirNames)
{
    build();
    TrayMenuFollower follower(fake.core, menu);
    // The follower rebuilds without a rebuildFilesMenu call. A local file shows its file name, a
    // stream with no name shows its address without the scheme, and a named stream shows its name
    // with "&" doubled.
    fake.setEntries({"/m/a.mp3", "http://radio.example.org:8000/live", "https://b.example.org/"});
    fake.streamNames.set("https://b.example.org/", "Jazz & Blues");
    EXPECT_EQ(captions(menu.children(1)),
              (std::vector<std::string>{"a.mp3", "radio.example.org:8000/live", "Jazz && Blues"}));
    // A station name that arrives later replaces the shown address.
    fake.streamNames.setStationName("http://radio.example.org:8000/live", "Station FM");
    EXPECT_EQ(captions(menu.children(1)),
              (std::vector<std::string>{"a.mp3", "Station FM", "Jazz && Blues"}));
    EXPECT_TRUE(fake.errors.errors.empty());
}

// Latin-1 names show readably; UTF-8 ones as they are; the entries keep their bytes.
TEST_F(TrayMenuTest, FileNamesThatAreNotUtf8ShowAsLatin1)
{
    build();
    // The first name's bytes are not UTF-8 and are shown converted with its "&" doubled; the
    // second is UTF-8 and shows unchanged; the playlist keeps the first name's original bytes.
    fake.setEntries({"/m/\xE9t\xE9 & co.mp3", "/m/caf\xC3\xA9.mp3"});
    rebuildFilesMenu(fake.core, menu);
    EXPECT_EQ(captions(menu.children(1)),
              (std::vector<std::string>{"\xC3\xA9t\xC3\xA9 && co.mp3", "caf\xC3\xA9.mp3"}));
    EXPECT_EQ(fake.playlist.entry(1), "/m/\xE9t\xE9 & co.mp3");
}

TEST_F(TrayMenuTest, CaptionsAreTakenApart)
{
    const struct {
        const char* caption;
        bool column, separator;
        const char* text;
        char key;
    } cases[] = {
        {"&Play", false, false, "&Play", 'p'},
        {"Pa&use", false, false, "Pa&use", 'u'},
        {"-", false, true, "", 0},
        {"-Playlist", false, true, "Playlist", 0},
        {"|song.mp3", true, false, "song.mp3", 0},
        {"A && B &c", false, false, "A && B &c", 'c'},
        {"Sort", false, false, "Sort", 0},
        // A "&" before a leading "-" or "|" keeps it plain and marks no letter.
        {"&-intro.mp3", false, false, "-intro.mp3", 0},
        {"|&|pipe.mp3", true, false, "|pipe.mp3", 0},
        {"&-A && B &c", false, false, "-A && B &c", 'c'},
    };
    for (const auto& c : cases) {
        const MenuCaption parsed = parseMenuCaption(c.caption);
        EXPECT_EQ(parsed.columnBreak, c.column) << c.caption;
        EXPECT_EQ(parsed.separator, c.separator) << c.caption;
        EXPECT_EQ(parsed.text, c.text) << c.caption;
        EXPECT_EQ(parsed.accessKey, c.key) << c.caption;
    }
}

TEST_F(TrayMenuTest, TransportItemsFollowTheState)
{
    build();
    const struct {
        MenuState state;
        bool play, stop, pause;
    } cases[] = {
        {MenuState::Playing, false, true, true},
        {MenuState::Stopped, true, false, false},
        {MenuState::Paused, true, true, false},
        {MenuState::None, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Resetting first makes each case start from the same enabled set.
        setMenuState(&menu, MenuState::Stopped); // a known start
        setMenuState(&menu, c.state);
        EXPECT_EQ(keyed("Play").enabled, c.play);
        EXPECT_EQ(keyed("Stop").enabled, c.stop);
        EXPECT_EQ(keyed("Pause").enabled, c.pause);
    }
    setMenuState(nullptr, MenuState::Playing); // no menu yet: nothing happens

    // The play status reaches the items through the follower; a failed file shows stopped.
    TrayMenuFollower follower(fake.core, menu);
    const std::pair<PlayState, MenuState> shown[] = {{PlayState::Playing, MenuState::Playing},
                                                     {PlayState::Paused, MenuState::Paused},
                                                     {PlayState::Stopped, MenuState::Stopped}};
    for (const auto& [state, expected] : shown) {
        // Each PlayState maps to the MenuState of the same name, and a status change reaches the
        // items through the follower.
        EXPECT_EQ(menuStateFor(state), expected);
        fake.status.set(state);
        EXPECT_EQ(keyed("Play").enabled, state != PlayState::Playing);
        EXPECT_EQ(keyed("Pause").enabled, state == PlayState::Playing);
    }

    // A missing item is skipped; the others still change.
    FakePopupMenu partial;
    // The menu has no Play item; Playing must still enable Stop and Pause without throwing.
    partial.addItem("&Stop", 0, MenuImage::None, false, false, "Stop");
    partial.addItem("Pa&use", 0, MenuImage::None, false, false, "Pause");
    setMenuState(&partial, MenuState::Playing);
    EXPECT_TRUE(partial.at(1).enabled);
    EXPECT_TRUE(partial.at(2).enabled);
}

TEST_F(TrayMenuTest, HighlightShowsAnEntrysPathOrClearsTheText)
{
    build();
    setCount(25);
    rebuildFilesMenu(fake.core, menu);
    menu.open(1);
    // Opens the files item, then its second group, which holds entries 21 to 25.
    menu.open(menu.children(1)[1]);
    const int32_t entry25 = menu.itemIndex("25");

    onTrayMenuItemHighlight(tray, entry25, true, false);
    onTrayMenuItemHighlight(tray, menu.itemIndex("Play"), false, false);
    onTrayMenuItemHighlight(tray, entry25, true, false);
    onTrayMenuItemHighlight(tray, 2, true, true);                    // a separator leaves the text
    onTrayMenuItemHighlight(tray, menu.children(1)[0], true, false); // a group: empty key
    onTrayMenuItemHighlight(tray, 99999, true, false);               // no such item
    // Six highlights give five calls: the separator makes none, while the group and the
    // nonexistent item each clear the text.
    EXPECT_EQ(commands.calls,
              (std::vector<std::string>{"Status:/music/folder 25/song25.mp3",
                                        "Status:", "Status:/music/folder 25/song25.mp3",
                                        "Status:", "Status:"}));

    // An entry whose number the playlist no longer has clears the text too.
    commands.calls.clear();
    // The menu is not rebuilt here, so the item keyed "25" remains while the playlist has only 3
    // entries.
    setCount(3);
    onTrayMenuItemHighlight(tray, entry25, true, false);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"Status:"});
    EXPECT_TRUE(fake.errors.errors.empty());

    // Error 17, an operation that cannot be carried out, is the one that reaches the window.
    commands.calls.clear();
    // When item 3's key lookup fails with 17 the error goes to the window and no text is set; with
    // 5 the error is dropped and the text is cleared.
    menu.failingKeyItem = 3;
    menu.failingKeyNumber = 17;
    onTrayMenuItemHighlight(tray, 3, true, false);
    EXPECT_TRUE(commands.calls.empty());
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].number, 17);
    menu.failingKeyNumber = 5;
    onTrayMenuItemHighlight(tray, 3, true, false);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"Status:"});
    EXPECT_EQ(fake.errors.errors.size(), 1u);
}

TEST_F(TrayMenuTest, KeysReadAsWholeNumbers)
{
    const struct {
        const char* key;
        std::optional<int32_t> n;
    } cases[] = {{"7", 7},
                 {"25", 25},
                 {" 3 ", 3},
                 {"2.0", 2},
                 {"2.5", std::nullopt},
                 {"", std::nullopt},
                 {"Play", std::nullopt},
                 {"1e3", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(keyNumber(c.key), c.n) << '"' << c.key << '"';
}

} // namespace
