#pragma once
#include <cstddef>
#include <vector>

// The arithmetic of the popup menu's windows, in the toolkit's logical pixels: where the rows
// of one level sit, which rows share a measurement, and where a level opens on the screen.
// The toolkit only measures the rows and draws them.

struct MenuSize {
    int width = 0;
    int height = 0;
    bool operator==(const MenuSize&) const = default;
};

struct MenuPoint {
    int x = 0;
    int y = 0;
    bool operator==(const MenuPoint&) const = default;
};

struct MenuRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const MenuRect&) const = default;
};

// One row as the measuring sees it. Rows of one kind (separator, title, with a picture, ...)
// in one column measure alike but for their text.
struct MenuRowKind {
    bool columnBreak = false; // the caption asked for a new column
    int kind = 0;
    int textWidth = 0;
    bool ownMeasure = false; // owner-drawn: measured by itself, never shared
};

// Which rows the toolkit measures: a style's size grows with the text's, so each kind in each
// column is measured once, with its widest text, and a menu of thousands of items still opens
// at once.
struct MenuMeasurePlan {
    std::vector<int> column; // of each row; the first row never breaks
    std::vector<std::size_t>
        sizeFrom; // the row whose measurement each row takes; itself if measured
};
MenuMeasurePlan planMenuMeasuring(const std::vector<MenuRowKind>& rows);

// The frame and margins around a level's rows.
struct MenuMargins {
    int frame = 0;
    int horizontal = 0;
    int vertical = 0;
};

// Where the rows of one level sit, in the window's own pixels before scrolling.
struct MenuLayout {
    std::vector<MenuRect> rows;
    std::vector<int> columnLeft; // x of each column
    MenuSize size;               // the whole window, frame included
};

// Stacks each column's rows from the top and makes every row as wide as its column's widest.
// `column` and `sizes` have one value per row; columns are numbered from 0 without gaps.
MenuLayout layOutMenu(const std::vector<int>& column, const std::vector<MenuSize>& sizes,
                      const MenuMargins& margins);

// The top-left corner of a level popped up at `at`: turned away from the right and bottom
// edges when it would cross them, then kept on the screen.
MenuPoint placeMenu(MenuPoint at, MenuSize size, const MenuRect& screen);

// The row a submenu opens from, in screen pixels, the level it belongs to, and the style's
// overlap of the levels and frame above the first row.
struct SubmenuAnchor {
    MenuRect row;
    int levelLeft = 0;           // the left edge of the row's level
    bool levelOpensLeft = false; // that level itself had to open to the left
    int overlap = 0;
    int frame = 0;
};

struct SubmenuPlace {
    MenuPoint at;
    bool toLeft = false;
};

// To the right of the row unless there is no room; a level that had to open to the left
// keeps its own submenus on the left, so that none opens back over the levels it came from.
// The first row lines up with the anchor's row; the level stays on the screen.
SubmenuPlace placeSubmenu(const SubmenuAnchor& anchor, MenuSize size, const MenuRect& screen);

// A scroll offset kept between the top and the point where the last row shows at the bottom.
int clampMenuScroll(int scroll, int contentHeight, int viewportHeight);
