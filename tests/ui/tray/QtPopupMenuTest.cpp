// The popup menu component: its items, its windows' layout, and mouse and keyboard use.
#include "tray/ImageList.h"
#include "tray/PopupWindow.h"
#include "tray/QtPopupMenu.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Events {
    std::vector<int32_t> clicks;
    std::vector<std::tuple<int32_t, bool, bool>> highlights;
};

class PopupMenuTest : public testing::Test {
protected:
    QtPopupMenu menu;
    Events events;

    void SetUp() override
    {
        menu.Click = [this](int32_t item) { events.clicks.push_back(item); };
        menu.ItemHighlight = [this](int32_t item, bool enabled, bool separator) {
            events.highlights.emplace_back(item, enabled, separator);
        };
    }
    void TearDown() override
    {
        menu.Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int32_t Add(const std::string& caption, int32_t parent = 0, const std::string& key = "",
                bool enabled = true, bool checked = false)
    {
        return menu.AddItem(caption, "", 0, parent, -1, checked, enabled, key);
    }
    PopupWindow* Top() { return menu.OpenPopups().empty() ? nullptr : menu.OpenPopups().back(); }
    void Open(int x = 100, int y = 100)
    {
        ASSERT_TRUE(menu.PopUp(x, y, 0, true));
        ASSERT_NE(Top(), nullptr);
    }
    void Key(int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(Top(), &press);
    }
    // Lets the queued Click through.
    void Settle() { QCoreApplication::processEvents(); }
};

TEST_F(PopupMenuTest, ItemsAreNumberedInOrderAndFoundByKey)
{
    const int32_t a = Add("&Alpha", 0, "a");
    const int32_t sub = Add("Sub", 0, "sub");
    const int32_t b = Add("Beta", sub, "b");
    const int32_t c = Add("Gamma", b, "c");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(sub, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(menu.ItemCount(), 4);
    EXPECT_EQ(menu.ItemParent(a), menu.ItemParent(sub));
    EXPECT_EQ(menu.ItemParent(b), sub);
    EXPECT_EQ(menu.ItemIndex("c"), 4);
    EXPECT_EQ(menu.ItemIndex("C"), 0) << "keys compare exactly";
    EXPECT_EQ(menu.ItemKey(3), "b");
}

TEST_F(PopupMenuTest, ClearSubItemsRemovesTheWholeBranchAndClosesTheGaps)
{
    Add("Head", 0, "head");
    Add("Child", 1, "child");
    Add("Grandchild", 2, "grandchild");
    Add("After", 0, "after");
    EXPECT_TRUE(menu.ClearSubItems("head"));
    EXPECT_EQ(menu.ItemCount(), 2);
    EXPECT_EQ(menu.ItemIndex("head"), 1);
    EXPECT_EQ(menu.ItemIndex("after"), 2);
    EXPECT_EQ(menu.ItemIndex("grandchild"), 0);
    EXPECT_EQ(Add("New", 1, "new"), 3);
    EXPECT_EQ(menu.ItemParent(3), 1);
    EXPECT_FALSE(menu.ClearSubItems("nothing has this key"));
}

TEST_F(PopupMenuTest, UnknownItemNumbersFail)
{
    Add("One", 0, "one");
    for (int32_t bad : {0, 2, -1}) {
        EXPECT_ANY_THROW(menu.ItemKey(bad)) << bad;
        EXPECT_ANY_THROW(menu.SetItemEnabled(bad, false)) << bad;
        EXPECT_ANY_THROW(menu.AddItem("x", "", 0, bad == 0 ? 5 : bad, -1, false, true, "")) << bad;
    }
}

TEST_F(PopupMenuTest, ColumnMarkersStartNewColumnsOfEqualWidth)
{
    const int32_t sub = Add("Sub");
    for (int n = 1; n <= 20; ++n)
        Add(std::string(n == 11 ? "|" : "") + "Entry " + std::to_string(n) + (n == 3 ? " with a long caption" : ""), sub,
            std::to_string(n));
    const MenuLayout layout = LayoutMenu(menu, sub, QApplication::style(), MenuFont());
    ASSERT_EQ(layout.rows.size(), 20u);
    ASSERT_EQ(layout.columnLeft.size(), 2u);
    const QRect first = layout.rows[0].rect;
    for (size_t i = 0; i < 20; ++i) {
        const auto& row = layout.rows[i];
        EXPECT_EQ(row.column, i < 10 ? 0 : 1) << i;
        EXPECT_EQ(row.text.startsWith('|'), false) << "the marker is not shown";
        if (i % 10 == 0)
            EXPECT_EQ(row.rect.top(), first.top()) << "each column starts at the top";
        else
            EXPECT_EQ(row.rect.top(), layout.rows[i - 1].rect.bottom() + 1) << "rows touch";
        EXPECT_EQ(row.rect.width(), layout.rows[i < 10 ? 0 : 10].rect.width()) << i;
    }
    EXPECT_GT(layout.rows[10].rect.left(), layout.rows[2].rect.right())
        << "the second column lies right of the widest item of the first";
    EXPECT_GT(layout.rows[0].rect.width(), layout.rows[10].rect.width());
    // The first item of a menu never opens a new column.
    const int32_t other = Add("Other");
    Add("|First", other);
    EXPECT_EQ(LayoutMenu(menu, other, QApplication::style(), MenuFont()).columnLeft.size(), 1u);
}

TEST_F(PopupMenuTest, SectionTitlesAndSeparatorsAreReportedButNeverChosen)
{
    Add("-Section", 0, "");
    const int32_t plain = Add("-", 0, "");
    const int32_t item = Add("&Item", 0, "item");
    const MenuLayout layout = LayoutMenu(menu, 0, QApplication::style(), MenuFont());
    EXPECT_TRUE(layout.rows[0].separator);
    EXPECT_EQ(layout.rows[0].text, "Section");
    EXPECT_GT(layout.rows[0].rect.height(), layout.rows[1].rect.height()) << "a title has room for its text";

    Open();
    PopupWindow* popup = Top();
    const QRect sep = popup->ItemRect(plain);
    QTest::mouseMove(popup, sep.center());
    QTest::mouseClick(popup, Qt::LeftButton, {}, sep.center());
    Settle();
    EXPECT_TRUE(events.clicks.empty());
    ASSERT_FALSE(events.highlights.empty());
    EXPECT_EQ(events.highlights.back(), std::make_tuple(plain, true, true));
    Key(Qt::Key_Down);
    EXPECT_EQ(popup->SelectedItem(), item) << "the keyboard skips separators";
}

TEST_F(PopupMenuTest, DisabledItemsCannotBeChosen)
{
    const int32_t off = Add("&Off", 0, "off", false);
    const int32_t on = Add("O&n", 0, "on");
    Open();
    PopupWindow* popup = Top();
    const QPoint at = popup->ItemRect(off).center();
    QTest::mouseMove(popup, at);
    QTest::mouseClick(popup, Qt::LeftButton, {}, at);
    Key(Qt::Key_O, "o"); // its access letter
    Settle();
    EXPECT_TRUE(events.clicks.empty());
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(events.highlights.front(), std::make_tuple(off, false, false));
    Key(Qt::Key_Down);
    EXPECT_EQ(popup->SelectedItem(), on);
    Key(Qt::Key_Up);
    EXPECT_EQ(popup->SelectedItem(), on) << "the only choosable item stays selected";

    // Enabled while open (the engine changed state): it can be chosen at once.
    menu.SetItemEnabled(off, true);
    QTest::mouseMove(popup, at + QPoint(0, 1));
    QTest::mouseClick(popup, Qt::LeftButton, {}, at);
    Settle();
    EXPECT_EQ(events.clicks, std::vector<int32_t>{off});
}

TEST_F(PopupMenuTest, ClickingAnItemClosesTheMenuAndReportsIt)
{
    Add("One", 0, "1");
    const int32_t two = Add("Two", 0, "2");
    Open();
    PopupWindow* popup = Top();
    const QPoint at = popup->ItemRect(two).center();
    QTest::mouseMove(popup, at);
    QTest::mouseClick(popup, Qt::LeftButton, {}, at);
    EXPECT_FALSE(menu.IsOpen());
    Settle();
    EXPECT_EQ(events.clicks, std::vector<int32_t>{two});
}

TEST_F(PopupMenuTest, KeyboardWalksSubmenusAndChooses)
{
    Add("&First", 0, "first");
    const int32_t sub = Add("&Sub", 0, "sub");
    const int32_t inner1 = Add("Inner &one", sub, "i1");
    const int32_t inner2 = Add("Inner &two", sub, "i2");
    Add("E&xit", 0, "exit");
    Open();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Top()->SelectedItem(), sub);
    Key(Qt::Key_Right);
    ASSERT_EQ(menu.OpenPopups().size(), 2u);
    EXPECT_EQ(Top()->ParentItem(), sub);
    EXPECT_EQ(Top()->SelectedItem(), inner1);
    Key(Qt::Key_Left);
    EXPECT_EQ(menu.OpenPopups().size(), 1u);
    Key(Qt::Key_Return);
    ASSERT_EQ(menu.OpenPopups().size(), 2u) << "Enter on a submenu opens it";
    Key(Qt::Key_Escape);
    EXPECT_EQ(menu.OpenPopups().size(), 1u) << "Escape closes one level";
    Key(Qt::Key_S, "s");
    ASSERT_EQ(menu.OpenPopups().size(), 2u) << "an access letter opens its submenu";
    Key(Qt::Key_T, "t");
    EXPECT_FALSE(menu.IsOpen());
    Settle();
    EXPECT_EQ(events.clicks, std::vector<int32_t>{inner2});

    Open();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(menu.IsOpen());
    Settle();
    EXPECT_EQ(events.clicks.size(), 1u);
}

TEST_F(PopupMenuTest, ArrowKeysMoveAcrossColumns)
{
    for (int n = 1; n <= 4; ++n)
        Add(std::string(n == 3 ? "|" : "") + "Item " + std::to_string(n), 0, std::to_string(n));
    Open();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Top()->SelectedItem(), 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(Top()->SelectedItem(), 4) << "the item beside it in the next column";
    Key(Qt::Key_Left);
    EXPECT_EQ(Top()->SelectedItem(), 2);
}

TEST_F(PopupMenuTest, MouseOverAParentLevelReachesItsWindow)
{
    const int32_t subA = Add("A", 0, "a");
    Add("A1", subA, "a1");
    const int32_t subB = Add("B", 0, "b");
    const int32_t b1 = Add("B1", subB, "b1");
    Open();
    PopupWindow* top = Top();
    QTest::mouseClick(top, Qt::LeftButton, {}, top->ItemRect(subA).center());
    ASSERT_EQ(menu.OpenPopups().size(), 2u);
    PopupWindow* child = Top();
    // The child holds the grab: a move over B arrives at the child and must reach the parent.
    const QPoint overB = child->mapFromGlobal(top->mapToGlobal(top->ItemRect(subB).center()));
    QMouseEvent move(QEvent::MouseMove, overB, child->mapToGlobal(overB), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(child, &move);
    EXPECT_EQ(top->SelectedItem(), subB);
    QTRY_VERIFY(menu.OpenPopups().size() == 2 && menu.OpenPopups().back()->ParentItem() == subB);
    // A press outside every level closes the menu.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(-500, -500), top->mapToGlobal(QPoint(-500, -500)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Top(), &press);
    EXPECT_FALSE(menu.IsOpen());
    Settle();
    EXPECT_TRUE(events.clicks.empty());
    (void)b1;
}

TEST_F(PopupMenuTest, OwnerDrawingGetsTheRowAndMeasuringWidensTheColumn)
{
    const int32_t wide = Add("Wide", 0, "wide");
    Add("-", 0, "");
    const int32_t sub = Add("Sub", 0, "sub");
    const int32_t inner = Add("Inner", sub, "inner");
    for (int32_t n : {wide, 2, sub})
        menu.SetItemOwnerDraw(n, true);
    const MenuLayout before = LayoutMenu(menu, 0, QApplication::style(), MenuFont());

    menu.MeasureItem = [&](int32_t item, int32_t& width, int32_t&) {
        if (item == wide)
            width += 61;
    };
    std::vector<int32_t> drawn;
    menu.DrawItem = [&](QPainter* painter, int32_t item, int32_t& left, int32_t& top, int32_t&,
                        int32_t& bottom, bool, bool, bool, bool& doDefault) {
        drawn.push_back(item);
        painter->fillRect(QRect(left, top, 30, bottom - top), QColor(0, 102, 153));
        left += 31;
        doDefault = true;
    };
    const MenuLayout after = LayoutMenu(menu, 0, QApplication::style(), MenuFont());
    for (size_t i = 0; i < after.rows.size(); ++i)
        EXPECT_EQ(after.rows[i].rect.width(), before.rows[i].rect.width() + 61) << i;
    EXPECT_EQ(menu.ItemHeight(wide), after.rows[0].rect.height());

    Open();
    PopupWindow* top = Top();
    const QImage image = top->grab().toImage();
    const int x = top->ItemRect(wide).left() + 15;
    for (int y = top->ItemRect(wide).top(); y <= top->ItemRect(sub).bottom(); ++y)
        EXPECT_EQ(image.pixelColor(x, y), QColor(0, 102, 153)) << "the strip runs unbroken at y " << y;
    EXPECT_EQ(drawn.size(), 3u);

    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    ASSERT_EQ(Top()->ParentItem(), sub);
    const QImage subImage = Top()->grab().toImage();
    EXPECT_NE(subImage.pixelColor(Top()->ItemRect(inner).left() + 15, Top()->ItemRect(inner).center().y()),
              QColor(0, 102, 153));
    for (int32_t n : drawn)
        EXPECT_NE(n, inner) << "items without owner drawing are not handed out";
}

TEST_F(PopupMenuTest, DeferredSubmenusAreMadeWhenTheyFirstOpen)
{
    const int32_t group = Add("Group", 0, "");
    menu.SetItemDeferred(group, true);
    int opened = 0;
    menu.SubmenuOpening = [&](int32_t item) {
        ++opened;
        EXPECT_EQ(item, group);
        Add("Made late", item, "late");
    };
    EXPECT_TRUE(LayoutMenu(menu, 0, QApplication::style(), MenuFont()).rows[0].submenu);
    Open();
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    ASSERT_EQ(menu.OpenPopups().size(), 2u);
    EXPECT_EQ(Top()->SelectedItem(), menu.ItemIndex("late"));
    Key(Qt::Key_Left);
    Key(Qt::Key_Right);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(menu.ItemCount(), 2);
}

TEST_F(PopupMenuTest, StaysOnScreenNearTheEdges)
{
    for (int n = 0; n < 8; ++n)
        Add("A fairly long caption " + std::to_string(n), 0, std::to_string(n));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corners[] = {screen.topLeft(), screen.bottomRight(), QPoint(screen.right(), screen.top()),
                              QPoint(screen.left(), screen.bottom())};
    for (const QPoint& corner : corners) {
        Open(corner.x(), corner.y());
        EXPECT_TRUE(screen.contains(Top()->geometry())) << corner.x() << "," << corner.y() << " " << Top()->geometry().x() << "," << Top()->geometry().y() << " " << Top()->width() << "x" << Top()->height();
    }
}

TEST_F(PopupMenuTest, TallMenusScrollInsteadOfLeavingTheScreen)
{
    const int32_t sub = Add("Many", 0, "many");
    for (int n = 1; n <= 500; ++n)
        Add("Group " + std::to_string(n), sub, std::to_string(n));
    Open();
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    PopupWindow* popup = Top();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(popup->Scrollable());
    EXPECT_TRUE(screen.contains(popup->geometry()));
    Key(Qt::Key_Up); // wraps to the last item, which must come into view
    EXPECT_EQ(popup->SelectedItem(), menu.ItemIndex("500"));
    EXPECT_TRUE(popup->rect().contains(popup->ItemRect(popup->SelectedItem())));
}

} // namespace
