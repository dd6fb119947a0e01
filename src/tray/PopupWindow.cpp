/*
 * Lays out, draws and drives one level of the tray's popup menu with the application's QStyle.
 * layOutPopup turns the host's children of one parent into PopupRows. It parses each caption,
 * sorts the rows into kinds, has the style measure one row per kind (the owner-drawn hook may
 * change the size), and places the rows with layOutMenu. A PopupWindow keeps that layout, a
 * selected and a hovered row, and a scroll offset when fitHeight finds the level too tall. Mouse
 * events go through the host to whichever open level is under the pointer, and keys go to the
 * newest level. Submenus open and close through the host, which keeps the chain of levels.
 */
#include "tray/PopupWindow.h"

#include "platform/DesktopSession.h"
#include "tray/MenuCaption.h"
#include "tray/MenuLayout.h"
#include "tray/PopupHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace
{

// A section title is drawn by the style as Qt's own menus draw a section, in the bold of a
// heading, so that it reads as the title of the items below it rather than as one of them.
QFont titleFont(QFont font)
{
    font.setBold(true);
    return font;
}

// Styles whose panel has no frame width still draw a border line with PE_PanelMenu: the items
// stay inside it.
int frameWidth(const QStyle* style)
{
    // The metric is raised to 1, so the frame always reserves at least one pixel on each side, and
    // the item rectangles never cover the border.
    return std::max(1, style->pixelMetric(QStyle::PM_MenuPanelWidth));
}

// The option of one row as far as it does not depend on the window showing it.
void fillOption(QStyleOptionMenuItem* option, const PopupHost& host, const PopupLayout& layout,
                const PopupRow& row)
{
    // find may give null, so every use of item below is guarded; the row still gets its state,
    // type and text.
    const PopupItem* item = host.find(row.item);
    option->state = QStyle::State_None;
    // A disabled row gets no State_Enabled and uses the palette's Disabled group, so the style
    // greys it out.
    if (row.enabled)
        option->state |= QStyle::State_Enabled;
    else
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    option->menuHasCheckableItems = layout.checkable;
    // Only a checked item gets a check type. menuHasCheckableItems still tells the style to keep a
    // check column in the whole level when any item is checked.
    option->checkType = item && item->checked ? QStyleOptionMenuItem::NonExclusive
                                              : QStyleOptionMenuItem::NotCheckable;
    option->checked = item && item->checked;
    option->menuItemType = row.separator ? QStyleOptionMenuItem::Separator
                           : row.submenu ? QStyleOptionMenuItem::SubMenu
                                         : QStyleOptionMenuItem::Normal;
    // Separators never get an icon, even when their item has a picture.
    if (item && !row.separator)
        option->icon = host.icon(*item);
    option->text = row.text;
    // A titled separator is given the bold font and its metrics, so the style measures and draws
    // the section title in bold, matching the width layOutPopup measured with titleMetrics.
    if (row.separator && !row.text.isEmpty()) {
        option->font = titleFont(option->font);
        option->fontMetrics = QFontMetrics(option->font);
    }
    option->reservedShortcutWidth = 0;
    option->maxIconWidth = layout.maxIconWidth;
}

// The text as shown: "&" markers gone, "&&" one "&".
QString visibleText(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each "&" is dropped and the character after it is kept, so "Save && &Quit" shows as
        // "Save & Quit". A trailing "&" has no following character and is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace

// Submenu levels under Wayland also refuse focus, so the keyboard stays with the top level that
// grabbed it. Everywhere else each level is an ordinary Qt::Popup.
Qt::WindowFlags PopupWindow::windowFlagsFor(int32_t parentItem)
{
    // Under XWayland the X11 focus stays where the compositor put it, and Qt closes its
    // popups as soon as the program loses the focus: there the levels are plain windows the
    // compositor leaves alone, and the top level grabs the pointer and the keyboard itself.
    if (waylandSession())
        return Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
               (parentItem != 0 ? Qt::WindowDoesNotAcceptFocus : Qt::WindowFlags());
    return Qt::Popup | Qt::FramelessWindowHint;
}

QFont menuFont()
{
    return QApplication::font("QMenu");
}

PopupLayout layOutPopup(const PopupHost& host, int32_t parent, const QStyle* style,
                        const QFont& font)
{
    PopupLayout layout;
    const QFontMetrics metrics(font);
    const QFontMetrics titleMetrics(titleFont(font));
    const int iconSize = style->pixelMetric(QStyle::PM_SmallIconSize);

    const std::vector<int32_t>& children = host.children(parent);
    // The first pass comes first because every row's style option needs checkable and maxIconWidth
    // before any row is measured. One icon anywhere gives the whole level an icon column of
    // iconSize + 4.
    for (int32_t n : children) {
        const PopupItem* item = host.find(n);
        if (item->checked)
            layout.checkable = true;
        if (!host.icon(*item).isNull())
            layout.maxIconWidth = iconSize + 4;
    }

    std::vector<MenuRowKind> kinds;
    kinds.reserve(children.size());
    layout.rows.reserve(children.size());
    for (int32_t n : children) {
        const PopupItem* item = host.find(n);
        const MenuCaption caption = parseMenuCaption(item->caption);
        PopupRow row;
        row.item = n;
        row.separator = caption.separator;
        // A separator never shows a submenu arrow, even when its item has children.
        row.submenu = !caption.separator && item->hasSubmenu();
        row.enabled = item->enabled;
        row.accessKey = caption.accessKey;
        row.text = QString::fromLocal8Bit(caption.text);
        const bool icon = !row.separator && !host.icon(*item).isNull();
        MenuRowKind kind;
        kind.columnBreak = caption.columnBreak;
        // A plain separator counts as 2 pixels wide. A section title is measured in bold and other
        // text in the menu font, both without their "&" markers.
        kind.textWidth =
            row.separator
                ? (row.text.isEmpty() ? 2 : titleMetrics.horizontalAdvance(visibleText(row.text)))
                : metrics.horizontalAdvance(visibleText(row.text));
        // The kind is a bit set: 1 separator, 2 titled, 4 submenu, 8 icon, 16 checked. For
        // example, a checked item with an icon and no submenu has kind 24. Rows that differ in any
        // bit are measured apart, because the style sizes them differently.
        kind.kind = (row.separator ? 1 : 0) | (row.separator && !row.text.isEmpty() ? 2 : 0) |
                    (row.submenu ? 4 : 0) | (icon ? 8 : 0) | (item->checked ? 16 : 0);
        // Owner-drawn rows are measured on their own, since the host may give each one any size.
        kind.ownMeasure = item->ownerDraw;
        kinds.push_back(kind);
        layout.rows.push_back(std::move(row));
    }
    const MenuMeasurePlan plan = planMenuMeasuring(kinds);

    QStyleOptionMenuItem base;
    // The base option carries the QMenu palette and the level's font. fillOption then adds
    // everything that belongs to the row.
    base.palette = QApplication::palette("QMenu");
    base.font = font;
    base.fontMetrics = metrics;
    std::vector<MenuSize> sizes(layout.rows.size());
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        if (plan.sizeFrom[i] != i)
            continue; // measured with another row, which comes first or later
        const PopupRow& row = layout.rows[i];
        QStyleOptionMenuItem option = base;
        fillOption(&option, host, layout, row);
        // The content size handed to the style is the text width by 2 for a separator. A text row
        // uses the font height, or the icon size when that is taller. sizeFromContents then grows
        // it to the full row with the style's padding.
        QSize size(kinds[i].textWidth, 2);
        if (!row.separator) {
            size.setHeight(metrics.height());
            if (!option.icon.isNull())
                size.setHeight(std::max(size.height(), iconSize));
        }
        size = style->sizeFromContents(QStyle::CT_MenuItem, &option, size, nullptr);
        sizes[i] = {size.width(), size.height()};
        if (kinds[i].ownMeasure) {
            const MenuSize own = host.measureOwnerDrawn(row.item, sizes[i]);
            // The host's answer replaces the style's, with negative sides raised to 0.
            sizes[i] = {std::max(0, own.width), std::max(0, own.height)};
        }
    }
    // Each row takes the size of the row measured for its group. Owner-drawn rows point at
    // themselves and keep their own.
    for (size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = sizes[plan.sizeFrom[i]];

    const MenuMargins margins{frameWidth(style), style->pixelMetric(QStyle::PM_MenuHMargin),
                              style->pixelMetric(QStyle::PM_MenuVMargin)};
    const MenuLayout geometry = layOutMenu(plan.column, sizes, margins);
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        const MenuRect& r = geometry.rows[i];
        // The rects are in the window's pixels before scrolling; itemRect and paintEvent add the
        // scroll offset.
        layout.rows[i].rect = QRect(r.x, r.y, r.width, r.height);
        layout.rows[i].column = plan.column[i];
    }
    layout.columnLeft = geometry.columnLeft;
    layout.size = QSize(geometry.size.width, geometry.size.height);
    return layout;
}

PopupWindow::PopupWindow(PopupHost& host, int32_t parentItem)
    : QWidget(nullptr, windowFlagsFor(parentItem)), host_(host), parentItem_(parentItem)
{
    // Under XWayland the compositor gives the keyboard only to a window that is no popup
    // menu: the top level takes it, for Escape and the access keys.
    if (parentItem_ != 0 || !waylandSession()) {
        // Qt applies a window type given before the native window exists only to its popups.
        if (waylandSession())
            winId();
        setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
    }
    setMouseTracking(true);
    setFont(menuFont());
    setPalette(QApplication::palette("QMenu"));
    // The layout is computed once, with this widget's style and font. The window starts at full
    // size, and fitHeight may shrink it later.
    layout_ = layOutPopup(host_, parentItem_, style(), font());
    resize(layout_.size);

    submenuTimer_.setSingleShot(true);
    // The submenu delay comes from the style, with a negative hint treated as 0.
    submenuTimer_.setInterval(
        std::max(0, style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, this)));
    connect(&submenuTimer_, &QTimer::timeout, this, &PopupWindow::syncSubmenu);
    // While the pointer rests on a scroller, the level scrolls 8 pixels every 40 ms in
    // scrollDirection_.
    scrollTimer_.setInterval(40);
    connect(&scrollTimer_, &QTimer::timeout, this, [this] { scrollBy(scrollDirection_ * 8); });
}

