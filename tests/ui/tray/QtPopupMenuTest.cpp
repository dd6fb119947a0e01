// The popup menu component: its items, its windows' layout, and mouse and keyboard use.
#include "tray/QtPopupMenu.h"
#include "tray/ImageList.h"
#include "tray/PopupWindow.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Everything the menu reports through its callbacks, in order: chosen item numbers, and for each
// highlight the item with its enabled and separator flags.
struct Events {
    std::vector<int32_t> clicks;
    std::vector<std::tuple<int32_t, bool, bool>> highlights;
};

class PopupMenuTest : public testing::Test
{
  protected:
    // A fresh menu for each test. Items are numbered from 1 in the order they are added, and a
    // parent of 0 means the top level.
    QtPopupMenu menu;
    Events events;

    void SetUp() override
    {
        menu.click = [this](int32_t item) { events.clicks.push_back(item); };
        menu.itemHighlight = [this](int32_t item, bool enabled, bool separator) {
            events.highlights.emplace_back(item, enabled, separator);
        };
    }
    // The DeferredDelete events are delivered at once, so any window scheduled with deleteLater is
    // freed here. Otherwise it could still sit among the top-level widgets that later tests
    // search.
    void TearDown() override
    {
        menu.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Adds an item with no image. A leading '-', '|' or '&' in the caption carries meaning, as the
    // tests below show.
    int32_t add(const std::string& caption, int32_t parent = 0, const std::string& key = "",
                bool enabled = true, bool checked = false)
    {
        return menu.addItem(caption, parent, MenuImage::None, checked, enabled, key);
    }
    PopupWindow* topPopup()
    {
        // The newest open level is last in openPopups.
        return menu.openPopups().empty() ? nullptr : menu.openPopups().back();
    }
    void open(int x = 100, int y = 100)
    {
        ASSERT_TRUE(menu.popUp(x, y));
        ASSERT_NE(topPopup(), nullptr);
    }
    void key(int key, const QString& text = QString())
    {
        // Sent straight to the newest level rather than through focus, so the test does not depend
        // on the window manager handing over the keyboard.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(topPopup(), &press);
    }
    // Delivers the Click that choosing queues, and whatever else is queued before it: all of
    // it is posted already, so nothing needs waiting for.
    void deliverQueued() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
};

TEST_F(PopupMenuTest, ItemsAreNumberedInOrderAndFoundByKey)
{
    const int32_t a = add("&Alpha", 0, "a");
    const int32_t sub = add("Sub", 0, "sub");
    const int32_t b = add("Beta", sub, "b");
    const int32_t c = add("Gamma", b, "c");
    // Numbers follow the order of adding whatever the parent, so Beta under Sub is 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(sub, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(menu.itemCount(), 4);
    EXPECT_EQ(menu.itemParent(a), menu.itemParent(sub));
    EXPECT_EQ(menu.itemParent(b), sub);
    EXPECT_EQ(menu.itemIndex("c"), 4);
    // Lookup by key is case-sensitive and gives 0 for no match.
    EXPECT_EQ(menu.itemIndex("C"), 0) << "keys compare exactly";
    EXPECT_EQ(menu.itemKey(3), "b");
}

TEST_F(PopupMenuTest, ClearSubItemsRemovesTheWholeBranchAndClosesTheGaps)
{
    add("Head", 0, "head");
    add("Child", 1, "child");
    add("Grandchild", 2, "grandchild");
    add("After", 0, "after");
    // Head is 1, Child 2 under it, Grandchild 3 under Child, and After 4. Clearing Head's branch
    // removes 2 and 3 and renumbers After to 2, so the next item added gets 3.
    EXPECT_TRUE(menu.clearSubItems("head"));
    EXPECT_EQ(menu.itemCount(), 2);
    EXPECT_EQ(menu.itemIndex("head"), 1);
    EXPECT_EQ(menu.itemIndex("after"), 2);
    EXPECT_EQ(menu.itemIndex("grandchild"), 0);
    EXPECT_EQ(add("New", 1, "new"), 3);
    EXPECT_EQ(menu.itemParent(3), 1);
    // A key no item has gives false, not an exception.
    EXPECT_FALSE(menu.clearSubItems("nothing has this key"));
}

TEST_F(PopupMenuTest, UnknownItemNumbersFail)
{
    add("One", 0, "one");
    // 0 and -1 are never item numbers, and 2 is past the only item. As a parent, 0 means the top
    // level and is allowed, so 5 stands in as an unknown parent.
    for (int32_t bad : {0, 2, -1}) {
        EXPECT_ANY_THROW(menu.itemKey(bad)) << bad;
        EXPECT_ANY_THROW(menu.setItemEnabled(bad, false)) << bad;
        EXPECT_ANY_THROW(menu.addItem("x", bad == 0 ? 5 : bad, MenuImage::None, false, true, ""))
            << bad;
    }
}

TEST_F(PopupMenuTest, ColumnMarkersStartNewColumnsOfEqualWidth)
{
    // Entry 11 carries the '|' marker, so entries 1 to 10 fill the first column and 11 to 20 the
    // second. Entry 3's long caption sets the first column's width.
    const int32_t sub = add("Sub");
    for (int n = 1; n <= 20; ++n)
        add(std::string(n == 11 ? "|" : "") + "Entry " + std::to_string(n) +
                (n == 3 ? " with a long caption" : ""),
            sub, std::to_string(n));
    // Measures the parent's children with the application style and the menu font, with no window
    // shown.
    const PopupLayout layout = layOutPopup(menu, sub, QApplication::style(), menuFont());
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
        // All rows in a column share its width, which is why every row of the first column is
        // wider than the second column's rows.
        EXPECT_EQ(row.rect.width(), layout.rows[i < 10 ? 0 : 10].rect.width()) << i;
    }
    EXPECT_GT(layout.rows[10].rect.left(), layout.rows[2].rect.right())
        << "the second column lies right of the widest item of the first";
    EXPECT_GT(layout.rows[0].rect.width(), layout.rows[10].rect.width());
    // The first item of a menu never opens a new column.
    const int32_t other = add("Other");
    add("|First", other);
    EXPECT_EQ(layOutPopup(menu, other, QApplication::style(), menuFont()).columnLeft.size(), 1u);
}

