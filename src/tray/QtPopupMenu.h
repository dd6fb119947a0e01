#pragma once
#include "core/Signal.h"
#include "tray/PopupHost.h"
#include "tray/PopupMenu.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The popup menu drawn by ourselves, with one Qt::Popup window per open level, since Qt's
// own menu cannot break columns where we ask. All on the UI thread.
class ClickCatcher;

class QtPopupMenu final : public PopupMenu, public PopupHost
{
  public:
    QtPopupMenu();
    ~QtPopupMenu() override;

    // PopupMenu
    int32_t itemCount() const override { return static_cast<int32_t>(items_.size()); }
    void setMenuImageList(const ImageList* imageList) override { images_ = imageList; }
    int32_t addItem(const std::string& caption, int32_t parent, MenuImage image, bool checked,
                    bool enabled, const std::string& key) override;
    bool clearSubItems(const std::string& key) override;
    int32_t itemIndex(const std::string& key) const override;
    std::string itemKey(int32_t item) const override;
    void setItemChecked(int32_t item, bool checked) override;
    void setItemEnabled(int32_t item, bool enabled) override;
    void setItemOwnerDraw(int32_t item, bool ownerDraw) override;
    // Opens the top level with its corner at (x, y), turned away from the screen's edges.
    // Never blocks: a chosen item's Click arrives from the event loop once the menu closed.
    bool popUp(int32_t x, int32_t y) override;
    int32_t itemParent(int32_t item) const override;
    int32_t itemHeight(int32_t item) const override;
    void setItemDeferred(int32_t item, bool deferred) override;

    // Makes a deferred item's submenu now, as its first opening would.
    void fillDeferred(int32_t item);

    // The open windows, the top level first; empty while the menu is closed.
    std::vector<PopupWindow*> openPopups() const;
    bool isOpen() const { return !stack_.empty(); }

    // PopupHost
    const PopupItem* find(int32_t item) const override;
    const std::vector<int32_t>& children(int32_t parent) const override;
    QIcon icon(const PopupItem& item) const override;
    MenuSize measureOwnerDrawn(int32_t item, MenuSize size) const override;
    std::optional<MenuRect> drawOwnerDrawn(QPainter& painter,
                                           const OwnerDrawnRow& row) const override;
    void highlight(int32_t item) override;
    void choose(int32_t item) override;
    void close() override;
    void setArmed(bool armed) override { armed_ = armed; }
    bool armed() const override { return armed_; }
    PopupWindow* openSubmenu(PopupWindow* from, int32_t item, const QRect& row) override;
    PopupWindow* levelAbove(const PopupWindow* popup) const override;
    PopupWindow* levelBelow(const PopupWindow* popup) const override;
    void closeAbove(const PopupWindow* popup) override;
    void popupClosed(const PopupWindow* popup) override;
    PopupWindow* popupAt(const QPoint& global) const override;
    void pointerOver(PopupWindow* popup) override;

    // For a copy of the menu elsewhere: an item's checked or enabled state changed, and the
    // items below one (0: the top level) changed.
    Signal<int32_t> itemChanged;
    Signal<int32_t> childrenChanged;

  private:
    std::vector<PopupItem> items_;
    std::vector<int32_t> topLevel_;
    std::vector<QPointer<PopupWindow>> stack_;
    std::vector<QPointer<PopupWindow>> made_;
    QPointer<PopupWindow> pointed_;         // the level under the pointer
    std::unique_ptr<QObject> guard_;        // queued Click calls die with the menu
    std::unique_ptr<ClickCatcher> catcher_; // on Wayland sessions, while the menu is open
    const ImageList* images_ = nullptr;
    bool armed_ = false;
    bool closing_ = false;

    PopupItem& at(int32_t item);
    void closeFrom(size_t level);
    // The place of `popup` among the open levels; the count of them when it is not open.
    size_t levelOf(const PopupWindow* popup) const;
};
