#pragma once
// A popup menu that only keeps its items, for the tests of the tray menu's logic.
#include "core/UnexpectedError.h"
#include "tray/PopupMenu.h"

#include <string>
#include <vector>

class FakePopupMenu : public PopupMenu {
public:
    struct Item {
        std::string caption, key;
        int32_t parent = 0, image = -1;
        bool checked = false, enabled = true, ownerDraw = false, deferred = false;
    };
    std::vector<Item> items; // item n at n - 1
    const ImageList* images = nullptr;
    uintptr_t owner = 0;
    bool setupFlag = false;
    int32_t setupValue = 0;
    int32_t failingKeyItem = 0; // ItemKey of this item fails with failingKeyNumber
    int32_t failingKeyNumber = 0;

    Item& At(int32_t n)
    {
        if (n < 1 || n > ItemCount())
            throw TamboroError(kSubscriptOutOfRange, "no item " + std::to_string(n), "PopupMenu");
        return items[static_cast<size_t>(n - 1)];
    }
    const Item& At(int32_t n) const { return const_cast<FakePopupMenu*>(this)->At(n); }

    void SetSetupFlag(bool flag) override { setupFlag = flag; }
    void SetSetupValue(int32_t value) override { setupValue = value; }
    int32_t ItemCount() const override { return static_cast<int32_t>(items.size()); }
    void SetOwnerHwnd(uintptr_t window) override { owner = window; }
    void SetMenuImageList(const ImageList* list) override { images = list; }
    int32_t AddItem(const std::string& caption, const std::string&, int32_t, int32_t parent,
                    int32_t image, bool checked, bool enabled, const std::string& key) override
    {
        if (parent != 0)
            At(parent);
        items.push_back({caption, key, parent, image, checked, enabled, false, false});
        return ItemCount();
    }
    // The tray menu only ever clears the last items, so removing them from the end is enough.
    bool ClearSubItems(const std::string& key) override
    {
        const int32_t head = ItemIndex(key);
        if (head == 0)
            return false;
        std::vector<bool> gone(items.size() + 1, false);
        for (int32_t n = 1; n <= ItemCount(); ++n) {
            const int32_t p = At(n).parent;
            gone[static_cast<size_t>(n)] = p == head || (p != 0 && gone[static_cast<size_t>(p)]);
        }
        while (!items.empty() && gone[items.size()])
            items.pop_back();
        for (size_t n = 1; n <= items.size(); ++n)
            if (gone[n])
                throw TamboroError(kInternalError, "the fake removes only trailing items");
        return true;
    }
    int32_t ItemIndex(const std::string& key) const override
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].key == key)
                return static_cast<int32_t>(i + 1);
        return 0;
    }
    std::string ItemKey(int32_t n) const override
    {
        if (n == failingKeyItem && failingKeyNumber != 0)
            throw TamboroError(failingKeyNumber, "the item cannot tell its key", "PopupMenu");
        return At(n).key;
    }
    void SetItemChecked(int32_t n, bool v) override { At(n).checked = v; }
    void SetItemEnabled(int32_t n, bool v) override { At(n).enabled = v; }
    void SetItemOwnerDraw(int32_t n, bool v) override { At(n).ownerDraw = v; }
    bool PopUp(int32_t, int32_t, int32_t, bool) override { return true; }
    int32_t ItemParent(int32_t n) const override { return At(n).parent; }
    // Separators are 9 pixels, section titles 17, everything else 22.
    int32_t ItemHeight(int32_t n) const override
    {
        const std::string& c = At(n).caption;
        return c == "-" ? 9 : (!c.empty() && c[0] == '-') ? 17 : 22;
    }
    void SetItemDeferred(int32_t n, bool v) override { At(n).deferred = v; }

    // What the component does when a submenu opens.
    void Open(int32_t n)
    {
        if (At(n).deferred) {
            At(n).deferred = false;
            if (SubmenuOpening)
                SubmenuOpening(n);
        }
    }
    std::vector<int32_t> Children(int32_t parent) const
    {
        std::vector<int32_t> out;
        for (int32_t n = 1; n <= ItemCount(); ++n)
            if (At(n).parent == parent)
                out.push_back(n);
        return out;
    }
};