TEST_F(PopupMenuTest, SectionTitlesAndSeparatorsAreReportedButNeverChosen)
{
    // A caption starting with '-' is a separator; with text after the dash, it becomes a section
    // title shown without the dash.
    add("-Section", 0, "");
    const int32_t plain = add("-", 0, "");
    const int32_t item = add("&Item", 0, "item");
    const PopupLayout layout = layOutPopup(menu, 0, QApplication::style(), menuFont());
    EXPECT_TRUE(layout.rows[0].separator);
    EXPECT_EQ(layout.rows[0].text, "Section");
    EXPECT_GT(layout.rows[0].rect.height(), layout.rows[1].rect.height())
        << "a title has room for its text";

    open();
    PopupWindow* popup = topPopup();
    // A plain separator is still reported on hover, with enabled and separator both true, but a
    // click on it chooses nothing.
    const QRect sep = popup->itemRect(plain);
    QTest::mouseMove(popup, sep.center());
    QTest::mouseClick(popup, Qt::LeftButton, {}, sep.center());
    deliverQueued();
    EXPECT_TRUE(events.clicks.empty());
    ASSERT_FALSE(events.highlights.empty());
    EXPECT_EQ(events.highlights.back(), std::make_tuple(plain, true, true));
    // From the separator, Down lands on Item, the next row that can be chosen.
    key(Qt::Key_Down);
    EXPECT_EQ(popup->selectedItem(), item) << "the keyboard skips separators";
}

// The dark pixels of a row: its text, without the light rule a title carries.
int inkOf(const QImage& image, const QRect& row)
{
    // Counts pixels with a gray level under 100 of 255, both row edges included, as QRect's right
    // and bottom are inclusive.
    int ink = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++ink;
    return ink;
}

