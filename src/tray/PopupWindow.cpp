#include "tray/PopupWindow.h"

#include "tray/ImageList.h"
#include "tray/MenuCaption.h"
#include "tray/QtPopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <map>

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
    return std::max(1, style->pixelMetric(QStyle::PM_MenuPanelWidth));
}

// The option of one row as far as it does not depend on the window showing it.
void fillOption(QStyleOptionMenuItem* option, const QtPopupMenu& menu, const MenuLayout& layout,
                const MenuLayout::Row& row)
{
    const QtPopupMenu::Item* item = menu.find(row.item);
    option->state = QStyle::State_None;
    if (row.enabled)
        option->state |= QStyle::State_Enabled;
    else
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    option->menuHasCheckableItems = layout.checkable;
    option->checkType = item && item->checked ? QStyleOptionMenuItem::NonExclusive
                                              : QStyleOptionMenuItem::NotCheckable;
    option->checked = item && item->checked;
    option->menuItemType = row.separator ? QStyleOptionMenuItem::Separator
                           : row.submenu ? QStyleOptionMenuItem::SubMenu
                                         : QStyleOptionMenuItem::Normal;
    if (item && menu.images() && !row.separator)
        option->icon = menu.images()->icon(item->image);
    option->text = row.text;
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
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace

QFont menuFont()
{
    return QApplication::font("QMenu");
}

MenuLayout layoutMenu(QtPopupMenu& menu, int32_t parent, const QStyle* style, const QFont& font)
{
    MenuLayout layout;
    const QFontMetrics metrics(font);
    const QFontMetrics titleMetrics(titleFont(font));
    const int frame = frameWidth(style);
    const int hmargin = style->pixelMetric(QStyle::PM_MenuHMargin);
    const int vmargin = style->pixelMetric(QStyle::PM_MenuVMargin);
    const int iconSize = style->pixelMetric(QStyle::PM_SmallIconSize);

    const std::vector<int32_t> children = menu.children(parent);
    for (int32_t n : children) {
        const QtPopupMenu::Item* item = menu.find(n);
        if (item->checked)
            layout.checkable = true;
        if (menu.images() && !menu.images()->icon(item->image).isNull())
            layout.maxIconWidth = iconSize + 4;
    }

    QStyleOptionMenuItem base;
    base.palette = QApplication::palette("QMenu");
    base.font = font;
    base.fontMetrics = metrics;

    // Rows of one kind in one column measure alike but for their text, and a style's size
    // grows with the text's: the style is asked once per kind and column, with the widest
    // text, so that a menu of thousands of items still opens at once. Owner-drawn items are
    // measured one by one, since their handler may change each.
    struct Kind {
        int widestText = 0;
        size_t example = 0;
        QSize size;
    };
    std::map<std::pair<int, int>, Kind> kinds;
    std::vector<int> textWidths;
    std::vector<QSize> ownSizes(children.size());
    layout.rows.reserve(children.size());
    textWidths.reserve(children.size());
    int column = 0;
    for (int32_t n : children) {
        const QtPopupMenu::Item* item = menu.find(n);
        const MenuCaption caption = parseMenuCaption(item->caption);
        MenuLayout::Row row;
        row.item = n;
        row.separator = caption.separator;
        row.submenu = !caption.separator && menu.hasSubmenu(n);
        row.enabled = item->enabled;
        row.accessKey = caption.accessKey;
        row.text = QString::fromLocal8Bit(caption.text);
        if (caption.columnBreak && !layout.rows.empty())
            ++column;
        row.column = column;
        const bool icon =
            !row.separator && menu.images() && !menu.images()->icon(item->image).isNull();
        const int textWidth =
            row.separator
                ? (row.text.isEmpty() ? 2 : titleMetrics.horizontalAdvance(visibleText(row.text)))
                : metrics.horizontalAdvance(visibleText(row.text));
        const int kind = (row.separator ? 1 : 0) | (row.separator && !row.text.isEmpty() ? 2 : 0) |
                         (row.submenu ? 4 : 0) | (icon ? 8 : 0) | (item->checked ? 16 : 0) |
                         (item->ownerDraw ? 32 : 0);
        Kind& k = kinds[{column, kind}];
        if (k.widestText == 0 || textWidth > k.widestText) {
            k.widestText = textWidth;
            k.example = layout.rows.size();
        }
        textWidths.push_back(textWidth);
        row.rect = QRect(0, 0, 0, kind); // the kind, until the real size is known
        layout.rows.push_back(std::move(row));
    }

    auto measure = [&](size_t index, int textWidth) {
        const MenuLayout::Row& row = layout.rows[index];
        QStyleOptionMenuItem option = base;
        fillOption(&option, menu, layout, row);
        QSize size(textWidth, 2);
        if (!row.separator) {
            size.setHeight(metrics.height());
            if (!option.icon.isNull())
                size.setHeight(std::max(size.height(), iconSize));
        }
        return style->sizeFromContents(QStyle::CT_MenuItem, &option, size, nullptr);
    };
    for (auto& [key, kind] : kinds)
        if (!(key.second & 32))
            kind.size = measure(kind.example, kind.widestText);

    std::vector<int> columnWidth(static_cast<size_t>(column) + 1, 0);
    std::vector<int> columnY(static_cast<size_t>(column) + 1, frame + vmargin);
    int bottom = frame + vmargin;
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        MenuLayout::Row& row = layout.rows[i];
        const int kind = row.rect.height();
        QSize size;
        if (kind & 32) {
            size = measure(i, textWidths[i]);
            if (menu.measureItem) {
                int32_t width = size.width();
                int32_t height = size.height();
                menu.measureItem(row.item, width, height);
                size = QSize(std::max(0, width), std::max(0, height));
            }
        } else {
            size = kinds[{row.column, kind}].size;
        }
        int& y = columnY[static_cast<size_t>(row.column)];
        row.rect = QRect(0, y, size.width(), size.height());
        y += size.height();
        bottom = std::max(bottom, y);
        columnWidth[static_cast<size_t>(row.column)] =
            std::max(columnWidth[static_cast<size_t>(row.column)], size.width());
    }

    // Every item of a column is as wide as the column's widest.
    int x = frame + hmargin;
    for (int width : columnWidth) {
        layout.columnLeft.push_back(x);
        x += width;
    }
    for (auto& row : layout.rows) {
        row.rect.moveLeft(layout.columnLeft[static_cast<size_t>(row.column)]);
        row.rect.setWidth(columnWidth[static_cast<size_t>(row.column)]);
    }
    layout.size = QSize(x + hmargin + frame, bottom + vmargin + frame);
    return layout;
}