// When the level fits, scrolling is switched off. Otherwise the window keeps its width and takes
// maxHeight, the scrollers get at least 12 pixels, and the scroll starts at the top.
void PopupWindow::fitHeight(int maxHeight)
{
    if (layout_.size.height() <= maxHeight) {
        scrollable_ = false;
        resize(layout_.size);
        return;
    }
    scrollable_ = true;
    scrollerHeight_ =
        std::max(12, style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, this));
    scroll_ = 0;
    resize(layout_.size.width(), maxHeight);
}

// Rows show only between contentTop and contentBottom; the scroller strips and the frame lie
// outside.
int PopupWindow::contentTop() const
{
    return frameWidth(style()) + style()->pixelMetric(QStyle::PM_MenuVMargin) +
           (scrollable_ ? scrollerHeight_ : 0);
}

int PopupWindow::contentBottom() const
{
    return height() - frameWidth(style()) - style()->pixelMetric(QStyle::PM_MenuVMargin) -
           (scrollable_ ? scrollerHeight_ : 0);
}

QRect PopupWindow::itemRect(int32_t item) const
{
    // Rows shift down by the top scroller and up by the scroll. With a 12-pixel scroller and a
    // scroll of 30, a row laid out at y 40 shows at 22.
    const int offset = scrollable_ ? scrollerHeight_ - scroll_ : 0;
    for (const auto& row : layout_.rows)
        if (row.item == item)
            return row.rect.translated(0, offset);
    // The empty rect means the item does not belong to this level.
    return QRect();
}

