// The tray window: its icon's mouse, the side bar beside the menu's top level, and the menu
// driven as a user would.
#include "support/Fakes.h"
#include "support/TrayFakes.h"
#include "support/TempDir.h"
#include "tray/PopupWindow.h"
#include "tray/TrayIcon.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class TrayWindowTest : public testing::Test {
protected:
    FakeCore fake;
    RecordingCommands commands;
    NoDialogs dialogs;
    std::unique_ptr<TrayIcon> icon = std::make_unique<TrayIcon>(fake.core, commands, dialogs);

    void TearDown() override
    {
        icon.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PopupWindow* Top() { return icon->TrayMenu().OpenPopups().back(); }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Top(), &press);
    }
};

TEST_F(TrayWindowTest, IconShowsTheProductAndOnlyRightPressAndDoubleClickAct)
{
    EXPECT_EQ(icon->Icon().toolTip(), "Tamboro");
    EXPECT_FALSE(icon->Icon().icon().isNull());
    EXPECT_FALSE(icon->Icon().icon().pixmap(16, 16).isNull()) << "the artwork renders";
    EXPECT_EQ(icon->Icon().contextMenu(), nullptr);
    EXPECT_TRUE(icon->Icon().isVisible());
    icon->BuildTrayMenu();

    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown})
        icon->OnActivated(reason);
    EXPECT_TRUE(commands.calls.empty());
    EXPECT_FALSE(icon->TrayMenu().IsOpen());

    icon->OnActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"ShowMain"});
    icon->OnActivated(QSystemTrayIcon::Context);
    ASSERT_TRUE(icon->TrayMenu().IsOpen());
    EXPECT_EQ(Top()->ParentItem(), 0);
}

TEST_F(TrayWindowTest, SideBarRunsUnbrokenBesideTheTopLevelOnly)
{
    icon->BuildTrayMenu();
    ASSERT_TRUE(fake.errors.errors.empty());
    QtPopupMenu& menu = icon->TrayMenu();
    int32_t column = 0;
    for (int32_t n = 1; n <= menu.ItemCount(); ++n)
        if (menu.ItemParent(n) == 0)
            column += menu.ItemHeight(n);
    EXPECT_EQ(icon->SideBarSurface().Height(), column);
    EXPECT_EQ(icon->SideBarSurface().Width(), 30);

    menu.PopUp(10, 10, 0, true);
    PopupWindow* top = Top();
    const MenuLayout& layout = top->Layout();
    ASSERT_EQ(layout.rows.size(), 18u) << "the top level has eighteen items";
    for (const auto& row : layout.rows)
        EXPECT_EQ(row.rect.width(), layout.rows[0].rect.width()) << "item 1's room reaches every item";

    const QImage image = top->grab().toImage();
    const int left = layout.rows.front().rect.left();
    const int first = layout.rows.front().rect.top();
    const int last = layout.rows.back().rect.bottom();
    int white = 0;
    for (int x = left; x < left + 30; ++x)
        for (int y = first; y <= last; ++y) {
            const QColor c = image.pixelColor(x, y);
            // Blue ground, white letters and their smoothed edges between the two.
            const bool onStrip = c.blue() >= 150 && c.green() >= 100 && c.red() <= c.green() && c.green() <= c.blue();
            if (c == Qt::white)
                ++white;
            ASSERT_TRUE(c == QColor(0, 102, 153) || onStrip) << "x " << x << " y " << y;
        }
    EXPECT_GT(white, 50) << "the name is drawn";
    for (int y = 140; y <= last; ++y)
        EXPECT_EQ(image.pixelColor(left + 15, y), QColor(0, 102, 153)) << "below the picture: plain blue at " << y;
    EXPECT_NE(image.pixelColor(left + 31, (first + last) / 2), QColor(0, 102, 153)) << "the items begin after the strip";

    // No submenu has it: open Options with the keyboard.
    Key(Qt::Key_Escape);
    menu.PopUp(10, 10, 0, true);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Up); // from the bottom, past the disabled transport items: Exit, Help, Options
    ASSERT_EQ(Top()->SelectedItem(), menu.ItemIndex("Options"));
    Key(Qt::Key_Right);
    ASSERT_EQ(Top()->ParentItem(), menu.ItemIndex("Options"));
    const QImage options = Top()->grab().toImage();
    for (int y = 0; y < options.height(); ++y)
        EXPECT_NE(options.pixelColor(5, y), QColor(0, 102, 153)) << y;
}

TEST_F(TrayWindowTest, ChoosingAnEntryOfAGroupPlaysIt)
{
    TempDir dir;
    std::vector<std::string> paths;
    for (int n = 1; n <= 45; ++n) {
        paths.push_back((dir / ("song" + std::to_string(n) + ".wav")).string());
        std::ofstream(paths.back()) << "x";
    }
    fake.SetEntries(paths);
    icon->BuildTrayMenu();
    QtPopupMenu& menu = icon->TrayMenu();
    menu.PopUp(10, 10, 0, true);
    Key(Qt::Key_Down);
    ASSERT_EQ(Top()->SelectedItem(), menu.ItemIndex("Files in playlist"));
    Key(Qt::Key_Right);
    ASSERT_EQ(Top()->Layout().rows.size(), 3u);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right); // "Files 21 to 40"
    PopupWindow* group = Top();
    ASSERT_EQ(group->Layout().rows.size(), 20u);
    EXPECT_EQ(group->Layout().columnLeft.size(), 2u) << "entry 31 starts the second column";
    const int32_t entry25 = menu.ItemIndex("25");
    const QPoint at = group->ItemRect(entry25).center();
    QTest::mouseMove(group, at);
    EXPECT_EQ(commands.calls.back(), "Status:" + paths[24]);
    QTest::mouseClick(group, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(fake.state.CurrentIndex, 25);
    EXPECT_EQ(fake.engine.fileName, paths[24]);
}

TEST_F(TrayWindowTest, TransportItemsFollowTheEngine)
{
    icon->BuildTrayMenu();
    QtPopupMenu& menu = icon->TrayMenu();
    icon->SetMenuState(0);
    EXPECT_FALSE(menu.Find(menu.ItemIndex("Play"))->enabled);
    EXPECT_TRUE(menu.Find(menu.ItemIndex("Pause"))->enabled);
    EXPECT_TRUE(menu.Find(menu.ItemIndex("Stop"))->enabled);
    icon->SetMenuState(2);
    EXPECT_TRUE(menu.Find(menu.ItemIndex("Play"))->enabled);
    EXPECT_FALSE(menu.Find(menu.ItemIndex("Pause"))->enabled);
    EXPECT_TRUE(menu.Find(menu.ItemIndex("Stop"))->enabled);
}

TEST_F(TrayWindowTest, UnloadRemovesTheIcon)
{
    QPointer<QSystemTrayIcon> tray = &icon->Icon();
    icon->BuildTrayMenu();
    icon->ShowMenu();
    EXPECT_TRUE(icon->TrayMenu().IsOpen());
    icon.reset();
    EXPECT_TRUE(tray.isNull());
}

} // namespace
