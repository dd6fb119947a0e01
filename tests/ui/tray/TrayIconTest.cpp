// The tray window: its icon's mouse, the side bar beside the menu's top level, and the menu
// driven as a user would.
#include "tray/TrayIcon.h"
#include "support/Fakes.h"
#include "support/TempDir.h"
#include "support/TrayFakes.h"
#include "tray/ImageList.h"
#include "tray/MenuImages.h"
#include "tray/PopupWindow.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace
{

// Each test gets fresh fakes and a TrayIcon built over them. Tests that open or read the menu call
// buildTrayMenu first. They drive popups with key and mouse events sent straight to the widgets.
class TrayWindowTest : public testing::Test
{
  protected:
    FakeCore fake;
    // Records each command the tray issues as a string, such as "ShowEditor" or "Status:" followed
    // by the status text, which the tests compare in order.
    RecordingCommands commands;
    NoDialogs dialogs;
    // Declared after the fakes it refers to, so it is destroyed before them; TearDown also resets
    // it before the fixture ends.
    std::unique_ptr<TrayIcon> icon = std::make_unique<TrayIcon>(fake.core, commands, dialogs);

    void TearDown() override
    {
        icon.reset();
        // Runs the deleteLater deletions that destroying the icon queued, so those objects go now,
        // while the fakes still exist, rather than at some later event pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The last entry of openPopups; after a Right key opens a submenu, that submenu is the one
    // returned, as the Options check below shows.
    PopupWindow* topPopup() { return icon->trayMenu().openPopups().back(); }
    void key(int key)
    {
        // The press goes directly to that popup, so no keyboard focus or window manager takes
        // part.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(topPopup(), &press);
    }
};

TEST_F(TrayWindowTest, IconShowsTheProductAndOnlyRightPressAndDoubleClickAct)
{
    // No panel hosts status notifier items here: the icon sits in the XEmbed tray at once.
    ASSERT_NE(icon->xembedIcon(), nullptr);
    EXPECT_EQ(icon->xembedIcon()->toolTip(), "Tamboro");
    EXPECT_FALSE(icon->xembedIcon()->icon().isNull());
    EXPECT_FALSE(icon->xembedIcon()->icon().pixmap(16, 16).isNull()) << "the artwork renders";
    EXPECT_EQ(icon->xembedIcon()->contextMenu(), nullptr);
    EXPECT_TRUE(icon->xembedIcon()->isVisible());
    // The menu is built before the activations, so the Context reason below has a menu to open.
    icon->buildTrayMenu();

    for (auto reason :
         {QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown})
        icon->onActivated(reason);
    // A single click, a middle click or an unknown reason leaves both the commands and the menu
    // untouched.
    EXPECT_TRUE(commands.calls.empty());
    EXPECT_FALSE(icon->trayMenu().isOpen());

    icon->onActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"ShowEditor"});
    icon->onActivated(QSystemTrayIcon::Context);
    ASSERT_TRUE(icon->trayMenu().isOpen());
    // Parent item 0 marks the top level, the same value itemParent gives top-level items in the
    // next test.
    EXPECT_EQ(topPopup()->parentItem(), 0);
}

TEST(MenuImagesTest, EveryPictureOfTheMenuRenders)
{
    ImageList images;
    loadMenuImages(images);
    // MenuImage::None maps to no picture at all, while each listed image must give a non-null 16
    // by 16 pixmap; a failure prints the enum's number.
    EXPECT_TRUE(images.icon(MenuImage::None).isNull());
    for (auto image : {MenuImage::Add, MenuImage::OpenPlaylist, MenuImage::Help, MenuImage::File,
                       MenuImage::Next, MenuImage::Pause, MenuImage::Play, MenuImage::Previous,
                       MenuImage::Hotkey, MenuImage::Stop, MenuImage::Volume, MenuImage::Check})
        EXPECT_FALSE(images.icon(image).pixmap(16, 16).isNull()) << static_cast<int>(image);
}