PopupWindow::PopupWindow(QtPopupMenu& menu, int32_t parentItem)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), menu_(menu), parentItem_(parentItem)
{
    setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
    setMouseTracking(true);
    setFont(menuFont());
    setPalette(QApplication::palette("QMenu"));
    layout_ = layoutMenu(menu_, parentItem_, style(), font());
    resize(layout_.size);

    submenuTimer_.setSingleShot(true);
    submenuTimer_.setInterval(
        std::max(0, style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, this)));
    connect(&submenuTimer_, &QTimer::timeout, this, &PopupWindow::syncSubmenu);
    scrollTimer_.setInterval(40);
    connect(&scrollTimer_, &QTimer::timeout, this, [this] { scrollBy(scrollDirection_ * 8); });
}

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
    const int offset = scrollable_ ? scrollerHeight_ - scroll_ : 0;
    for (const auto& row : layout_.rows)
        if (row.item == item)
            return row.rect.translated(0, offset);
    return QRect();
}

int32_t PopupWindow::selectedItem() const
{
    return selected_ < 0 ? 0 : layout_.rows[static_cast<size_t>(selected_)].item;
}

int PopupWindow::rowAt(const QPoint& pos) const
{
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
    return r.enabled || style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this);
}

void PopupWindow::select(int row, bool fromMouse)
{
    if (row != selected_) {
        selected_ = row;
        update();
        if (row >= 0)
            menu_.highlight(layout_.rows[static_cast<size_t>(row)].item);
    }
    if (fromMouse)
        submenuTimer_.start();
}

