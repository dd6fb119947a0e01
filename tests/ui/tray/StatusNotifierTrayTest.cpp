// The tray as a status notifier item: the menu exported for a panel to draw, and what the
// item's click, middle click, wheel and tooltip do. Calls go straight to the objects; the
// end-to-end tests drive them over the bus.
#include "tray/StatusNotifierTray.h"
#include "playback/SliderTravel.h"
#include "support/Fakes.h"
#include "support/TempDir.h"
#include "support/TrayFakes.h"
#include "tray/ImageList.h"
#include "tray/MenuImages.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace
{

// Fixture that builds a real tray menu over fake playback and exposes it through the status
// notifier objects. Members are declared in dependency order: context binds references to
// fake.core, menu, commands and dialogs, so those must come before it. The tray is declared last,
// so it is destroyed first, before the menu and core it holds references to.
class StatusNotifierTrayTest : public testing::Test
{
  protected:
    FakeCore fake;
    RecordingCommands commands;
    NoDialogs dialogs;
    QtPopupMenu menu;
    TrayContext context{fake.core, menu, commands, dialogs};
    ImageList images;
    TempDir dir;
    // Files written by build, in order. The playlist numbers its entries from 1, so paths[1] is
    // entry 2 (song2.wav).
    std::vector<std::string> paths;
    std::unique_ptr<TrayMenuFollower> follower;
    // Each position the tray asked the menu to open at, recorded by the callback given in build.
    std::vector<std::pair<int32_t, int32_t>> menuAt;
    std::unique_ptr<StatusNotifierTray> tray;

    // Must run before any test touches tray or follower, since both stay null until it does.
    void build(int entries)
    {
        for (int n = 1; n <= entries; ++n) {
            paths.push_back((dir / ("song" + std::to_string(n) + ".wav")).string());
            // Writes one byte so that each playlist entry names a file that exists on disk.
            std::ofstream(paths.back()) << "x";
        }
        fake.setEntries(paths);
        fake.engine.announces = true;
        loadMenuImages(images);
        // The menu is built before the follower and the tray are created over it.
        buildTrayMenu(fake.core, menu, &images, nullptr);
        follower = std::make_unique<TrayMenuFollower>(fake.core, menu);
        // A bus without a connection: the objects serve their calls all the same.
        tray = std::make_unique<StatusNotifierTray>(
            context, menu, images, trayIconPicture(), QDBusConnection(QStringLiteral("none")),
            [this](int32_t x, int32_t y) { menuAt.emplace_back(x, y); });
        // Flushes work the construction queued, so that tests start with no pending announcements.
        QCoreApplication::processEvents();
    }
    DBusMenuExporter& exported() { return tray->exportedMenu(); }
    // Calls the exporter directly with an empty property-name list, which under the dbusmenu
    // protocol asks for every property; a depth of -1 asks for the whole subtree.
    MenuLayoutItem layout(int32_t parent, int depth)
    {
        MenuLayoutItem item;
        exported().GetLayout(parent, depth, {}, item);
        return item;
    }
    // Fetches an item's label from the exporter itself, rather than from a layout snapshot.
    QString label(int32_t id) { return exported().properties(id).value("label").toString(); }
};

TEST_F(StatusNotifierTrayTest, ExportedMenuHoldsTheTrayMenuWithItsStates)
{
    build(45);
    const MenuLayoutItem top = layout(0, -1);
    // Eighteen top-level items, two of which are separators; the joined string below shows a
    // separator as "-".
    ASSERT_EQ(top.children.size(), 18);
    QStringList labels;
    for (const auto& child : top.children)
        labels << (child.properties.value("type") == "separator" ? "-" : label(child.id));
    EXPECT_EQ(labels.join('|'), "_Files in playlist|-|_Add File|Open Playlist|Playlist _Editor|"
                                "Playback Controls|_Play|Pa_use|_Stop|Playlist|_Next Song|"
                                "Pre_vious Song|Sort|Program|Options|Help|-|E_xit");

    const auto props = [&](const char* key) { return exported().properties(menu.itemIndex(key)); };
    EXPECT_FALSE(props("Play").value("enabled").toBool()) << "nothing plays yet";
    EXPECT_TRUE(props("Next").value("enabled").toBool());
    // Id 6 is the "Playback Controls" heading, which is exported as disabled.
    EXPECT_FALSE(exported().properties(6).value("enabled").toBool()) << "a heading is no command";
    EXPECT_EQ(props("Playlist Loop").value("toggle-type"), "radio");
    EXPECT_EQ(props("Playlist Loop").value("toggle-state"), 1);
    EXPECT_EQ(props("Random").value("toggle-state"), 0);
    EXPECT_FALSE(props("Add").value("icon-data").toByteArray().isEmpty());
    EXPECT_FALSE(props("Exit").contains("icon-data"));
    EXPECT_EQ(props("sort").value("children-display"), "submenu");

    // The options' submenu in full; the files' groups once it opens, without their entries.
    const auto options = top.children[14];
    ASSERT_EQ(options.children.size(), 6);
    EXPECT_EQ(label(options.children[4].id), "_Volume\\ Balance");
    // The files submenu is exported with no children until a panel opens it.
    EXPECT_TRUE(top.children[0].children.isEmpty());
    EXPECT_EQ(top.children[0].properties.value("children-display"), "submenu");
    // AboutToShow returning true tells the panel that the layout changed and must be fetched
    // again.
    EXPECT_TRUE(exported().AboutToShow(top.children[0].id));
    const auto files = layout(0, -1).children[0];
    ASSERT_EQ(files.children.size(), 3);
    // With 45 entries, the groups hold twenty each: 1 to 20, 21 to 40, then 41 to 45.
    EXPECT_EQ(label(files.children[2].id), "Files 41 to 45");
    for (const auto& group : files.children) {
        EXPECT_EQ(group.properties.value("children-display"), "submenu");
        EXPECT_TRUE(group.children.isEmpty());
    }
}

TEST_F(StatusNotifierTrayTest, AGroupGetsItsEntriesWhenAPanelOpensIt)
{
    build(45);
    EXPECT_TRUE(exported().AboutToShow(layout(0, -1).children[0].id));
    // Drains the announcement for the groups, so the spy below counts only the one for the
    // entries.
    QCoreApplication::processEvents(); // the groups' own announcement
    const int32_t group = layout(0, -1).children[0].children[1].id;
    QSignalSpy updated(&exported(), &DBusMenuExporter::LayoutUpdated);
    const uint before = exported().revision();
    EXPECT_TRUE(exported().AboutToShow(group));
    // The second call returns false because the group's entries already exist.
    EXPECT_FALSE(exported().AboutToShow(group)) << "made once";
    EXPECT_GT(exported().revision(), before);
    const MenuLayoutItem entries = layout(group, 1);
    ASSERT_EQ(entries.children.size(), 20);
    EXPECT_EQ(label(entries.children[0].id), "song21.wav");
    // Entry index 10 of the second group is song31, which shows that no extra item is inserted
    // between columns.
    EXPECT_EQ(label(entries.children[10].id), "song31.wav") << "no column marker in a panel";
    QCoreApplication::processEvents();
    ASSERT_EQ(updated.count(), 1) << "one announcement for the twenty entries";
    // LayoutUpdated carries the revision and then the parent id, so argument 1 must be the group.
    EXPECT_EQ(updated.at(0).at(1).toInt(), group);

    // A panel that asks for the layout of a group without AboutToShow gets it filled too.
    const int32_t third = layout(0, -1).children[0].children[2].id;
    // Asking for the third group's layout fills it on demand: entries 41 to 45 make five children.
    EXPECT_EQ(layout(third, 1).children.size(), 5);
}

TEST_F(StatusNotifierTrayTest, OnlyEnabledCommandsCanBeChosen)
{
    build(3);
    std::vector<int32_t> chosen;
    exported().chosen = [&](int32_t item) { chosen.push_back(item); };
    for (const char* key : {"Next", "Play", "sort", "Files in playlist"})
        exported().Event(menu.itemIndex(key), "clicked", QDBusVariant(0), 0);
    exported().Event(6, "clicked", QDBusVariant(0), 0);     // the heading "Playback Controls"
    exported().Event(2, "clicked", QDBusVariant(0), 0);     // a separator
    exported().Event(99999, "clicked", QDBusVariant(0), 0); // none such
    EXPECT_EQ(chosen, std::vector<int32_t>{menu.itemIndex("Next")});
    // Clicks on headings, separators and unknown ids are dropped quietly, without reporting
    // errors.
    EXPECT_TRUE(fake.errors.errors.empty());
}

TEST_F(StatusNotifierTrayTest, ClickingNextInThePanelPlaysTheNextSong)
{
    build(3);
    fake.core.transport.playEntry(1);
    exported().Event(menu.itemIndex("Next"), "clicked", QDBusVariant(0), 0);
    // Playback is still on entry 1 because the choice runs from the event loop after the reply.
    EXPECT_EQ(fake.playlist.currentIndex(), 1) << "run from the event loop, after the reply";
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.playlist.currentIndex(), 2);
    // Entry 2 is paths[1], since playlist indices start at 1.
    EXPECT_EQ(fake.engine.fileName, paths[1]);
}