int32_t PopupWindow::selectedItem() const
{
    // 0 stands for no selection, since item numbers start at 1.
    return selected_ < 0 ? 0 : layout_.rows[static_cast<size_t>(selected_)].item;
}

int PopupWindow::rowAt(const QPoint& pos) const
{
    // A point on either scroller hits no row.
    if (scrollable_ && (pos.y() < contentTop() || pos.y() >= contentBottom()))
        return -1;
    const int offset = scrollable_ ? scrollerHeight_ - scroll_ : 0;
    for (size_t i = 0; i < layout_.rows.size(); ++i)
        if (layout_.rows[i].rect.translated(0, offset).contains(pos))
            return static_cast<int>(i);
    return -1;
}

bool PopupWindow::choosable(int row) const
{
    const auto& r = layout_.rows[static_cast<size_t>(row)];
    if (r.separator)
        return false;
    // Disabled rows can take the keyboard selection only when the style allows active disabled
    // items.
    return r.enabled || style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this);
}

// The highlight is reported only when the row changes. A mouse selection restarts the submenu
// delay, so syncSubmenu acts once the pointer settles; a keyboard selection leaves submenus alone.
void PopupWindow::select(int row, bool fromMouse)
{
    if (row != selected_) {
        selected_ = row;
        update();
        if (row >= 0)
            host_.highlight(layout_.rows[static_cast<size_t>(row)].item);
    }
    if (fromMouse)
        submenuTimer_.start();
}