void PopupWindow::hoverAt(const QPoint& pos)
{
    if (scrollable_) {
        const int direction = pos.y() < contentTop() ? -1 : pos.y() >= contentBottom() ? 1 : 0;
        if (direction != scrollDirection_) {
            scrollDirection_ = direction;
            direction ? scrollTimer_.start() : scrollTimer_.stop();
        }
    }
    const int row = rowAt(pos);
    if (row == hovered_)
        return;
    hovered_ = row;
    if (row < 0)
        return;
    menu_.setArmed(true);
    const auto& r = layout_.rows[static_cast<size_t>(row)];
    if (r.separator) {
        // A separator is reported but never shown as selected.
        selected_ = -1;
        update();
        menu_.highlight(r.item);
        submenuTimer_.start();
        return;
    }
    if (row == selected_) {
        // Back from its submenu onto the item that opened it: pointed at anew.
        menu_.highlight(r.item);
        submenuTimer_.start();
        return;
    }
    select(row, true);
}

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
        menu_.highlight(layout_.rows[static_cast<size_t>(selected_)].item);
}

void PopupWindow::pressAt(const QPoint& pos)
{
    menu_.setArmed(true);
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

void PopupWindow::releaseAt(const QPoint& pos)
{
    if (!menu_.armed())
        return;
    const int row = rowAt(pos);
    if (row < 0)
        return;
    const auto& r = layout_.rows[static_cast<size_t>(row)];
    if (!r.separator && r.enabled && !r.submenu)
        menu_.choose(r.item);
}

void PopupWindow::syncSubmenu()
{
    PopupWindow* child = nullptr;
    const auto open = menu_.openPopups();
    for (size_t i = 0; i + 1 < open.size(); ++i)
        if (open[i] == this)
            child = open[i + 1];
    int32_t wanted = 0;
    if (selected_ >= 0) {
        const auto& r = layout_.rows[static_cast<size_t>(selected_)];
        if (r.submenu && r.enabled)
            wanted = r.item;
    }
    if (child && child->parentItem() == wanted)
        return;
    if (child)
        menu_.closeAbove(this);
    if (wanted)
        openSelectedSubmenu(false);
}

void PopupWindow::openSelectedSubmenu(bool selectFirst)
{
    if (selected_ < 0)
        return;
    submenuTimer_.stop();
    const auto& r = layout_.rows[static_cast<size_t>(selected_)];
    const QRect local = itemRect(r.item);
    const QRect global(mapToGlobal(local.topLeft()), local.size());
    PopupWindow* child = menu_.openSubmenu(this, r.item, global);
    if (child && selectFirst)
        child->selectFirst();
}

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
        menu_.choose(r.item);
    }
}

void PopupWindow::refreshStates()
{
    for (auto& row : layout_.rows)
        if (const QtPopupMenu::Item* item = menu_.find(row.item))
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
    int i = selected_ >= 0 ? selected_ : (step > 0 ? -1 : count);
    for (int tries = 0; tries < count; ++tries) {
        i = ((i + step) % count + count) % count;
        if (choosable(i)) {
            select(i, false);
            ensureVisible(i);
            return;
        }
    }
}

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
        if (selected_ >= 0 && layout_.rows[static_cast<size_t>(selected_)].submenu &&
            layout_.rows[static_cast<size_t>(selected_)].enabled)
            openSelectedSubmenu(true);
        else if (hasColumns && column + 1 < static_cast<int>(layout_.columnLeft.size()))
            moveColumn(1);
        break;
    case Qt::Key_Left:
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
        if (parentItem_ == 0)
            menu_.close();
        else
            closeThisLevel();
        break;
    default: {
        const QString text = event->text();
        if (text.size() == 1 && text[0].unicode() < 128 && text[0].isPrint())
            accessKey(static_cast<char>(text[0].toLower().unicode()));
        break;
    }
    }
    event->accept();
}

