/*
 * Keeps the menu's items in one flat vector numbered from 1, each holding its parent's number and
 * its children's numbers, with a separate list for the top level, and drives a stack of
 * PopupWindow levels over them. popUp empties the stack and opens level 0, openSubmenu closes
 * every level above the one it opens from and pushes a new one, and closeFrom pops levels from the
 * newest down. The windows call back through the PopupHost methods (highlight, choose,
 * popupClosed, pointerOver). choose closes the whole menu before it queues the click handler.
 * While closing_ is set, popupClosed does nothing, so a window going away during a teardown cannot
 * start another one.
 */
#include "tray/QtPopupMenu.h"

#include "core/UnexpectedError.h"
#include "platform/DesktopSession.h"
#include "tray/ClickCatcher.h"
#include "tray/ImageList.h"
#include "tray/MenuCaption.h"
#include "tray/MenuLayout.h"
#include "tray/PopupWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace
{

// children() returns this by reference for an unknown parent, so it has to live as long as the
// program.
const std::vector<int32_t> kNoChildren;

MenuRect screenAround(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, an 800 by 600 area at the origin is used.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    return {area.x(), area.y(), area.width(), area.height()};
}

MenuSize sizeOf(const QWidget& widget)
{
    return {widget.width(), widget.height()};
}

} // namespace

QtPopupMenu::QtPopupMenu() : guard_(std::make_unique<QObject>()) {}

QtPopupMenu::~QtPopupMenu()
{
    // Set first, so any popupClosed reached while the windows are deleted does not walk the stack.
    closing_ = true;
    // made_ holds a QPointer to every window created; the ones already deleted are null, and
    // deleting null does nothing.
    for (auto& popup : made_)
        delete popup.data();
}

PopupItem& QtPopupMenu::at(int32_t item)
{
    // Numbers are 1-based and 0 names the top level, so at(0) throws as well.
    if (item < 1 || item > itemCount())
        throw TamboroError(kSubscriptOutOfRange, "Subscript out of range", "PopupMenu");
    return items_[static_cast<size_t>(item - 1)];
}

const PopupItem* QtPopupMenu::find(int32_t item) const
{
    // Unlike at(), an unknown number gives null instead of throwing.
    if (item < 1 || item > itemCount())
        return nullptr;
    return &items_[static_cast<size_t>(item - 1)];
}

const std::vector<int32_t>& QtPopupMenu::children(int32_t parent) const
{
    if (parent == 0)
        return topLevel_;
    const PopupItem* head = find(parent);
    return head ? head->children : kNoChildren;
}

QIcon QtPopupMenu::icon(const PopupItem& item) const
{
    // A checked item shows its check where the picture would be, as the style draws a check
    // only for an item without one.
    if (item.checked)
        return QIcon();
    return images_ ? images_->icon(item.image) : QIcon();
}

MenuSize QtPopupMenu::measureOwnerDrawn(int32_t item, MenuSize size) const
{
    return measureItem ? measureItem(item, size) : size;
}

std::optional<MenuRect> QtPopupMenu::drawOwnerDrawn(QPainter& painter,
                                                    const OwnerDrawnRow& row) const
{
    return drawItem ? drawItem(painter, row) : row.rect;
}

int32_t QtPopupMenu::addItem(const std::string& caption, int32_t parent, MenuImage image,
                             bool checked, bool enabled, const std::string& key)
{
    // Throws for an unknown parent before anything is added.
    if (parent != 0)
        at(parent); // must exist
    PopupItem item;
    item.caption = caption;
    item.key = key;
    item.parent = parent;
    item.image = image;
    item.checked = checked;
    item.enabled = enabled;
    items_.push_back(std::move(item));
    // The new number is the vector's size after the push: the third item added gets 3.
    const auto number = static_cast<int32_t>(items_.size());
    (parent == 0 ? topLevel_ : at(parent).children).push_back(number);
    childrenChanged.emit(parent);
    return number;
}

bool QtPopupMenu::clearSubItems(const std::string& key)
{
    const int32_t head = itemIndex(key);
    // 0 is what itemIndex gives when no item has the key.
    if (head == 0)
        return false;
    // Windows open on the old items would point at numbers about to change.
    close();
    std::vector<int32_t> gone;
    // Walks head's whole subtree with an explicit stack, so gone ends up holding every descendant
    // at any depth.
    std::vector<int32_t> todo = at(head).children;
    while (!todo.empty()) {
        const int32_t n = todo.back();
        todo.pop_back();
        gone.push_back(n);
        const auto& children = at(n).children;
        todo.insert(todo.end(), children.begin(), children.end());
    }
    at(head).children.clear();
    if (gone.empty()) {
        childrenChanged.emit(head);
        return true;
    }

    // Close the gaps: the items after the removed ones move down, parents follow.
    std::vector<char> removed(items_.size() + 1, 0);
    // Indexed by item number, so slot 0 is never used.
    for (int32_t n : gone)
        removed[static_cast<size_t>(n)] = 1;
    // Maps each old number to its new one. For example, with items 1 to 5 and 2 and 3 removed: 1
    // stays 1, 4 becomes 2 and 5 becomes 3; removed numbers map to 0.
    std::vector<int32_t> renumber(items_.size() + 1, 0);
    std::vector<PopupItem> kept;
    kept.reserve(items_.size() - gone.size());
    for (size_t n = 1; n <= items_.size(); ++n) {
        if (removed[n])
            continue;
        kept.push_back(std::move(items_[n - 1]));
        renumber[n] = static_cast<int32_t>(kept.size());
    }
    for (auto& item : kept) {
        // gone covers head's entire subtree and head's list was cleared, so no kept item refers to
        // a removed one and the map never gives 0 here.
        item.parent = item.parent == 0 ? 0 : renumber[static_cast<size_t>(item.parent)];
        for (auto& child : item.children)
            child = renumber[static_cast<size_t>(child)];
    }
    for (auto& child : topLevel_)
        child = renumber[static_cast<size_t>(child)];
    items_ = std::move(kept);
    childrenChanged.emit(head);
    return true;
}

