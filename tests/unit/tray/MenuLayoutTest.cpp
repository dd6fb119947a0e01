// The popup menu's geometry: rows sharing a measurement, rows stacked in columns, and where a
// level opens on the screen.
#include "tray/MenuLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Declared at global scope beside the layout types so gtest can print MenuPoint and MenuRect
// values in failure messages.
void PrintTo(const MenuPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

void PrintTo(const MenuRect& r, std::ostream* out)
{
    *out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace
{

TEST(MenuLayoutTest, EachKindInEachColumnIsMeasuredOnceWithItsWidestText)
{
    // Each row gives, in order: whether it starts a column, a kind number, a text width, and
    // whether it is owner-drawn.
    const std::vector<MenuRowKind> rows = {
        {false, 0, 50, false}, // 0
        {false, 0, 80, false}, // 1: the widest plain row of column 0
        {false, 1, 2, false},  // 2: a separator, a kind of its own
        {false, 0, 80, false}, // 3: as wide as 1, which came first
        {false, 0, 99, true},  // 4: owner-drawn, measured alone and by nobody else
        {true, 0, 30, false},  // 5: a new column, measured apart from the first
        {false, 0, 40, false}, // 6
        {false, 8, 10, false}, // 7: with a picture
    };
    const MenuMeasurePlan plan = planMenuMeasuring(rows);
    EXPECT_EQ(plan.column, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1}));
    // sizeFrom holds the 0-based row whose measurement a row uses. Rows 0, 1 and 3 (widths 50, 80,
    // 80) share row 1, the first with the widest text. Rows 5 and 6 (30, 40) share row 6. Rows 2,
    // 4 and 7 measure themselves.
    EXPECT_EQ(plan.sizeFrom, (std::vector<std::size_t>{1, 1, 2, 1, 4, 6, 6, 7}));
}

TEST(MenuLayoutTest, ColumnBreaksCountFromTheSecondRow)
{
    const struct {
        std::vector<bool> breaks;
        std::vector<int> columns;
    } cases[] = {
        {{}, {}},
        {{true}, {0}},
        {{true, false, true}, {0, 0, 1}},
        {{false, true, true, false}, {0, 1, 2, 2}},
    };
    // A break on the first row is ignored: {false, true, true, false} gives columns 0, 1, 2, 2.
    for (const auto& c : cases) {
        std::vector<MenuRowKind> rows;
        for (bool b : c.breaks)
            rows.push_back({b, 0, 10, false});
        EXPECT_EQ(planMenuMeasuring(rows).column, c.columns) << c.breaks.size();
    }
}

TEST(MenuLayoutTest, RowsStackInColumnsAsWideAsTheirWidest)
{
    // Rows start at the frame plus a margin: x = 1 + 2, y = 1 + 3. An empty menu is twice that, 6
    // by 8.
    const MenuMargins margins{1, 2, 3}; // frame, horizontal, vertical: rows start at (3, 4)
    const struct {
        const char* name;
        std::vector<int> column;
        std::vector<MenuSize> sizes;
        std::vector<MenuRect> rows;
        std::vector<int> columnLeft;
        MenuSize size;
    } cases[] = {
        {"no rows", {}, {}, {}, {3}, {6, 8}},
        {"one column",
         {0, 0, 0},
         {{100, 20}, {60, 9}, {80, 22}},
         {{3, 4, 100, 20}, {3, 24, 100, 9}, {3, 33, 100, 22}},
         {3},
         {106, 59}},
        {"two columns, the first the taller",
         {0, 0, 1},
         {{100, 20}, {50, 20}, {70, 22}},
         {{3, 4, 100, 20}, {3, 24, 100, 20}, {103, 4, 70, 22}},
         {3, 103},
         {176, 48}},
        {"three columns, the last the tallest",
         {0, 1, 2, 2},
         {{40, 10}, {30, 10}, {20, 10}, {25, 30}},
         {{3, 4, 40, 10}, {43, 4, 30, 10}, {73, 4, 25, 10}, {73, 14, 25, 30}},
         {3, 43, 73},
         {101, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows take their column's widest width and keep their own height; the size adds both
        // margins to the summed widths and the tallest column. In the three-column case, 40 + 30 +
        // 25 + 6 = 101 wide and 10 + 30 + 8 = 48 high.
        const MenuLayout layout = layOutMenu(c.column, c.sizes, margins);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.columnLeft, c.columnLeft);
        EXPECT_EQ(layout.size, c.size);
    }
}

TEST(MenuLayoutTest, APoppedUpLevelTurnsAwayFromTheEdgesAndStaysOnTheScreen)
{
    const MenuRect screen{0, 0, 1280, 800};
    const struct {
        const char* name;
        MenuRect screen;
        MenuPoint at;
        MenuSize size;
        MenuPoint expected;
    } cases[] = {
        {"room everywhere", screen, {100, 100}, {200, 300}, {100, 100}},
        {"exactly fits", screen, {1080, 500}, {200, 300}, {1080, 500}},
        {"near the right edge", screen, {1200, 100}, {200, 300}, {1000, 100}},
        {"near the bottom edge", screen, {100, 700}, {200, 300}, {100, 400}},
        {"in the corner", screen, {1279, 799}, {200, 300}, {1079, 499}},
        {"left of an offset screen", {100, 50, 800, 600}, {50, 20}, {200, 300}, {100, 50}},
        {"taller than the screen", screen, {100, 100}, {200, 900}, {100, 0}},
        {"turned past the left edge", screen, {150, 100}, {1200, 300}, {0, 100}},
    };
    // A level that would pass the right or bottom edge opens to the left or upwards from the
    // point, then is clamped to the screen. For example 1200 + 200 > 1280 gives x 1000, while 150
    // - 1200 falls below 0 and clamps to 0.
    for (const auto& c : cases)
        EXPECT_EQ(placeMenu(c.at, c.size, c.screen), c.expected) << c.name;
}

TEST(MenuLayoutTest, ASubmenuOpensRightUnlessThereIsNoRoomAndKeepsToItsSide)
{
    const MenuRect screen{0, 0, 1280, 800};
    const MenuSize size{150, 200};
    const struct {
        const char* name;
        SubmenuAnchor anchor;
        MenuPoint at;
        bool toLeft;
    } cases[] = {
        {"right of the row", {{100, 300, 180, 22}, 97, false, 0, 4}, {280, 296}, false},
        {"overlapping its level", {{100, 300, 180, 22}, 97, false, 3, 4}, {277, 296}, false},
        {"a gap is not kept", {{100, 300, 180, 22}, 97, false, -2, 4}, {280, 296}, false},
        {"no room on the right", {{1100, 300, 180, 22}, 1097, false, 0, 4}, {947, 296}, true},
        {"its level opened left", {{500, 300, 180, 22}, 497, true, 0, 4}, {347, 296}, true},
        {"its level opened left, no room there",
         {{103, 300, 180, 22}, 100, true, 0, 4},
         {283, 296},
         false},
        {"near the bottom", {{100, 700, 180, 22}, 97, false, 0, 4}, {280, 600}, false},
        {"at the top", {{100, 0, 180, 22}, 97, false, 0, 4}, {280, 0}, false},
    };
    for (const auto& c : cases) {
        // Traced from the cases: x is the row's right edge, 100 + 180 = 280, minus any positive
        // overlap, and y is 300 - 4. With no room on the right, x is 1097 - 150 = 947. When the
        // level opened left but 100 - 150 < 0, the submenu goes right to 283. Near the bottom, y
        // is clamped to 800 - 200 = 600; at the top, -4 becomes 0.
        const SubmenuPlace place = placeSubmenu(c.anchor, size, screen);
        EXPECT_EQ(place.at, c.at) << c.name;
        EXPECT_EQ(place.toLeft, c.toLeft) << c.name;
    }
}

TEST(MenuLayoutTest, ScrollingStopsWhereTheLastRowShows)
{
    const struct {
        int scroll, content, viewport, expected;
    } cases[] = {{50, 500, 300, 50}, {-10, 500, 300, 0}, {400, 500, 300, 200}, {10, 200, 300, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(clampMenuScroll(c.scroll, c.content, c.viewport), c.expected) << c.scroll;
}

} // namespace
