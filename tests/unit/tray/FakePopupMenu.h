/*
 * Keeps a popup menu's items in a vector so tests can read back the captions, keys, parents and
 * flags that the tray menu code sets through PopupMenu. Items are numbered from 1 in the order
 * they were added, item n living at items[n - 1], and a parent of 0 means the top level. Each
 * override that takes an item number goes through at(), which throws a subscript-out-of-range
 * error outside 1..itemCount. open() does the component's part when a submenu opens, and
 * children() lists one parent's direct children in item order.
 */
#pragma once
// A popup menu that only keeps its items, for the tests of the tray menu's logic.
#include "core/UnexpectedError.h"
#include "tray/PopupMenu.h"

#include <string>
#include <vector>

class FakePopupMenu : public PopupMenu
{
  public:
    struct Item {
        std::string caption, key;
        int32_t parent = 0;
        MenuImage image = MenuImage::None;
        bool checked = false, enabled = true, ownerDraw = false, deferred = false;
    };
    std::vector<Item> items; // item n at n - 1
    const ImageList* images = nullptr;
    int32_t failingKeyItem = 0; // itemKey of this item fails with failingKeyNumber
    // Zero turns the failure off, whatever failingKeyItem holds.
    int32_t failingKeyNumber = 0;

    Item& at(int32_t n)
    {
        if (n < 1 || n > itemCount())
            throw TamboroError(kSubscriptOutOfRange, "no item " + std::to_string(n), "PopupMenu");
        return items[static_cast<size_t>(n - 1)];
    }
    // Reuses the range check of the non-const overload; nothing is written through the cast.
    const Item& at(int32_t n) const { return const_cast<FakePopupMenu*>(this)->at(n); }

    int32_t itemCount() const override { return static_cast<int32_t>(items.size()); }
    void setMenuImageList(const ImageList* list) override { images = list; }
    int32_t addItem(const std::string& caption, int32_t parent, MenuImage image, bool checked,
                    bool enabled, const std::string& key) override
    {
        // Looking the parent up first makes an unknown parent throw before anything is appended,
        // so an item added here always has a lower number than its children.
        if (parent != 0)
            at(parent);
        items.push_back({caption, key, parent, image, checked, enabled, false, false});
        return itemCount();
    }
    // The tray menu only ever clears the last items, so removing them from the end is enough.
    bool clearSubItems(const std::string& key) override
    {
        const int32_t head = itemIndex(key);
        if (head == 0)
            return false;
        // Indexed by item number, with slot 0 unused; one forward pass reaches every descendant
        // because parents come first. Example: with head 1, item 35 (parent 1) and item 40 (parent
        // 35) are both marked, and item 1 itself is not.
        std::vector<bool> gone(items.size() + 1, false);
        for (int32_t n = 1; n <= itemCount(); ++n) {
            const int32_t p = at(n).parent;
            gone[static_cast<size_t>(n)] = p == head || (p != 0 && gone[static_cast<size_t>(p)]);
        }
        while (!items.empty() && gone[items.size()])
            items.pop_back();
        // A marked item still present after popping sits before an unmarked one.
        for (size_t n = 1; n <= items.size(); ++n)
            if (gone[n])
                throw TamboroError(kInternalError, "the fake removes only trailing items");
        return true;
    }
    int32_t itemIndex(const std::string& key) const override
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].key == key)
                return static_cast<int32_t>(i + 1);
        return 0;
    }
    std::string itemKey(int32_t n) const override
    {
        // Checked before the range, so a failure can be set on any number.
        if (n == failingKeyItem && failingKeyNumber != 0)
            throw TamboroError(failingKeyNumber, "the item cannot tell its key", "PopupMenu");
        return at(n).key;
    }
    void setItemChecked(int32_t n, bool v) override { at(n).checked = v; }
    void setItemEnabled(int32_t n, bool v) override { at(n).enabled = v; }
    void setItemOwnerDraw(int32_t n, bool v) override { at(n).ownerDraw = v; }
    bool popUp(int32_t, int32_t) override { return true; }
    int32_t itemParent(int32_t n) const override { return at(n).parent; }
    // Separators are 9 pixels, section titles 17, everything else 22.
    int32_t itemHeight(int32_t n) const override
    {
        const std::string& c = at(n).caption;
        // For example "-" gives 9, "-Playlist" 17, and "" or "&Play" 22.
        return c == "-" ? 9 : (!c.empty() && c[0] == '-') ? 17 : 22;
    }
    void setItemDeferred(int32_t n, bool v) override { at(n).deferred = v; }

    // What the component does when a submenu opens.
    void open(int32_t n)
    {
        // Only a deferred item calls back, and clearing its flag first means a second open does
        // nothing.
        if (at(n).deferred) {
            at(n).deferred = false;
            if (submenuOpening)
                submenuOpening(n);
        }
    }
    std::vector<int32_t> children(int32_t parent) const
    {
        std::vector<int32_t> out;
        for (int32_t n = 1; n <= itemCount(); ++n)
            if (at(n).parent == parent)
                out.push_back(n);
        return out;
    }
};