TEST_F(TrayWindowTest, SideBarRunsUnbrokenBesideTheTopLevelOnly)
{
    icon->buildTrayMenu();
    ASSERT_TRUE(fake.errors.errors.empty());
    QtPopupMenu& menu = icon->trayMenu();
    // Item indices run from 1 to itemCount; summing the heights of those whose parent is 0 gives
    // the height one unbroken strip needs beside the whole top level.
    int32_t column = 0;
    for (int32_t n = 1; n <= menu.itemCount(); ++n)
        if (menu.itemParent(n) == 0)
            column += menu.itemHeight(n);
    EXPECT_EQ(icon->sideBarSurface().height(), column);
    EXPECT_EQ(icon->sideBarSurface().width(), 30);

    menu.popUp(10, 10);
    PopupWindow* top = topPopup();
    const PopupLayout& layout = top->currentLayout();
    ASSERT_EQ(layout.rows.size(), 18u) << "the top level has eighteen items";
    // Every row must match the first row's width, so no row is drawn narrower or wider than the
    // others.
    for (const auto& row : layout.rows)
        EXPECT_EQ(row.rect.width(), layout.rows[0].rect.width())
            << "item 1's room reaches every item";

    const QImage image = top->grab().toImage();
    const int left = layout.rows.front().rect.left();
    const int first = layout.rows.front().rect.top();
    const int last = layout.rows.back().rect.bottom();
    int white = 0;
    // Scans a 30-pixel band from the top of the first row to the bottom of the last. A pixel
    // passes if it is exactly the strip's blue or passes the blend test: blue at least 150, green
    // at least 100, and red no higher than green no higher than blue. White at 255, 255, 255 meets
    // every one of those bounds.
    for (int x = left; x < left + 30; ++x)
        for (int y = first; y <= last; ++y) {
            const QColor c = image.pixelColor(x, y);
            // Blue ground, white letters and their smoothed edges between the two.
            const bool onStrip = c.blue() >= 150 && c.green() >= 100 && c.red() <= c.green() &&
                                 c.green() <= c.blue();
            if (c == Qt::white)
                ++white;
            ASSERT_TRUE(c == QColor(0, 102, 153) || onStrip) << "x " << x << " y " << y;
        }
    // Counting only exact white separates drawn letters from a band that holds nothing but blue
    // and blends.
    EXPECT_GT(white, 50) << "the name is drawn";
    // From y 140 to the last row, the middle column of the strip must be plain blue, so whatever
    // the strip draws ends above that line.
    for (int y = 140; y <= last; ++y)
        EXPECT_EQ(image.pixelColor(left + 15, y), QColor(0, 102, 153))
            << "below the picture: plain blue at " << y;
    // One pixel past the 30-wide strip, halfway down, must not be strip blue.
    EXPECT_NE(image.pixelColor(left + 31, (first + last) / 2), QColor(0, 102, 153))
        << "the items begin after the strip";

    // No submenu has it: open Options with the keyboard.
    key(Qt::Key_Escape);
    menu.popUp(10, 10);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Up); // from the bottom, past the disabled transport items: Exit, Help, Options
    ASSERT_EQ(topPopup()->selectedItem(), menu.itemIndex("Options"));
    key(Qt::Key_Right);
    ASSERT_EQ(topPopup()->parentItem(), menu.itemIndex("Options"));
    const QImage options = topPopup()->grab().toImage();
    // Column 5 of the Options submenu holds no strip blue at any height, so the side bar is drawn
    // on the top level alone.
    for (int y = 0; y < options.height(); ++y)
        EXPECT_NE(options.pixelColor(5, y), QColor(0, 102, 153)) << y;
}

TEST_F(TrayWindowTest, ChoosingAnEntryOfAGroupPlaysIt)
{
    TempDir dir;
    std::vector<std::string> paths;
    // Makes 45 entries, each a file holding one byte. Groups of 20 give Files 1 to 20, 21 to 40
    // and 41 to 45, hence the three rows checked below.
    for (int n = 1; n <= 45; ++n) {
        paths.push_back((dir / ("song" + std::to_string(n) + ".wav")).string());
        std::ofstream(paths.back()) << "x";
    }
    fake.setEntries(paths);
    icon->buildTrayMenu();
    QtPopupMenu& menu = icon->trayMenu();
    menu.popUp(10, 10);
    key(Qt::Key_Down);
    ASSERT_EQ(topPopup()->selectedItem(), menu.itemIndex("Files in playlist"));
    key(Qt::Key_Right);
    ASSERT_EQ(topPopup()->currentLayout().rows.size(), 3u);
    // The submenu opens with its first group selected, so one Down moves to the second group
    // before Right opens it.
    key(Qt::Key_Down);
    key(Qt::Key_Right); // "Files 21 to 40"
    PopupWindow* group = topPopup();
    ASSERT_EQ(group->currentLayout().rows.size(), 20u);
    EXPECT_EQ(group->currentLayout().columnLeft.size(), 2u) << "entry 31 starts the second column";
    // itemIndex finds items by their text; the rows of a group are labelled by entry number, here
    // 25.
    const int32_t entry25 = menu.itemIndex("25");
    const QPoint at = group->itemRect(entry25).center();
    QTest::mouseMove(group, at);
    // Hovering reports the entry's path as status text; paths counts from 0, so entry 25 is
    // paths[24].
    EXPECT_EQ(commands.calls.back(), "Status:" + paths[24]);
    QTest::mouseClick(group, Qt::LeftButton, {}, at);
    // Lets any work the click queued run before the menu and playback are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isOpen());
    // The playlist's current index is 25, the same as the label, while the engine received
    // paths[24].
    EXPECT_EQ(fake.playlist.currentIndex(), 25);
    EXPECT_EQ(fake.engine.fileName, paths[24]);
}

