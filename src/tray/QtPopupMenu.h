#pragma once
#include "tray/PopupMenu.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PopupWindow;
class QPoint;
class QRect;

// The popup menu drawn by ourselves, with one Qt::Popup window per open level, since Qt's
// own menu cannot break columns where we ask. All on the UI thread.
class QtPopupMenu final : public PopupMenu
{
  public:
    struct Item {
        std::string caption;
        std::string key;
        int32_t parent = 0;
        int32_t image = -1;
        bool checked = false;
        bool enabled = true;
        bool ownerDraw = false;
        bool deferred = false;
        std::vector<int32_t> children;
    };

    QtPopupMenu();
    ~QtPopupMenu() override;

    // PopupMenu
    int32_t itemCount() const override { return static_cast<int32_t>(items_.size()); }
    void setMenuImageList(const ImageList* imageList) override { images_ = imageList; }
    int32_t addItem(const std::string& caption, const std::string& text, int32_t number,
                    int32_t parent, int32_t image, bool checked, bool enabled,
                    const std::string& key) override;
    bool clearSubItems(const std::string& key) override;
    int32_t itemIndex(const std::string& key) const override;
    std::string itemKey(int32_t item) const override;
    void setItemChecked(int32_t item, bool checked) override;
    void setItemEnabled(int32_t item, bool enabled) override;
    void setItemOwnerDraw(int32_t item, bool ownerDraw) override;
    // Opens the top level with its corner at (x, y), turned away from the screen's edges.
    // Never blocks: a chosen item's Click arrives from the event loop once the menu closed.
    bool popUp(int32_t x, int32_t y, int32_t flags, bool wait) override;
    int32_t itemParent(int32_t item) const override;
    int32_t itemHeight(int32_t item) const override;
    void setItemDeferred(int32_t item, bool deferred) override;

    // The open windows, the top level first; empty while the menu is closed.
    std::vector<PopupWindow*> openPopups() const;
    bool isOpen() const { return !stack_.empty(); }
    // Closes every open window without choosing anything.
    void close();

    // For the popup windows.
    const Item* find(int32_t item) const;
    const std::vector<int32_t>& children(int32_t parent) const;
    const ImageList* images() const { return images_; }
    bool hasSubmenu(int32_t item) const;
    // Opens the submenu of `item` from the row at `row` (global coordinates) of `from`.
    PopupWindow* openSubmenu(PopupWindow* from, int32_t item, const QRect& row);
    // Closes the windows opened from `popup`, keeping it open.
    void closeAbove(PopupWindow* popup);
    // `popup` went away (closed by itself or by the system): so do those opened from it.
    void popupClosed(PopupWindow* popup);
    // Closes the menu and reports the choice.
    void choose(int32_t item);
    void highlight(int32_t item);
    // The pointer is over `popup` (null: over none); the level it left is told.
    void pointerOver(PopupWindow* popup);
    // The topmost open window holding the global point, or null.
    PopupWindow* popupAt(const QPoint& global) const;
    // Mouse moves and presses reach the topmost window; it hands them on with these.
    void setArmed(bool armed) { armed_ = armed; }
    bool armed() const { return armed_; }

  private:
    std::vector<Item> items_;
    std::vector<int32_t> topLevel_;
    std::vector<QPointer<PopupWindow>> stack_;
    std::vector<QPointer<PopupWindow>> made_;
    QPointer<PopupWindow> pointed_;  // the level under the pointer
    std::unique_ptr<QObject> guard_; // queued Click calls die with the menu
    const ImageList* images_ = nullptr;
    bool armed_ = false;
    bool closing_ = false;

    Item& at(int32_t item);
    void closeFrom(size_t level);
};