TEST_F(PopupMenuTest, SectionTitlesStandOutFromItemsOfTheSameText)
{
    const int32_t title = add("-Playback Controls", 0, "");
    const int32_t item = add("Playback Controls", 0, "item");
    open();
    PopupWindow* popup = topPopup();
    // The popup is rendered through grab, so the counts come from Qt's own painting.
    const QImage image = popup->grab().toImage();
    const int titleInk = inkOf(image, popup->itemRect(title));
    const int itemInk = inkOf(image, popup->itemRect(item));
    // An item with no ink would let any title pass the ratio check that follows. That check,
    // titleInk × 10 > itemInk × 11, asks for at least ten per cent more ink.
    EXPECT_GT(itemInk, 0);
    // Drawn as the heading of a section, in bold: the same text takes clearly more ink.
    EXPECT_GT(titleInk * 10, itemInk * 11) << titleInk << " " << itemInk;
    // And pointing at it selects nothing, as over any separator.
    QTest::mouseMove(popup, popup->itemRect(title).center());
    EXPECT_EQ(popup->selectedItem(), 0);
}

TEST_F(PopupMenuTest, PlainLeadingMarkersShowNoAccessLetter)
{
    // A "&" before a leading "-" or "|" only keeps the character plain (file names).
    const int32_t dash = add("&-intro.mp3", 0, "1");
    // '&|' keeps a leading pipe as text. '|&-' starts a new column and then keeps the dash as
    // text, so the two prefixes apply in that order.
    const int32_t pipe = add("&|pipe.mp3", 0, "2");
    const int32_t column = add("|&-second column.mp3", 0, "3");
    const PopupLayout layout = layOutPopup(menu, 0, QApplication::style(), menuFont());
    ASSERT_EQ(layout.rows.size(), 3u);
    const struct {
        int32_t item;
        const char* text;
        int column;
    } cases[] = {
        {dash, "-intro.mp3", 0}, {pipe, "|pipe.mp3", 0}, {column, "-second column.mp3", 1}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(layout.rows[i].item, cases[i].item);
        EXPECT_FALSE(layout.rows[i].separator);
        EXPECT_EQ(layout.rows[i].text, QString::fromLatin1(cases[i].text))
            << "the style gets no access marker to underline";
        // No access letter: the '&' only kept the next character plain.
        EXPECT_EQ(layout.rows[i].accessKey, 0);
        EXPECT_EQ(layout.rows[i].column, cases[i].column);
    }
    open();
    // Pressing '-' would choose the first item if the kept dash counted as its access letter.
    key(Qt::Key_Minus, "-");
    deliverQueued();
    EXPECT_TRUE(events.clicks.empty()) << "no access letter to choose it by";
}

TEST_F(PopupMenuTest, DisabledItemsCannotBeChosen)
{
    // Off's access letter is 'o'. Pressing it while Off is disabled must choose nothing, and On's
    // letter is 'n', so On is not chosen either.
    const int32_t off = add("&Off", 0, "off", false);
    const int32_t on = add("O&n", 0, "on");
    open();
    PopupWindow* popup = topPopup();
    const QPoint at = popup->itemRect(off).center();
    QTest::mouseMove(popup, at);
    QTest::mouseClick(popup, Qt::LeftButton, {}, at);
    key(Qt::Key_O, "o"); // its access letter
    deliverQueued();
    EXPECT_TRUE(events.clicks.empty());
    EXPECT_TRUE(menu.isOpen());
    // Pointing at the disabled item still reports it, with enabled false.
    EXPECT_EQ(events.highlights.front(), std::make_tuple(off, false, false));
    key(Qt::Key_Down);
    EXPECT_EQ(popup->selectedItem(), on);
    // With Off disabled, On is the only row Up can reach.
    key(Qt::Key_Up);
    EXPECT_EQ(popup->selectedItem(), on) << "the only choosable item stays selected";

    // Enabled while open (the engine changed state): it can be chosen at once.
    menu.setItemEnabled(off, true);
    QTest::mouseMove(popup, at + QPoint(0, 1));
    QTest::mouseClick(popup, Qt::LeftButton, {}, at);
    deliverQueued();
    EXPECT_EQ(events.clicks, std::vector<int32_t>{off});
}

