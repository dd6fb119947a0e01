#pragma once
#include "tray/MenuImage.h"
#include "tray/MenuLayout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QPainter;  // what drawItem paints with
class ImageList; // the menu's pictures, defined with the tray windows

// An owner-drawn row handed to the menu's drawing handler, in the window's pixels.
struct OwnerDrawnRow {
    int32_t item = 0;
    MenuRect rect;
    bool selected = false;
    bool checked = false;
    bool disabled = false;
};

// An owner-drawn popup menu. Items are numbered 1, 2, 3, ... in the order they are added;
// parent 0 is the top level. In captions "&" marks the access letter, "-" alone is a
// separator, "-Text" a separator headed by Text, and a leading "|" starts a new column.
class PopupMenu
{
  public:
    virtual ~PopupMenu() = default;

    virtual int32_t itemCount() const = 0; // sub-items count too
    // Where the items' pictures come from.
    virtual void setMenuImageList(const ImageList* imageList) = 0;
    // Gives the new item's number, usable as a parent at once.
    virtual int32_t addItem(const std::string& caption, int32_t parent, MenuImage image,
                            bool checked, bool enabled, const std::string& key) = 0;
    // Removes every item below the keyed one; that item keeps its number.
    virtual bool clearSubItems(const std::string& key) = 0;
    virtual int32_t itemIndex(const std::string& key) const = 0;
    virtual std::string itemKey(int32_t item) const = 0;
    virtual void setItemChecked(int32_t item, bool checked) = 0;
    virtual void setItemEnabled(int32_t item, bool enabled) = 0; // a disabled item cannot be chosen
    virtual void setItemOwnerDraw(int32_t item, bool ownerDraw) = 0;
    // Shows the menu at a screen point in pixels.
    virtual bool popUp(int32_t x, int32_t y) = 0;
    virtual int32_t itemParent(int32_t item) const = 0;
    virtual int32_t itemHeight(int32_t item) const = 0; // pixels, valid once the items exist
    // The item heads a submenu whose items do not exist yet: SubmenuOpening makes them the
    // first time it opens. Lets a huge menu be rebuilt without making every item up front.
    virtual void setItemDeferred(int32_t item, bool deferred) = 0;

    // Events.
    std::function<void(int32_t item)> click;
    // Paints an owner-drawn row and gives the part of it left for the menu's own drawing of
    // the item, or nothing when the row is done.
    std::function<std::optional<MenuRect>(QPainter& painter, const OwnerDrawnRow& row)> drawItem;
    std::function<void(int32_t item, bool enabled, bool separator)> itemHighlight;
    // The size an owner-drawn item takes, given the size the menu would give it.
    std::function<MenuSize(int32_t item, MenuSize size)> measureItem;
    // A deferred item's submenu is about to open for the first time.
    std::function<void(int32_t item)> submenuOpening;
};
