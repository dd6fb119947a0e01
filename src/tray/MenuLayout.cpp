/*
 * Does the toolkit-free arithmetic of the popup menu. planMenuMeasuring picks, for each column and
 * row kind, the one row the caller measures. layOutMenu takes the plan's columns and those sizes,
 * stacks the rows and widens each to its column. placeMenu and placeSubmenu put a level on the
 * screen, and clampMenuScroll bounds its scrolling.
 */
#include "tray/MenuLayout.h"

#include <algorithm>
#include <map>
#include <utility>

MenuMeasurePlan planMenuMeasuring(const std::vector<MenuRowKind>& rows)
{
    struct Widest {
        int textWidth = 0;
        std::size_t row = 0;
    };
    MenuMeasurePlan plan;
    plan.column.reserve(rows.size());
    plan.sizeFrom.reserve(rows.size());
    std::map<std::pair<int, int>, Widest> widest; // by column and kind
    int column = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRowKind& row = rows[i];
        // A column break on the first row is ignored, so columns count from 0 without gaps and
        // never go down.
        if (row.columnBreak && i > 0)
            ++column;
        plan.column.push_back(column);
        plan.sizeFrom.push_back(i);
        // Owner-drawn rows keep themselves as sizeFrom and never become a group's widest.
        if (row.ownMeasure)
            continue;
        Widest& w = widest[{column, row.kind}];
        // While the kept width is 0, each new row replaces it; after that only a strictly wider
        // row does. Widths 30, 50, 50 keep the first 50.
        if (w.textWidth == 0 || row.textWidth > w.textWidth)
            w = {row.textWidth, i};
    }
    // A second pass is needed because a group's widest row may come after rows that use it.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].ownMeasure)
            plan.sizeFrom[i] = widest[{plan.column[i], rows[i].kind}].row;
    return plan;
}

MenuLayout layOutMenu(const std::vector<int>& column, const std::vector<MenuSize>& sizes,
                      const MenuMargins& margins)
{
    MenuLayout layout;
    // The count comes from the last row, which relies on the columns never going down. No rows
    // still gives one column.
    const std::size_t columns = column.empty() ? 1 : static_cast<std::size_t>(column.back()) + 1;
    std::vector<int> columnWidth(columns, 0);
    const int top = margins.frame + margins.vertical;
    std::vector<int> columnY(columns, top);
    int bottom = top;
    layout.rows.reserve(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto c = static_cast<std::size_t>(column[i]);
        int& y = columnY[c];
        // x and width are set below, once every column's width is known.
        layout.rows.push_back({0, y, sizes[i].width, sizes[i].height});
        y += sizes[i].height;
        // bottom follows the tallest column, which sets the window's height.
        bottom = std::max(bottom, y);
        columnWidth[c] = std::max(columnWidth[c], sizes[i].width);
    }

    // Every row of a column is as wide as the column's widest.
    int x = margins.frame + margins.horizontal;
    // Columns sit side by side with no gap. For example, with frame 1, horizontal margin 3 and
    // columns 100 and 80 wide, the lefts are 4 and 104, x ends at 184 and the window is 188 wide.
    for (int width : columnWidth) {
        layout.columnLeft.push_back(x);
        x += width;
    }
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const auto c = static_cast<std::size_t>(column[i]);
        layout.rows[i].x = layout.columnLeft[c];
        layout.rows[i].width = columnWidth[c];
    }
    layout.size = {x + margins.horizontal + margins.frame,
                   bottom + margins.vertical + margins.frame};
    return layout;
}

MenuPoint placeMenu(MenuPoint at, MenuSize size, const MenuRect& screen)
{
    const int screenRight = screen.x + screen.width;
    const int screenBottom = screen.y + screen.height;
    MenuPoint pos = at;
    // A level that would cross the right or bottom edge opens leftwards or upwards from the point
    // instead. For example, at x 1900 with width 200 on a 1920-wide screen, it opens at 1700.
    if (pos.x + size.width > screenRight)
        pos.x -= size.width;
    if (pos.y + size.height > screenBottom)
        pos.y -= size.height;
    // The clamp's upper bound is never below the screen's left or top, so a level larger than the
    // screen sits at that edge.
    pos.x = std::clamp(pos.x, screen.x, std::max(screen.x, screenRight - size.width));
    pos.y = std::clamp(pos.y, screen.y, std::max(screen.y, screenBottom - size.height));
    return pos;
}

SubmenuPlace placeSubmenu(const SubmenuAnchor& anchor, MenuSize size, const MenuRect& screen)
{
    const int screenRight = screen.x + screen.width;
    const int screenBottom = screen.y + screen.height;
    // A negative overlap is a gap the style leaves; it is not kept.
    const int overlap = std::max(0, anchor.overlap);
    const int rightX = anchor.row.x + anchor.row.width - overlap;
    // On the left, the submenu's right edge meets the level's left edge, less the overlap.
    const int leftX = anchor.levelLeft - size.width + overlap;
    const bool roomRight = rightX + size.width <= screenRight;
    const bool roomLeft = leftX >= screen.x;
    SubmenuPlace place;
    // A level that opened left keeps going left when there is room there, or when the right has
    // none. Otherwise a submenu goes left only when the right has no room, even when neither side
    // fits.
    place.toLeft = anchor.levelOpensLeft ? roomLeft || !roomRight : !roomRight;
    // Subtracting the frame lines the submenu's first row up with the anchor row.
    place.at = {place.toLeft ? leftX : rightX, anchor.row.y - anchor.frame};
    if (place.at.y + size.height > screenBottom)
        place.at.y = screenBottom - size.height;
    // Only the bottom edge is pulled in before these clamps. The left and top clamps come last and
    // win when the level is larger than the screen.
    place.at.x = std::max(place.at.x, screen.x);
    place.at.y = std::max(place.at.y, screen.y);
    return place;
}

int clampMenuScroll(int scroll, int contentHeight, int viewportHeight)
{
    // With content 500 and viewport 300, the scroll stays within 0 to 200; content that fits
    // always scrolls to 0.
    return std::clamp(scroll, 0, std::max(0, contentHeight - viewportHeight));
}