TEST_F(StatusNotifierTrayTest, StateChangesGoOutOnceAsChangedProperties)
{
    build(3);
    QSignalSpy changed(&exported(), &DBusMenuExporter::ItemsPropertiesUpdated);
    fake.core.transport.playEntry(1);
    // Properties already reflect the new state before the event loop runs; only the signal is
    // deferred.
    EXPECT_TRUE(exported().properties(menu.itemIndex("Pause")).value("enabled").toBool());
    QCoreApplication::processEvents();
    // Both the Play and the Pause changes are batched into a single ItemsPropertiesUpdated.
    ASSERT_EQ(changed.count(), 1);
    const auto updated = changed.at(0).at(0).value<MenuItemPropertiesList>();
    QList<int> ids;
    for (const auto& item : updated)
        ids << item.id;
    EXPECT_TRUE(ids.contains(menu.itemIndex("Play")));
    EXPECT_TRUE(ids.contains(menu.itemIndex("Pause")));
}

TEST_F(StatusNotifierTrayTest, ClickMiddleClickAndContextMenuDoWhatTheTrayOffers)
{
    build(3);
    tray->activate();
    EXPECT_EQ(commands.calls, std::vector<std::string>{"ShowEditor"});

    // With nothing played yet, there is no state to toggle, so the status stays empty.
    tray->togglePause(); // nothing played yet: the menu offers neither
    EXPECT_EQ(fake.status.state(), std::nullopt);
    fake.core.transport.playEntry(1);
    tray->togglePause();
    EXPECT_EQ(fake.status.state(), PlayState::Paused);
    tray->togglePause();
    EXPECT_EQ(fake.status.state(), PlayState::Playing);
    fake.core.transport.stop();
    tray->togglePause();
    EXPECT_EQ(fake.status.state(), PlayState::Playing) << "stopped: plays";

    tray->item().ContextMenu(640, 480);
    // The pop-up is queued, so nothing is recorded until the event loop runs.
    EXPECT_TRUE(menuAt.empty()) << "from the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(menuAt, (std::vector<std::pair<int32_t, int32_t>>{{640, 480}}));
}