void PopupWindow::hoverAt(const QPoint& pos)
{
    if (scrollable_) {
        // The direction is -1 over the top scroller, 1 over the bottom one, and 0 between them.
        // The timer runs only while the direction is not 0.
        const int direction = pos.y() < contentTop() ? -1 : pos.y() >= contentBottom() ? 1 : 0;
        if (direction != scrollDirection_) {
            scrollDirection_ = direction;
            direction ? scrollTimer_.start() : scrollTimer_.stop();
        }
    }
    const int row = rowAt(pos);
    // Only a change of row acts, so moves within one row do nothing more.
    if (row == hovered_)
        return;
    hovered_ = row;
    if (row < 0)
        return;
    // Hovering any row arms the menu, so a later release can choose.
    host_.setArmed(true);
    const auto& r = layout_.rows[static_cast<size_t>(row)];
    if (r.separator) {
        // A separator is reported but never shown as selected.
        selected_ = -1;
        update();
        host_.highlight(r.item);
        submenuTimer_.start();
        return;
    }
    if (row == selected_) {
        // Back from its submenu onto the item that opened it: pointed at anew.
        host_.highlight(r.item);
        submenuTimer_.start();
        return;
    }
    select(row, true);
}

// Resetting hovered_ makes a return to the same row count as new, and any auto-scroll stops.
void PopupWindow::pointerLeft()
{
    hovered_ = -1;
    if (scrollDirection_ != 0) {
        scrollDirection_ = 0;
        scrollTimer_.stop();
    }
}

void PopupWindow::announceSelection()
{
    if (selected_ >= 0)
        host_.highlight(layout_.rows[static_cast<size_t>(selected_)].item);
}

// A press on a scroller scrolls 24 pixels at once. A press on an enabled submenu row opens its
// submenu without the delay.
void PopupWindow::pressAt(const QPoint& pos)
{
    host_.setArmed(true);
    if (scrollable_ && (pos.y() < contentTop() || pos.y() >= contentBottom())) {
        scrollBy(pos.y() < contentTop() ? -24 : 24);
        return;
    }
    const int row = rowAt(pos);
    if (row < 0)
        return;
    const auto& r = layout_.rows[static_cast<size_t>(row)];
    if (r.separator)
        return;
    select(row, false);
    if (r.submenu && r.enabled)
        syncSubmenu();
}

// An unarmed menu ignores releases. Submenu rows, disabled rows and separators are never chosen on
// release.
void PopupWindow::releaseAt(const QPoint& pos)
{
    if (!host_.armed())
        return;
    const int row = rowAt(pos);
    if (row < 0)
        return;
    const auto& r = layout_.rows[static_cast<size_t>(row)];
    if (!r.separator && r.enabled && !r.submenu)
        host_.choose(r.item);
}

