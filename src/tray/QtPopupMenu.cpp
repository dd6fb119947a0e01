#include "tray/QtPopupMenu.h"

#include "core/UnexpectedError.h"
#include "tray/MenuCaption.h"
#include "tray/PopupWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace
{

const std::vector<int32_t> kNoChildren;

QRect screenAround(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

QtPopupMenu::QtPopupMenu() : guard_(std::make_unique<QObject>()) {}

QtPopupMenu::~QtPopupMenu()
{
    closing_ = true;
    for (auto& popup : made_)
        delete popup.data();
}

QtPopupMenu::Item& QtPopupMenu::at(int32_t item)
{
    if (item < 1 || item > itemCount())
        throw TamboroError(kSubscriptOutOfRange, "Subscript out of range", "PopupMenu");
    return items_[static_cast<size_t>(item - 1)];
}

const QtPopupMenu::Item* QtPopupMenu::find(int32_t item) const
{
    if (item < 1 || item > itemCount())
        return nullptr;
    return &items_[static_cast<size_t>(item - 1)];
}

const std::vector<int32_t>& QtPopupMenu::children(int32_t parent) const
{
    if (parent == 0)
        return topLevel_;
    const Item* head = find(parent);
    return head ? head->children : kNoChildren;
}

bool QtPopupMenu::hasSubmenu(int32_t item) const
{
    const Item* it = find(item);
    return it && (it->deferred || !it->children.empty());
}

int32_t QtPopupMenu::addItem(const std::string& caption, const std::string& /*text*/,
                             int32_t /*number*/, int32_t parent, int32_t image, bool checked,
                             bool enabled, const std::string& key)
{
    if (parent != 0)
        at(parent); // must exist
    Item item;
    item.caption = caption;
    item.key = key;
    item.parent = parent;
    item.image = image;
    item.checked = checked;
    item.enabled = enabled;
    items_.push_back(std::move(item));
    const auto number = static_cast<int32_t>(items_.size());
    (parent == 0 ? topLevel_ : at(parent).children).push_back(number);
    return number;
}

bool QtPopupMenu::clearSubItems(const std::string& key)
{
    const int32_t head = itemIndex(key);
    if (head == 0)
        return false;
    // Windows open on the old items would point at numbers about to change.
    close();
    std::vector<int32_t> gone;
    std::vector<int32_t> todo = at(head).children;
    while (!todo.empty()) {
        const int32_t n = todo.back();
        todo.pop_back();
        gone.push_back(n);
        const auto& children = at(n).children;
        todo.insert(todo.end(), children.begin(), children.end());
    }
    at(head).children.clear();
    if (gone.empty())
        return true;

    // Close the gaps: the items after the removed ones move down, parents follow.
    std::vector<char> removed(items_.size() + 1, 0);
    for (int32_t n : gone)
        removed[static_cast<size_t>(n)] = 1;
    std::vector<int32_t> renumber(items_.size() + 1, 0);
    std::vector<Item> kept;
    kept.reserve(items_.size() - gone.size());
    for (size_t n = 1; n <= items_.size(); ++n) {
        if (removed[n])
            continue;
        kept.push_back(std::move(items_[n - 1]));
        renumber[n] = static_cast<int32_t>(kept.size());
    }
    for (auto& item : kept) {
        item.parent = item.parent == 0 ? 0 : renumber[static_cast<size_t>(item.parent)];
        for (auto& child : item.children)
            child = renumber[static_cast<size_t>(child)];
    }
    for (auto& child : topLevel_)
        child = renumber[static_cast<size_t>(child)];
    items_ = std::move(kept);
    return true;
}

int32_t QtPopupMenu::itemIndex(const std::string& key) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].key == key)
            return static_cast<int32_t>(i + 1);
    return 0;
}

std::string QtPopupMenu::itemKey(int32_t item) const
{
    return const_cast<QtPopupMenu*>(this)->at(item).key;
}

void QtPopupMenu::setItemChecked(int32_t item, bool checked)
{
    at(item).checked = checked;
    for (auto& popup : stack_)
        if (popup)
            popup->update();
}

void QtPopupMenu::setItemEnabled(int32_t item, bool enabled)
{
    at(item).enabled = enabled;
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
}

int32_t QtPopupMenu::itemParent(int32_t item) const
{
    return const_cast<QtPopupMenu*>(this)->at(item).parent;
}

int32_t QtPopupMenu::itemHeight(int32_t item) const
{
    auto& self = *const_cast<QtPopupMenu*>(this);
    const int32_t parent = self.at(item).parent;
    const MenuLayout layout = layoutMenu(self, parent, QApplication::style(), menuFont());
    for (const auto& row : layout.rows)
        if (row.item == item)
            return row.rect.height();
    return 0;
}