TEST_F(StatusNotifierTrayTest, ClicksOnTheIconWhileTheMenuIsOpenCloseIt)
{
    // Where the panel, not the menu, gets the click (a Wayland session), it closes the menu
    // as a click outside a menu does, and a second right-click does not open it again.
    build(2);
    menu.popUp(100, 100);
    // With the menu already open, ContextMenu closes it instead of recording a new position.
    tray->item().ContextMenu(640, 480);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isOpen());
    EXPECT_TRUE(menuAt.empty());

    menu.popUp(100, 100);
    // Activate on an open menu closes it and still shows the editor, which is the only command
    // recorded.
    tray->item().Activate(640, 480);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(commands.calls, std::vector<std::string>{"ShowEditor"});
}

TEST_F(StatusNotifierTrayTest, TheWheelStepsTheVolumeAsTheVolumeWindowsArrowKeys)
{
    build(1);
    // Each step follows from the one before, because the volume carries over. A delta of magnitude
    // 120 or more counts one notch per 120, positive being up. Smaller deltas count as one notch
    // in the opposite direction, as the rows for 1 and -2 show. The results clamp at 0 and at
    // kTravel.
    const struct {
        int delta;
        Qt::Orientation orientation;
        int position; // of the volume window's slider
    } steps[] = {
        {120, Qt::Vertical, kTravel},                     // already loudest
        {-120, Qt::Vertical, kTravel - kArrowStep},       // a notch down, as Plasma sends it
        {1, Qt::Vertical, kTravel - 2 * kArrowStep},      // a notch down, as XFCE sends it
        {-360, Qt::Vertical, kTravel - 5 * kArrowStep},   // three at once
        {240, Qt::Vertical, kTravel - 3 * kArrowStep},    // two up
        {-2, Qt::Vertical, kTravel - 2 * kArrowStep},     // up, in GTK's smooth scrolling
        {-120, Qt::Horizontal, kTravel - 2 * kArrowStep}, // sideways does nothing
        {-1200000, Qt::Vertical, 0},                      // silence
        {1999999920, Qt::Vertical, kTravel},
        {std::numeric_limits<int>::min(), Qt::Vertical, kTravel}, // GTK's up: already loudest
    };
    for (const auto& step : steps) {
        tray->scroll(step.delta, step.orientation);
        // Streaming the delta labels whichever row fails.
        EXPECT_EQ(fake.engine.volume(), volumeAtPosition(step.position)) << step.delta;
    }
}