void PopupWindow::closeThisLevel()
{
    const auto open = menu_.openPopups();
    for (size_t i = 1; i < open.size(); ++i)
        if (open[i] == this) {
            PopupWindow* parent = open[i - 1];
            menu_.closeAbove(parent);
            // The selection is back on the item that opened this level.
            parent->announceSelection();
            return;
        }
}

void PopupWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    PopupWindow* target = menu_.popupAt(global);
    menu_.pointerOver(target);
    if (target)
        target->hoverAt(target->mapFromGlobal(global));
}

void PopupWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    PopupWindow* target = menu_.popupAt(global);
    if (!target) {
        menu_.close();
        return;
    }
    target->pressAt(target->mapFromGlobal(global));
}

void PopupWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (PopupWindow* target = menu_.popupAt(global))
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
    menu_.popupClosed(this);
}

void PopupWindow::scrollBy(int pixels)
{
    if (!scrollable_)
        return;
    const int frame = frameWidth(style()) + style()->pixelMetric(QStyle::PM_MenuVMargin);
    const int content = layout_.size.height() - 2 * frame;
    const int viewport = contentBottom() - contentTop();
    const int next = std::clamp(scroll_ + pixels, 0, std::max(0, content - viewport));
    if (next != scroll_) {
        scroll_ = next;
        hovered_ = -1;
        update();
    }
}

void PopupWindow::ensureVisible(int row)
{
    if (!scrollable_)
        return;
    const QRect r = itemRect(layout_.rows[static_cast<size_t>(row)].item);
    if (r.top() < contentTop())
        scrollBy(r.top() - contentTop());
    else if (r.bottom() >= contentBottom())
        scrollBy(r.bottom() + 1 - contentBottom());
}

void PopupWindow::initOption(QStyleOptionMenuItem* option, const MenuLayout::Row& row) const
{
    option->initFrom(this);
    option->palette = palette();
    option->font = font();
    option->fontMetrics = fontMetrics();
    fillOption(option, menu_, layout_, row);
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
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);

    painter.save();
    if (scrollable_)
        painter.setClipRect(QRect(0, contentTop(), width(), contentBottom() - contentTop()));
    const int offset = scrollable_ ? scrollerHeight_ - scroll_ : 0;
    for (size_t i = 0; i < layout_.rows.size(); ++i) {
        const auto& row = layout_.rows[i];
        const QRect rect = row.rect.translated(0, offset);
        if (!rect.intersects(event->rect()))
            continue;
        QStyleOptionMenuItem option;
        initOption(&option, row);
        option.rect = rect;
        const bool selected = static_cast<int>(i) == selected_;
        if (selected && !row.separator)
            option.state |= QStyle::State_Selected;

        const QtPopupMenu::Item* item = menu_.find(row.item);
        bool drawDefault = true;
        if (item->ownerDraw && menu_.drawItem) {
            int32_t left = rect.left();
            int32_t top = rect.top();
            int32_t right = rect.left() + rect.width();
            int32_t bottom = rect.top() + rect.height();
            drawDefault = false;
            painter.save();
            menu_.drawItem(&painter, row.item, left, top, right, bottom, selected, item->checked,
                           !row.enabled, drawDefault);
            painter.restore();
            option.rect = QRect(left, top, right - left, bottom - top);
        }
        if (drawDefault)
            style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }
    painter.restore();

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

// Kept with this file, so that linking the popup does not pull in the rest of the tray.
#include "moc_PopupWindow.cpp"