bool QtPopupMenu::popUp(int32_t x, int32_t y, int32_t /*flags*/, bool /*wait*/)
{
    close();
    if (topLevel_.empty())
        return false;
    armed_ = false;
    std::erase_if(made_, [](const QPointer<PopupWindow>& p) { return p.isNull(); });
    auto* popup = new PopupWindow(*this, 0);
    made_.emplace_back(popup);
    stack_.emplace_back(popup);

    const QPoint at(x, y);
    const QRect screen = screenAround(at);
    popup->fitHeight(screen.height());
    QSize size = popup->size();
    QPoint pos = at;
    if (pos.x() + size.width() > screen.right() + 1)
        pos.rx() -= size.width();
    if (pos.y() + size.height() > screen.bottom() + 1)
        pos.ry() -= size.height();
    pos.setX(std::clamp(pos.x(), screen.left(),
                        std::max(screen.left(), screen.right() + 1 - size.width())));
    pos.setY(std::clamp(pos.y(), screen.top(),
                        std::max(screen.top(), screen.bottom() + 1 - size.height())));
    popup->move(pos);
    popup->show();
    popup->raise();
    popup->activateWindow();
    return true;
}

PopupWindow* QtPopupMenu::openSubmenu(PopupWindow* from, int32_t item, const QRect& row)
{
    closeAbove(from);
    if (!find(item))
        return nullptr;
    if (find(item)->deferred) {
        at(item).deferred = false;
        if (submenuOpening)
            submenuOpening(item);
    }
    // Looked up again: making the items may have moved them.
    if (!find(item) || find(item)->children.empty())
        return nullptr;

    auto* popup = new PopupWindow(*this, item);
    made_.emplace_back(popup);
    stack_.emplace_back(popup);

    const QRect screen = screenAround(row.center());
    popup->fitHeight(screen.height());
    const QSize size = popup->size();
    const int overlap =
        QApplication::style()->pixelMetric(QStyle::PM_SubMenuOverlap, nullptr, popup);
    const int frame =
        QApplication::style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, popup) +
        QApplication::style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, popup);
    const int rightX = row.right() + 1 + (overlap < 0 ? 0 : -overlap);
    const int leftX = from->geometry().left() - size.width() + (overlap < 0 ? 0 : overlap);
    const bool roomRight = rightX + size.width() <= screen.right() + 1;
    const bool roomLeft = leftX >= screen.left();
    // To the right unless there is no room; a level that had to open to the left keeps its
    // own submenus on the left, so that none opens back over the levels it came from.
    const bool toLeft = from->opensLeft() ? roomLeft || !roomRight : !roomRight;
    popup->setOpensLeft(toLeft);
    QPoint pos(toLeft ? leftX : rightX, row.top() - frame);
    if (pos.y() + size.height() > screen.bottom() + 1)
        pos.setY(screen.bottom() + 1 - size.height());
    pos.setX(std::max(pos.x(), screen.left()));
    pos.setY(std::max(pos.y(), screen.top()));
    popup->move(pos);
    popup->show();
    popup->raise();
    return popup;
}

void QtPopupMenu::closeAbove(PopupWindow* popup)
{
    for (size_t i = 0; i < stack_.size(); ++i)
        if (stack_[i] == popup) {
            closeFrom(i + 1);
            return;
        }
}

void QtPopupMenu::close()
{
    closeFrom(0);
}

void QtPopupMenu::closeFrom(size_t level)
{
    if (level >= stack_.size())
        return;
    const bool wasClosing = closing_;
    closing_ = true;
    // Newest first, so Qt hands the popup grab back down the chain.
    while (stack_.size() > level) {
        QPointer<PopupWindow> popup = stack_.back();
        stack_.pop_back();
        if (popup) {
            popup->hide();
            popup->deleteLater();
        }
    }
    closing_ = wasClosing;
}

void QtPopupMenu::popupClosed(PopupWindow* popup)
{
    if (closing_)
        return;
    for (size_t i = 0; i < stack_.size(); ++i)
        if (stack_[i] == popup) {
            closeFrom(i);
            return;
        }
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
    const Item* it = find(item);
    if (!it || !itemHighlight)
        return;
    itemHighlight(item, it->enabled, parseMenuCaption(it->caption).separator);
}

void QtPopupMenu::pointerOver(PopupWindow* popup)
{
    if (pointed_ == popup)
        return;
    if (pointed_)
        pointed_->pointerLeft();
    pointed_ = popup;
}

PopupWindow* QtPopupMenu::popupAt(const QPoint& global) const
{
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