TEST_F(PopupMenuTest, ClickingAnItemClosesTheMenuAndReportsIt)
{
    add("One", 0, "1");
    const int32_t two = add("Two", 0, "2");
    open();
    PopupWindow* popup = topPopup();
    const QPoint at = popup->itemRect(two).center();
    QTest::mouseMove(popup, at);
    QTest::mouseClick(popup, Qt::LeftButton, {}, at);
    // The click closes the menu at once, but the chosen item is reported only when the queued call
    // is delivered.
    EXPECT_FALSE(menu.isOpen());
    deliverQueued();
    EXPECT_EQ(events.clicks, std::vector<int32_t>{two});
}

TEST_F(PopupMenuTest, OnAWaylandSessionAClickOutsideLandsOnACatcherAndEscapeReachesTheNewestLevel)
{
    // Under XWayland no click on a Wayland window reaches an X11 window, and the menu's levels
    // are plain windows whose top level holds the keyboard.
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    // The guard unsets the variable however the test ends, so later tests see no Wayland session.
    const auto restore = qScopeGuard([] { qunsetenv("WAYLAND_DISPLAY"); });
    const int32_t head = add("Head");
    add("Inner", head);
    add("Other");
    open();
    PopupWindow* top = topPopup();
    EXPECT_FALSE(top->windowFlags().testFlag(Qt::Popup));
    // Catchers are visible top-level widgets that are not menu levels and cover exactly the
    // primary screen's geometry.
    const auto catchers = [] {
        std::vector<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !dynamic_cast<PopupWindow*>(w) &&
                w->geometry() == QGuiApplication::primaryScreen()->geometry())
                shown.push_back(w);
        return shown;
    };
    ASSERT_EQ(catchers().size(), 1u) << "a clear window over the whole screen";

    // Escape from the top level's keyboard closes the submenu first, then the menu.
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    ASSERT_EQ(menu.openPopups().size(), 2u);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the first level, not the newer submenu, since that window keeps the keyboard.
    QApplication::sendEvent(top, &escape);
    EXPECT_EQ(menu.openPopups().size(), 1u);
    QApplication::sendEvent(top, &escape);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_TRUE(catchers().empty());

    open();
    ASSERT_EQ(catchers().size(), 1u);
    // A click on the catcher far from the levels near 100,100 closes the menu and its catcher, and
    // chooses nothing.
    QTest::mouseClick(catchers().front(), Qt::LeftButton, {}, QPoint(5, 700));
    EXPECT_FALSE(menu.isOpen());
    EXPECT_TRUE(catchers().empty());
    deliverQueued();
    EXPECT_TRUE(events.clicks.empty());
}

TEST_F(PopupMenuTest, KeyboardWalksSubmenusAndChooses)
{
    add("&First", 0, "first");
    const int32_t sub = add("&Sub", 0, "sub");
    const int32_t inner1 = add("Inner &one", sub, "i1");
    const int32_t inner2 = add("Inner &two", sub, "i2");
    add("E&xit", 0, "exit");
    open();
    // Nothing is selected on opening, so two Downs reach the second item, Sub.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(topPopup()->selectedItem(), sub);
    key(Qt::Key_Right);
    ASSERT_EQ(menu.openPopups().size(), 2u);
    EXPECT_EQ(topPopup()->parentItem(), sub);
    // Opening a submenu from the keyboard selects its first item.
    EXPECT_EQ(topPopup()->selectedItem(), inner1);
    key(Qt::Key_Left);
    EXPECT_EQ(menu.openPopups().size(), 1u);
    key(Qt::Key_Return);
    ASSERT_EQ(menu.openPopups().size(), 2u) << "Enter on a submenu opens it";
    key(Qt::Key_Escape);
    EXPECT_EQ(menu.openPopups().size(), 1u) << "Escape closes one level";
    // The lower-case key text picks "&Sub"; then 't' in the submenu picks "Inner &two", closing
    // every level.
    key(Qt::Key_S, "s");
    ASSERT_EQ(menu.openPopups().size(), 2u) << "an access letter opens its submenu";
    key(Qt::Key_T, "t");
    EXPECT_FALSE(menu.isOpen());
    deliverQueued();
    EXPECT_EQ(events.clicks, std::vector<int32_t>{inner2});

    open();
    key(Qt::Key_Escape);
    EXPECT_FALSE(menu.isOpen());
    deliverQueued();
    // Escape at the top level closes the menu with no report, so only the earlier choice is
    // recorded.
    EXPECT_EQ(events.clicks.size(), 1u);
}