// The open child is kept when it already belongs to the wanted item. Otherwise it is closed and
// the wanted one opened. For example, moving from submenu item A to a plain item B gives wanted 0,
// and A's level closes.
void PopupWindow::syncSubmenu()
{
    PopupWindow* child = host_.levelAbove(this);
    int32_t wanted = 0;
    if (selected_ >= 0) {
        const auto& r = layout_.rows[static_cast<size_t>(selected_)];
        if (r.submenu && r.enabled)
            wanted = r.item;
    }
    if (child && child->parentItem() == wanted)
        return;
    if (child)
        host_.closeAbove(this);
    if (wanted)
        openSelectedSubmenu(false);
}

void PopupWindow::openSelectedSubmenu(bool selectFirst)
{
    if (selected_ < 0)
        return;
    // Stopping the timer keeps a pending syncSubmenu from acting again. The row is mapped to the
    // screen because the host places levels in global coordinates.
    submenuTimer_.stop();
    const auto& r = layout_.rows[static_cast<size_t>(selected_)];
    const QRect local = itemRect(r.item);
    const QRect global(mapToGlobal(local.topLeft()), local.size());
    PopupWindow* child = host_.openSubmenu(this, r.item, global);
    // selectFirst is true only for keyboard opening, which puts the selection in the new level at
    // once.
    if (child && selectFirst)
        child->selectFirst();
}

// Enter, Space or a single access-key match opens a submenu with its first row selected, or
// chooses a plain item.
void PopupWindow::activate(int row)
{
    if (row < 0)
        return;
    const auto& r = layout_.rows[static_cast<size_t>(row)];
    if (r.separator || !r.enabled)
        return;
    if (r.submenu) {
        select(row, false);
        openSelectedSubmenu(true);
    } else {
        host_.choose(r.item);
    }
}

// Only enabled is copied into the rows. Checked state and icons are read from the host on every
// paint anyway.
void PopupWindow::refreshStates()
{
    for (auto& row : layout_.rows)
        if (const PopupItem* item = host_.find(row.item))
            row.enabled = item->enabled;
    update();
}

void PopupWindow::selectFirst()
{
    selected_ = -1;
    moveSelection(1);
}

void PopupWindow::moveSelection(int step)
{
    const int count = static_cast<int>(layout_.rows.size());
    // With no selection, the search starts just before the first row or just after the last, so
    // the first step lands on row 0 or on the last row.
    int i = selected_ >= 0 ? selected_ : (step > 0 ? -1 : count);
    for (int tries = 0; tries < count; ++tries) {
        // The double modulo wraps both ways: with 5 rows, 0 stepping -1 gives 4. At most count
        // tries are made, so a level without choosable rows stops, and an empty one never divides
        // by 0.
        i = ((i + step) % count + count) % count;
        if (choosable(i)) {
            select(i, false);
            ensureVisible(i);
            return;
        }
    }
}

