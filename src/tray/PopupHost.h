#pragma once
#include "tray/MenuImage.h"
#include "tray/MenuLayout.h"
#include "tray/PopupMenu.h"

#include <QIcon>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PopupWindow;
class QPoint;
class QRect;

// One item of the popup menu.
struct PopupItem {
    std::string caption;
    std::string key;
    int32_t parent = 0;
    MenuImage image = MenuImage::None;
    bool checked = false;
    bool enabled = true;
    bool ownerDraw = false;
    bool deferred = false; // heads a submenu whose items are made when it first opens
    std::vector<int32_t> children;

    bool hasSubmenu() const { return deferred || !children.empty(); }
};

// What an open level of the popup menu asks of the menu it belongs to: the items it shows,
// their owner drawing, and the other open levels it hands input and submenus to.
class PopupHost
{
  public:
    virtual ~PopupHost() = default;

    // The items.
    virtual const PopupItem* find(int32_t item) const = 0; // null for a number out of range
    virtual const std::vector<int32_t>& children(int32_t parent) const = 0;
    virtual QIcon icon(const PopupItem& item) const = 0; // null when it has none
    // The size an owner-drawn item takes, given the size the style asks for.
    virtual MenuSize measureOwnerDrawn(int32_t item, MenuSize size) const = 0;
    // Paints an owner-drawn row; gives the room left for the style's drawing of the item, or
    // nothing when the row is done.
    virtual std::optional<MenuRect> drawOwnerDrawn(QPainter& painter,
                                                   const OwnerDrawnRow& row) const = 0;

    // The levels.
    virtual void highlight(int32_t item) = 0;
    // Closes the menu and reports the choice.
    virtual void choose(int32_t item) = 0;
    // Closes every open level without choosing anything.
    virtual void close() = 0;
    // A press or a move over an item since the menu opened: a release may choose.
    virtual void setArmed(bool armed) = 0;
    virtual bool armed() const = 0;
    // Opens the submenu of `item` from the row at `row` (global coordinates) of `from`.
    virtual PopupWindow* openSubmenu(PopupWindow* from, int32_t item, const QRect& row) = 0;
    // The level opened from `popup`, and the one `popup` was opened from; null when none.
    virtual PopupWindow* levelAbove(const PopupWindow* popup) const = 0;
    virtual PopupWindow* levelBelow(const PopupWindow* popup) const = 0;
    // Closes the levels opened from `popup`, keeping it open.
    virtual void closeAbove(const PopupWindow* popup) = 0;
    // `popup` went away (closed by itself or by the system): so do those opened from it.
    virtual void popupClosed(const PopupWindow* popup) = 0;
    // The topmost open level holding the global point, or null.
    virtual PopupWindow* popupAt(const QPoint& global) const = 0;
    // The pointer is over `popup` (null: over none); the level it left is told.
    virtual void pointerOver(PopupWindow* popup) = 0;
};