TEST_F(PopupMenuTest, ArrowKeysMoveAcrossColumns)
{
    // Item 3 opens a second column: items 1 and 2 on the left, 3 and 4 on the right.
    for (int n = 1; n <= 4; ++n)
        add(std::string(n == 3 ? "|" : "") + "Item " + std::to_string(n), 0, std::to_string(n));
    open();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(topPopup()->selectedItem(), 2);
    // Right moves from the second row of the first column to the second row of the next.
    key(Qt::Key_Right);
    EXPECT_EQ(topPopup()->selectedItem(), 4) << "the item beside it in the next column";
    key(Qt::Key_Left);
    EXPECT_EQ(topPopup()->selectedItem(), 2);
}

TEST_F(PopupMenuTest, MouseOverAParentLevelReachesItsWindow)
{
    const int32_t subA = add("A", 0, "a");
    add("A1", subA, "a1");
    const int32_t subB = add("B", 0, "b");
    const int32_t b1 = add("B1", subB, "b1");
    open();
    PopupWindow* top = topPopup();
    // Clicking a submenu's item opens its level.
    QTest::mouseClick(top, Qt::LeftButton, {}, top->itemRect(subA).center());
    ASSERT_EQ(menu.openPopups().size(), 2u);
    PopupWindow* child = topPopup();
    // The child holds the grab: a move over B arrives at the child and must reach the parent.
    const QPoint overB = child->mapFromGlobal(top->mapToGlobal(top->itemRect(subB).center()));
    QMouseEvent move(QEvent::MouseMove, overB, child->mapToGlobal(overB), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(child, &move);
    EXPECT_EQ(top->selectedItem(), subB);
    // The switch to B's submenu need not happen during the move, so the check waits for it to
    // happen.
    QTRY_VERIFY(menu.openPopups().size() == 2 && menu.openPopups().back()->parentItem() == subB);
    // A press outside every level closes the menu.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(-500, -500),
                      top->mapToGlobal(QPoint(-500, -500)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A press far outside every level, sent to the newest level, which holds the grab.
    QApplication::sendEvent(topPopup(), &press);
    EXPECT_FALSE(menu.isOpen());
    deliverQueued();
    EXPECT_TRUE(events.clicks.empty());
    (void)b1;
}

TEST_F(PopupMenuTest, PointingBackAtASubmenusItemReportsItAgain)
{
    const int32_t group = add("Group", 0, "");
    const int32_t inner = add("Inner", group, "inner");
    add("Other", 0, "other");
    open();
    PopupWindow* top = topPopup();
    QTest::mouseClick(top, Qt::LeftButton, {}, top->itemRect(group).center());
    ASSERT_EQ(menu.openPopups().size(), 2u);
    PopupWindow* child = topPopup();
    // The child holds the grab: every move arrives there.
    auto moveTo = [&](PopupWindow* over, const QPoint& at) {
        const QPoint global = over->mapToGlobal(at);
        const QPoint local = child->mapFromGlobal(global);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(child, &move);
    };
    // Pointing back at Group, which opened this submenu, must report Group again after Inner was
    // reported.
    moveTo(child, child->itemRect(inner).center());
    ASSERT_EQ(std::get<0>(events.highlights.back()), inner);
    moveTo(top, top->itemRect(group).center());
    EXPECT_EQ(std::get<0>(events.highlights.back()), group) << "back on the group";
    EXPECT_EQ(menu.openPopups().size(), 2u) << "its submenu stays open";
    moveTo(top, top->itemRect(group).center() + QPoint(1, 0));
    EXPECT_EQ(std::get<0>(events.highlights.back()), group);

    // The keyboard: Left leaves the submenu for the item that opened it, Escape too.
    menu.close();
    open();
    key(Qt::Key_Down);
    ASSERT_EQ(topPopup()->selectedItem(), group);
    // Left and Escape each close the submenu and must report the item that opened it as
    // highlighted again.
    for (int leave : {Qt::Key_Left, Qt::Key_Escape}) {
        key(Qt::Key_Right);
        ASSERT_EQ(menu.openPopups().size(), 2u);
        ASSERT_EQ(std::get<0>(events.highlights.back()), inner);
        key(leave);
        ASSERT_EQ(menu.openPopups().size(), 1u);
        EXPECT_EQ(std::get<0>(events.highlights.back()), group) << leave;
    }
}

TEST_F(PopupMenuTest, SubmenusOpenRightUnlessThereIsNoRoomThenKeepToTheLeft)
{
    // Three levels that fit beside each other on the screen, opened from the keyboard.
    const int32_t first = add("First", 0, "a");
    const int32_t second = add("Second", first, "b");
    add("Third", second, "c");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int width = layOutPopup(menu, 0, QApplication::style(), menuFont()).size.width();
    // Four widths must fit, so three levels can sit side by side from any starting point.
    ASSERT_LT(4 * width, screen.width());
    // "With room for one level" opens 1.5 widths left of the right edge. The first level fits
    // there, but the second would cross the edge and opens left; the third keeps to the left as
    // well.
    const struct {
        const char* where;
        int x;
        bool left1, left2; // the side the second and third levels open to
    } cases[] = {
        {"at the left edge", screen.left(), false, false},
        {"at the right edge", screen.right(), true, true},
        // The second level has no room on the right; the third would fit there, over the
        // first, but keeps to the left.
        {"with room for one level", screen.right() - 2 * width + width / 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        open(c.x, screen.top() + 10);
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        const auto levels = menu.openPopups();
        ASSERT_EQ(levels.size(), 3u);
        const bool toLeft[] = {c.left1, c.left2};
        for (size_t i = 1; i < 3; ++i) {
            const QRect parent = levels[i - 1]->geometry();
            const QRect level = levels[i]->geometry();
            // Each level must lie wholly inside the available geometry. Its side is judged by its
            // centre against the parent's edges.
            EXPECT_TRUE(screen.contains(level)) << i;
            if (toLeft[i - 1])
                EXPECT_LT(level.center().x(), parent.left()) << "level " << i + 1 << " left";
            else
                EXPECT_GT(level.center().x(), parent.right()) << "level " << i + 1 << " right";
        }
        menu.close();
    }
}

TEST_F(PopupMenuTest, OwnerDrawingGetsTheRowAndMeasuringWidensTheColumn)
{
    const int32_t wide = add("Wide", 0, "wide");
    add("-", 0, "");
    const int32_t sub = add("Sub", 0, "sub");
    const int32_t inner = add("Inner", sub, "inner");
    // Item 2 is the separator, so owner drawing applies to a separator too; Inner stays with the
    // style.
    for (int32_t n : {wide, 2, sub})
        menu.setItemOwnerDraw(n, true);
    const PopupLayout before = layOutPopup(menu, 0, QApplication::style(), menuFont());

    // Adds 61 pixels to Wide's width. Since a column's rows share one width, every row of the top
    // level grows by 61.
    menu.measureItem = [&](int32_t item, MenuSize size) {
        if (item == wide)
            size.width += 61;
        return size;
    };
    std::vector<int32_t> drawn;
    // Paints a 30-pixel strip at the row's left edge and returns the row's remainder, from 31
    // pixels in.
    menu.drawItem = [&](QPainter& painter, const OwnerDrawnRow& row) {
        drawn.push_back(row.item);
        painter.fillRect(QRect(row.rect.x, row.rect.y, 30, row.rect.height), QColor(0, 102, 153));
        return std::optional<MenuRect>(
            {row.rect.x + 31, row.rect.y, row.rect.width - 31, row.rect.height});
    };
    const PopupLayout after = layOutPopup(menu, 0, QApplication::style(), menuFont());
    for (size_t i = 0; i < after.rows.size(); ++i)
        EXPECT_EQ(after.rows[i].rect.width(), before.rows[i].rect.width() + 61) << i;
    EXPECT_EQ(menu.itemHeight(wide), after.rows[0].rect.height());

    open();
    PopupWindow* top = topPopup();
    const QImage image = top->grab().toImage();
    // x is inside the strip. An unbroken strip from Wide through the separator to Sub shows that
    // the three owner-drawn rows touch.
    const int x = top->itemRect(wide).left() + 15;
    for (int y = top->itemRect(wide).top(); y <= top->itemRect(sub).bottom(); ++y)
        EXPECT_EQ(image.pixelColor(x, y), QColor(0, 102, 153))
            << "the strip runs unbroken at y " << y;
    // One call for each of the three owner-drawn rows.
    EXPECT_EQ(drawn.size(), 3u);

    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    ASSERT_EQ(topPopup()->parentItem(), sub);
    const QImage subImage = topPopup()->grab().toImage();
    // Inner is not owner-drawn, so its row shows no strip.
    EXPECT_NE(subImage.pixelColor(topPopup()->itemRect(inner).left() + 15,
                                  topPopup()->itemRect(inner).center().y()),
              QColor(0, 102, 153));
    for (int32_t n : drawn)
        EXPECT_NE(n, inner) << "items without owner drawing are not handed out";
}

TEST_F(PopupMenuTest, DeferredSubmenusAreMadeWhenTheyFirstOpen)
{
    const int32_t group = add("Group", 0, "");
    // A deferred item counts as a submenu before it has any children. submenuOpening adds them the
    // first time it opens.
    menu.setItemDeferred(group, true);
    int opened = 0;
    menu.submenuOpening = [&](int32_t item) {
        ++opened;
        EXPECT_EQ(item, group);
        add("Made late", item, "late");
    };
    EXPECT_TRUE(layOutPopup(menu, 0, QApplication::style(), menuFont()).rows[0].submenu);
    open();
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    ASSERT_EQ(menu.openPopups().size(), 2u);
    EXPECT_EQ(topPopup()->selectedItem(), menu.itemIndex("late"));
    key(Qt::Key_Left);
    // Reopening finds the items made the first time, so the callback is not called again and no
    // duplicate is added.
    key(Qt::Key_Right);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(menu.itemCount(), 2);
}

TEST_F(PopupMenuTest, StaysOnScreenNearTheEdges)
{
    // Eight long captions make the menu large enough to cross a screen edge from any corner unless
    // it is moved.
    for (int n = 0; n < 8; ++n)
        add("A fairly long caption " + std::to_string(n), 0, std::to_string(n));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corners[] = {screen.topLeft(), screen.bottomRight(),
                              QPoint(screen.right(), screen.top()),
                              QPoint(screen.left(), screen.bottom())};
    for (const QPoint& corner : corners) {
        // Opens at a corner of the available area; the level must be moved back inside it.
        open(corner.x(), corner.y());
        EXPECT_TRUE(screen.contains(topPopup()->geometry()))
            << corner.x() << "," << corner.y() << " " << topPopup()->geometry().x() << ","
            << topPopup()->geometry().y() << " " << topPopup()->width() << "x"
            << topPopup()->height();
    }
}

TEST_F(PopupMenuTest, TallMenusScrollInsteadOfLeavingTheScreen)
{
    const int32_t sub = add("Many", 0, "many");
    // 500 rows are far taller than any screen, so the level must scroll to stay on it.
    for (int n = 1; n <= 500; ++n)
        add("Group " + std::to_string(n), sub, std::to_string(n));
    open();
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    PopupWindow* popup = topPopup();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(popup->scrollable());
    EXPECT_TRUE(screen.contains(popup->geometry()));
    key(Qt::Key_Up); // wraps to the last item, which must come into view
    EXPECT_EQ(popup->selectedItem(), menu.itemIndex("500"));
    // The selected row must lie within the popup's own rectangle, that is, scrolled into view.
    EXPECT_TRUE(popup->rect().contains(popup->itemRect(popup->selectedItem())));
}

} // namespace