// The row picked in the next column is the one whose vertical centre is nearest; on a tie the
// earlier row wins. A column with no choosable rows leaves the selection where it is.
void PopupWindow::moveColumn(int step)
{
    if (selected_ < 0) {
        selectFirst();
        return;
    }
    const auto& from = layout_.rows[static_cast<size_t>(selected_)];
    const int column = from.column + step;
    int best = -1;
    int bestDistance = 0;
    for (size_t i = 0; i < layout_.rows.size(); ++i) {
        const auto& r = layout_.rows[i];
        if (r.column != column || !choosable(static_cast<int>(i)))
            continue;
        const int distance = std::abs(r.rect.center().y() - from.rect.center().y());
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    if (best >= 0)
        select(best, false);
}

void PopupWindow::accessKey(char key)
{
    std::vector<int> matches;
    for (size_t i = 0; i < layout_.rows.size(); ++i) {
        const auto& r = layout_.rows[i];
        if (!r.separator && r.enabled && r.accessKey == key)
            matches.push_back(static_cast<int>(i));
    }
    if (matches.empty())
        return;
    // A single match acts at once, like Enter on it.
    if (matches.size() == 1) {
        select(matches.front(), false);
        activate(matches.front());
        return;
    }
    // Several items share the letter: each press moves on to the next of them.
    auto next = std::upper_bound(matches.begin(), matches.end(), selected_);
    select(next == matches.end() ? matches.front() : *next, false);
}

void PopupWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the level holding the keyboard; the newest level acts on them.
    PopupWindow* newest = this;
    // The keyboard may be held by a lower level, as under Wayland, so the key is passed on to the
    // last level opened.
    while (PopupWindow* above = host_.levelAbove(newest))
        newest = above;
    if (newest != this) {
        newest->keyPressEvent(event);
        return;
    }
    const bool hasColumns = layout_.columnLeft.size() > 1;
    const int column = selected_ >= 0 ? layout_.rows[static_cast<size_t>(selected_)].column : 0;
    switch (event->key()) {
    case Qt::Key_Up:
        moveSelection(-1);
        break;
    case Qt::Key_Down:
        moveSelection(1);
        break;
    case Qt::Key_Right:
        // Right opens an enabled submenu with its first row selected; otherwise it moves to the
        // next column, if there is one.
        if (selected_ >= 0 && layout_.rows[static_cast<size_t>(selected_)].submenu &&
            layout_.rows[static_cast<size_t>(selected_)].enabled)
            openSelectedSubmenu(true);
        else if (hasColumns && column + 1 < static_cast<int>(layout_.columnLeft.size()))
            moveColumn(1);
        break;
    case Qt::Key_Left:
        // Left moves to the previous column first. From the first column of a submenu it closes
        // that level; the top level stays open.
        if (hasColumns && column > 0)
            moveColumn(-1);
        else if (parentItem_ != 0)
            closeThisLevel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(selected_);
        break;
    case Qt::Key_Escape:
        // Escape on the top level closes the whole menu; on a submenu it closes only that level.
        if (parentItem_ == 0)
            host_.close();
        else
            closeThisLevel();
        break;
    default: {
        const QString text = event->text();
        // Only one printable ASCII character counts, lowered to match the lower-case access keys.
        if (text.size() == 1 && text[0].unicode() < 128 && text[0].isPrint())
            accessKey(static_cast<char>(text[0].toLower().unicode()));
        break;
    }
    }
    event->accept();
}

void PopupWindow::closeThisLevel()
{
    // Closing everything above the parent closes this level. The top level has no level below, so
    // nothing happens there.
    if (PopupWindow* parent = host_.levelBelow(this)) {
        host_.closeAbove(parent);
        // The selection is back on the item that opened this level.
        parent->announceSelection();
    }
}

// The level that receives the mouse events may not be the one under the pointer. The host finds
// that level, and the event goes to it in its own coordinates.
void PopupWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    PopupWindow* target = host_.popupAt(global);
    host_.pointerOver(target);
    if (target)
        target->hoverAt(target->mapFromGlobal(global));
}

void PopupWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    PopupWindow* target = host_.popupAt(global);
    // A press outside every open level closes the whole menu.
    if (!target) {
        host_.close();
        return;
    }
    target->pressAt(target->mapFromGlobal(global));
}

void PopupWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (PopupWindow* target = host_.popupAt(global))
        target->releaseAt(target->mapFromGlobal(global));
}

void PopupWindow::wheelEvent(QWheelEvent* event)
{
    if (scrollable_ && !layout_.rows.empty())
        scrollBy(-event->angleDelta().y() / 40 * layout_.rows.front().rect.height());
    event->accept();
}

void PopupWindow::hideEvent(QHideEvent* event)
{
    submenuTimer_.stop();
    scrollTimer_.stop();
    QWidget::hideEvent(event);
    // The host is told after Qt's own handling, so the levels opened from this one close with it.
    host_.popupClosed(this);
}

void PopupWindow::scrollBy(int pixels)
{
    if (!scrollable_)
        return;
    // The content is the layout height less frame and margin on both sides; the viewport lies
    // between the scrollers. For example, with a layout height of 600, frame 1 and margin 2, the
    // content is 594. A 300-pixel window with 12-pixel scrollers has a 270-pixel viewport, so the
    // scroll goes up to 324.
    const int frame = frameWidth(style()) + style()->pixelMetric(QStyle::PM_MenuVMargin);
    const int content = layout_.size.height() - 2 * frame;
    const int viewport = contentBottom() - contentTop();
    const int next = clampMenuScroll(scroll_ + pixels, content, viewport);
    if (next != scroll_) {
        scroll_ = next;
        // hovered_ is cleared because the rows moved under the pointer; the next move hovers anew.
        hovered_ = -1;
        update();
    }
}