int32_t QtPopupMenu::itemIndex(const std::string& key) const
{
    // A linear search; if keys repeat, the lowest number wins.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].key == key)
            return static_cast<int32_t>(i + 1);
    return 0;
}

std::string QtPopupMenu::itemKey(int32_t item) const
{
    // The const_cast only borrows at()'s range check; nothing is written.
    return const_cast<QtPopupMenu*>(this)->at(item).key;
}

void QtPopupMenu::setItemChecked(int32_t item, bool checked)
{
    at(item).checked = checked;
    itemChanged.emit(item);
    // A check change only needs a repaint, while an enabled change goes through refreshStates so
    // the windows take the new states.
    for (auto& popup : stack_)
        if (popup)
            popup->update();
}

void QtPopupMenu::setItemEnabled(int32_t item, bool enabled)
{
    at(item).enabled = enabled;
    itemChanged.emit(item);
    // The engine may change the transport items while the menu is open.
    for (auto& popup : stack_)
        if (popup)
            popup->refreshStates();
}

void QtPopupMenu::setItemOwnerDraw(int32_t item, bool ownerDraw)
{
    at(item).ownerDraw = ownerDraw;
}

void QtPopupMenu::setItemDeferred(int32_t item, bool deferred)
{
    at(item).deferred = deferred;
    // Emitted so a copy of the menu elsewhere can rebuild the item's children.
    childrenChanged.emit(item);
}

void QtPopupMenu::fillDeferred(int32_t item)
{
    if (!find(item) || !find(item)->deferred)
        return;
    // The flag is cleared before the handler runs, so the submenu is filled only once, even if the
    // handler calls this again.
    at(item).deferred = false;
    if (submenuOpening)
        submenuOpening(item);
}

int32_t QtPopupMenu::itemParent(int32_t item) const
{
    return const_cast<QtPopupMenu*>(this)->at(item).parent;
}

int32_t QtPopupMenu::itemHeight(int32_t item) const
{
    auto& self = *const_cast<QtPopupMenu*>(this);
    const int32_t parent = self.at(item).parent;
    // Lays out the item's whole level with the application's style and the menu font and reads its
    // row's height; 0 if no row holds the item.
    const PopupLayout layout = layOutPopup(self, parent, QApplication::style(), menuFont());
    for (const auto& row : layout.rows)
        if (row.item == item)
            return row.rect.height();
    return 0;
}

bool QtPopupMenu::popUp(int32_t x, int32_t y)
{
    close();
    // An empty top level shows nothing and reports false.
    if (topLevel_.empty())
        return false;
    armed_ = false;
    // Drops pointers to windows that deleteLater has already destroyed.
    std::erase_if(made_, [](const QPointer<PopupWindow>& p) { return p.isNull(); });
    auto* popup = new PopupWindow(*this, 0);
    made_.emplace_back(popup);
    stack_.emplace_back(popup);
    // Only on Wayland: a catcher under the menu closes it when a click lands outside.
    if (waylandSession()) {
        if (!catcher_)
            catcher_ = std::make_unique<ClickCatcher>([this] { close(); });
        // Shown first, so the compositor stacks the menu above it.
        catcher_->cover();
    }

    const MenuRect screen = screenAround(QPoint(x, y));
    // Fitted before placing, so placeMenu works with the height that will actually show.
    popup->fitHeight(screen.height);
    const MenuPoint pos = placeMenu({x, y}, sizeOf(*popup), screen);
    popup->move(pos.x, pos.y);
    popup->show();
    popup->raise();
    // The catcher is only visible on Wayland; elsewhere activating the window gives it the
    // keyboard.
    if (catcher_ && catcher_->isVisible()) {
        // Not a Qt popup there: the pointer and the keys come to the menu by its own grabs.
        popup->grabMouse();
        popup->grabKeyboard();
    } else {
        popup->activateWindow();
    }
    return true;
}

