#pragma once
#include <cstdint>
#include <functional>
#include <string>

class QPainter;  // what drawItem paints with
class ImageList; // the menu's pictures, defined with the tray windows

// An owner-drawn popup menu. Items are numbered 1, 2, 3, ... in the order they are added;
// parent 0 is the top level. In captions "&" marks the access letter, "-" alone is a
// separator, "-Text" a separator headed by Text, and a leading "|" starts a new column.
class PopupMenu
{
  public:
    virtual ~PopupMenu() = default;

    virtual int32_t itemCount() const = 0; // sub-items count too
    // The image list's pictures, indexed from 0; -1 in addItem means no image.
    virtual void setMenuImageList(const ImageList* imageList) = 0;
    // Gives the new item's number, usable as a parent at once.
    virtual int32_t addItem(const std::string& caption, const std::string& text, int32_t number,
                            int32_t parent, int32_t image, bool checked, bool enabled,
                            const std::string& key) = 0;
    // Removes every item below the keyed one; that item keeps its number.
    virtual bool clearSubItems(const std::string& key) = 0;
    virtual int32_t itemIndex(const std::string& key) const = 0;
    virtual std::string itemKey(int32_t item) const = 0;
    virtual void setItemChecked(int32_t item, bool checked) = 0;
    virtual void setItemEnabled(int32_t item, bool enabled) = 0; // a disabled item cannot be chosen
    virtual void setItemOwnerDraw(int32_t item, bool ownerDraw) = 0;
    // Shows the menu at a screen point in pixels.
    virtual bool popUp(int32_t x, int32_t y, int32_t flags, bool wait) = 0;
    virtual int32_t itemParent(int32_t item) const = 0;
    virtual int32_t itemHeight(int32_t item) const = 0; // pixels, valid once the items exist
    // The item heads a submenu whose items do not exist yet: SubmenuOpening makes them the
    // first time it opens. Lets a huge menu be rebuilt without making every item up front.
    virtual void setItemDeferred(int32_t item, bool deferred) = 0;

    // Events.
    std::function<void(int32_t item)> click;
    // The edges and drawDefault are in-out; drawDefault true has the menu draw the item
    // itself in the rectangle as left.
    std::function<void(QPainter* painter, int32_t item, int32_t& left, int32_t& top, int32_t& right,
                       int32_t& bottom, bool selected, bool checked, bool disabled,
                       bool& drawDefault)>
        drawItem;
    std::function<void(int32_t item, bool enabled, bool separator)> itemHighlight;
    std::function<void(int32_t item, int32_t& width, int32_t& height)> measureItem;
    // A deferred item's submenu is about to open for the first time.
    std::function<void(int32_t item)> submenuOpening;
};