void PopupWindow::ensureVisible(int row)
{
    if (!scrollable_)
        return;
    const QRect r = itemRect(layout_.rows[static_cast<size_t>(row)].item);
    // The level scrolls just far enough to align the row with the nearer edge. QRect::bottom is
    // the last pixel, hence the + 1.
    if (r.top() < contentTop())
        scrollBy(r.top() - contentTop());
    else if (r.bottom() >= contentBottom())
        scrollBy(r.bottom() + 1 - contentBottom());
}

// Adds what depends on this window to fillOption's row state: the widget state, the active flag
// and the whole window as the menu rect.
void PopupWindow::initOption(QStyleOptionMenuItem* option, const PopupRow& row) const
{
    option->initFrom(this);
    option->palette = palette();
    option->font = font();
    option->fontMetrics = fontMetrics();
    fillOption(option, host_, layout_, row);
    if (isActiveWindow())
        option->state |= QStyle::State_Active;
    option->menuRect = rect();
}

void PopupWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QStyleOption panel;
    panel.initFrom(this);
    panel.state = QStyle::State_None;
    panel.rect = rect();
    // The panel background comes first, under the rows and scrollers.
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);

    painter.save();
    // The clip keeps scrolled rows off the scroller strips.
    if (scrollable_)
        painter.setClipRect(QRect(0, contentTop(), width(), contentBottom() - contentTop()));
    const int offset = scrollable_ ? scrollerHeight_ - scroll_ : 0;
    for (size_t i = 0; i < layout_.rows.size(); ++i) {
        const auto& row = layout_.rows[i];
        const QRect rect = row.rect.translated(0, offset);
        // Only rows touching the region being repainted are drawn.
        if (!rect.intersects(event->rect()))
            continue;
        QStyleOptionMenuItem option;
        initOption(&option, row);
        option.rect = rect;
        const bool selected = static_cast<int>(i) == selected_;
        if (selected && !row.separator)
            option.state |= QStyle::State_Selected;

        const PopupItem* item = host_.find(row.item);
        // The owner drawing runs in a saved painter state, so the host's changes do not reach the
        // style's drawing. The room it gives back is where the style draws the item; no room means
        // the row is done.
        if (item->ownerDraw) {
            painter.save();
            const std::optional<MenuRect> room = host_.drawOwnerDrawn(
                painter, {row.item,
                          {rect.left(), rect.top(), rect.width(), rect.height()},
                          selected,
                          item->checked,
                          !row.enabled});
            painter.restore();
            if (!room)
                continue;
            option.rect = QRect(room->x, room->y, room->width, room->height);
        }
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }
    painter.restore();

    // The up scroller goes just above the content and the down scroller just below it, marked with
    // State_DownArrow.
    if (scrollable_) {
        const int frame = frameWidth(style());
        QStyleOptionMenuItem scroller;
        scroller.initFrom(this);
        scroller.menuItemType = QStyleOptionMenuItem::Scroller;
        scroller.state |= QStyle::State_Enabled;
        scroller.rect =
            QRect(frame, contentTop() - scrollerHeight_, width() - 2 * frame, scrollerHeight_);
        style()->drawControl(QStyle::CE_MenuScroller, &scroller, &painter, this);
        scroller.state |= QStyle::State_DownArrow;
        scroller.rect.moveTop(contentBottom());
        style()->drawControl(QStyle::CE_MenuScroller, &scroller, &painter, this);
    }

    // The frame line is drawn only when the style reports a panel width, though frameWidth
    // reserves a pixel either way.
    if (style()->pixelMetric(QStyle::PM_MenuPanelWidth) == 0)
        return;
    QStyleOptionFrame frame;
    frame.rect = rect();
    frame.palette = palette();
    frame.state = QStyle::State_None;
    frame.lineWidth = frameWidth(style());
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
}