PopupWindow* QtPopupMenu::openSubmenu(PopupWindow* from, int32_t item, const QRect& row)
{
    // Every level above the one opening the submenu goes first, even when no new level follows.
    closeAbove(from);
    if (!find(item))
        return nullptr;
    // Filling may run submenuOpening, which can add or clear items.
    fillDeferred(item);
    // Looked up again: making the items may have moved them.
    if (!find(item) || find(item)->children.empty())
        return nullptr;

    auto* popup = new PopupWindow(*this, item);
    made_.emplace_back(popup);
    stack_.emplace_back(popup);

    const MenuRect screen = screenAround(row.center());
    popup->fitHeight(screen.height);
    const QStyle* style = QApplication::style();
    SubmenuAnchor anchor;
    anchor.row = {row.x(), row.y(), row.width(), row.height()};
    // The opening level's left edge and side let placeSubmenu keep a chain of submenus turned the
    // same way.
    anchor.levelLeft = from->geometry().left();
    anchor.levelOpensLeft = from->opensLeft();
    // Overlap and frame come from the style, so the submenu's first row can line up with the row
    // that opened it.
    anchor.overlap = style->pixelMetric(QStyle::PM_SubMenuOverlap, nullptr, popup);
    anchor.frame = style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, popup) +
                   style->pixelMetric(QStyle::PM_MenuVMargin, nullptr, popup);
    const SubmenuPlace place = placeSubmenu(anchor, sizeOf(*popup), screen);
    // Stored so the submenus opened from this level keep to the same side.
    popup->setOpensLeft(place.toLeft);
    popup->move(place.at.x, place.at.y);
    popup->show();
    popup->raise();
    return popup;
}

size_t QtPopupMenu::levelOf(const PopupWindow* popup) const
{
    for (size_t i = 0; i < stack_.size(); ++i)
        if (stack_[i] == popup)
            return i;
    // Returning the count for a window that is not open makes the callers below treat it as having
    // no neighbours.
    return stack_.size();
}

PopupWindow* QtPopupMenu::levelAbove(const PopupWindow* popup) const
{
    const size_t level = levelOf(popup);
    return level + 1 < stack_.size() ? stack_[level + 1].data() : nullptr;
}

PopupWindow* QtPopupMenu::levelBelow(const PopupWindow* popup) const
{
    const size_t level = levelOf(popup);
    // Level 0 has nothing below it.
    return level > 0 && level < stack_.size() ? stack_[level - 1].data() : nullptr;
}

void QtPopupMenu::closeAbove(const PopupWindow* popup)
{
    const size_t level = levelOf(popup);
    // A window that is not open closes nothing.
    if (level < stack_.size())
        closeFrom(level + 1);
}

void QtPopupMenu::close()
{
    closeFrom(0);
}

void QtPopupMenu::closeFrom(size_t level)
{
    if (level >= stack_.size())
        return;
    // Restoring the old value lets closeFrom run inside the destructor or inside another close
    // without clearing the flag too soon.
    const bool wasClosing = closing_;
    closing_ = true;
    // Newest first, so Qt hands the popup grab back down the chain.
    while (stack_.size() > level) {
        QPointer<PopupWindow> popup = stack_.back();
        stack_.pop_back();
        if (popup) {
            popup->hide();
            // choose reaches close from a window's own handler, so deletion waits for the event
            // loop.
            popup->deleteLater();
        }
    }
    // The catcher goes away only when the whole menu closes.
    if (level == 0 && catcher_)
        catcher_->hide();
    closing_ = wasClosing;
}

void QtPopupMenu::popupClosed(const PopupWindow* popup)
{
    if (!closing_)
        closeFrom(levelOf(popup));
}

void QtPopupMenu::choose(int32_t item)
{
    close();
    // Reported from the event loop: the command may open dialogs or unload the menu, which
    // must not happen inside the popup's own event handler.
    // The command may also release this menu: the call holds its own copy of the handler.
    QPointer<QObject> alive = guard_.get();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, item] {
            // guard_ is destroyed with the menu, so the QPointer is null and a call still queued
            // after that returns without touching this.
            if (!alive)
                return;
            const auto handler = click;
            if (handler)
                handler(item);
        },
        Qt::QueuedConnection);
}

void QtPopupMenu::highlight(int32_t item)
{
    const PopupItem* it = find(item);
    if (!it || !itemHighlight)
        return;
    // Whether the item is a separator is read from its caption.
    itemHighlight(item, it->enabled, parseMenuCaption(it->caption).separator);
}

void QtPopupMenu::pointerOver(PopupWindow* popup)
{
    // Staying on the same level changes nothing; moving to another tells the old level, so that
    // coming back onto its selected item points at it again.
    if (pointed_ == popup)
        return;
    if (pointed_)
        pointed_->pointerLeft();
    pointed_ = popup;
}

PopupWindow* QtPopupMenu::popupAt(const QPoint& global) const
{
    // Searched from the newest level down, as a submenu may cover part of the level it opened
    // from.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (*it && (*it)->isVisible() && (*it)->geometry().contains(global))
            return it->data();
    return nullptr;
}

std::vector<PopupWindow*> QtPopupMenu::openPopups() const
{
    std::vector<PopupWindow*> open;
    for (const auto& popup : stack_)
        if (popup)
            open.push_back(popup.data());
    return open;
}