TEST_F(TrayWindowTest, PointingAtAGroupClearsTheStatusText)
{
    TempDir dir;
    std::vector<std::string> paths;
    // 25 entries make two groups, Files 1 to 20 and Files 21 to 25. These files are never created;
    // this test checks only status text.
    for (int n = 1; n <= 25; ++n)
        paths.push_back((dir / ("song" + std::to_string(n) + ".wav")).string());
    fake.setEntries(paths);
    icon->buildTrayMenu();
    QtPopupMenu& menu = icon->trayMenu();
    const QString firstGroup = QStringLiteral("Files 1 to 20");
    // Back onto the group from its entries: with the mouse, and with the keyboard's Left.
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "keyboard");
        menu.popUp(10, 10);
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        PopupWindow* files = topPopup();
        ASSERT_EQ(files->currentLayout().rows[0].text, firstGroup);
        // Cleared so that only the calls made in this pass are compared.
        commands.calls.clear();
        const int32_t group = files->currentLayout().rows[0].item;
        const QPoint overGroup = files->itemRect(group).center();
        QTest::mouseMove(files, overGroup);
        // Pointing at a group row sends exactly one status command, with nothing after the colon.
        EXPECT_EQ(commands.calls, std::vector<std::string>{"Status:"});
        key(Qt::Key_Right);
        PopupWindow* entries = topPopup();
        ASSERT_EQ(entries->parentItem(), group);
        const QPoint overEntry = entries->itemRect(menu.itemIndex("2")).center();
        if (mouse) {
            // The first move reaches entry 2 and sets its path as status. The second is built by
            // hand at the global position of the group row, mapped into the entries window's
            // coordinates.
            QTest::mouseMove(entries, overEntry);
            // The entries' window holds the grab: the way back arrives there.
            const QPoint global = files->mapToGlobal(overGroup);
            QMouseEvent move(QEvent::MouseMove, entries->mapFromGlobal(global), global,
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(entries, &move);
        } else {
            // In the keyboard pass, Down moves from entry 1 to entry 2, and Left takes the
            // selection back to the group row.
            key(Qt::Key_Down);
            key(Qt::Key_Left);
        }
        ASSERT_GE(commands.calls.size(), 2u);
        // The second-last call is entry 2's status and the last is the group's, so leaving an
        // entry for its group is reported in that order.
        EXPECT_EQ(commands.calls[commands.calls.size() - 2], "Status:" + paths[1]);
        EXPECT_EQ(commands.calls.back(), "Status:") << "the group's empty key clears the text";
        // Closing the menu at the end lets the next pass open it from the top level again.
        menu.close();
    }
}

TEST_F(TrayWindowTest, TransportItemsFollowTheEngine)
{
    icon->buildTrayMenu();
    QtPopupMenu& menu = icon->trayMenu();
    // After each announced state, the enabled flags are read straight from the menu's items with
    // no popup open. Playing disables only Play among the three items, and paused disables only
    // Pause.
    fake.engine.announce(PlayState::Playing);
    EXPECT_FALSE(menu.find(menu.itemIndex("Play"))->enabled);
    EXPECT_TRUE(menu.find(menu.itemIndex("Pause"))->enabled);
    EXPECT_TRUE(menu.find(menu.itemIndex("Stop"))->enabled);
    fake.engine.announce(PlayState::Paused);
    EXPECT_TRUE(menu.find(menu.itemIndex("Play"))->enabled);
    EXPECT_FALSE(menu.find(menu.itemIndex("Pause"))->enabled);
    EXPECT_TRUE(menu.find(menu.itemIndex("Stop"))->enabled);
}

TEST_F(TrayWindowTest, UnloadRemovesTheIcon)
{
    // A QPointer turns null when its object is destroyed. The check below therefore shows that
    // destroying the TrayIcon, even with its menu open, destroys the tray icon it made.
    QPointer<QSystemTrayIcon> tray = icon->xembedIcon();
    icon->buildTrayMenu();
    icon->showMenu();
    EXPECT_TRUE(icon->trayMenu().isOpen());
    icon.reset();
    EXPECT_TRUE(tray.isNull());
}

} // namespace