TEST_F(StatusNotifierTrayTest, ToolTipNamesTheSongAndItsState)
{
    build(3);
    EXPECT_EQ(tray->item().toolTip().title, "Tamboro");
    // Before anything plays, the text is only the state.
    EXPECT_EQ(tray->item().toolTip().text, "Stopped");
    QSignalSpy newToolTip(&tray->item(), &StatusNotifierItem::NewToolTip);
    fake.core.transport.playEntry(2);
    EXPECT_EQ(tray->item().toolTip().text, "song2.wav\nPlaying");
    fake.core.transport.pause();
    EXPECT_EQ(tray->item().toolTip().text, "song2.wav\nPaused");
    // At least one NewToolTip is expected for each of the two changes above.
    EXPECT_GE(newToolTip.count(), 2);
    // A stream's title, as it changes, under the entry's name.
    fake.core.status.setStreamTitle("Song <1>");
    // The stream title goes between the name and the state, with < and > escaped as entities.
    EXPECT_EQ(tray->item().toolTip().text, "song2.wav\nSong &lt;1&gt;\nPaused");
    fake.core.status.clearStream();
    EXPECT_EQ(tray->item().toolTip().text, "song2.wav\nPaused");
    // A stream by its name, as it changes.
    const std::string url = "http://radio.example.org/live";
    fake.playlist.append(url);
    // The stream is entry 4, after the three files.
    fake.playlist.setCurrentIndex(4);
    // Without a station name, the stream is shown by its URL without the scheme.
    EXPECT_EQ(tray->item().toolTip().text, "radio.example.org/live\nPaused");
    fake.streamNames.setStationName(url, "Station FM");
    EXPECT_EQ(tray->item().toolTip().text, "Station FM\nPaused");
    EXPECT_FALSE(tray->item().iconPixmap().isEmpty());
    // A 16 by 16 icon at four bytes per pixel gives 1024 bytes.
    EXPECT_EQ(tray->item().iconPixmap().front().bytes.size(), 16 * 16 * 4);
}

} // namespace
