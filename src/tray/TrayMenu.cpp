/*
 * Builds the tray's popup menu and keeps it in step with the core. buildTrayMenu adds a fixed
 * table of rows once, linking each child to its submenu head through the head's key, then hands
 * the "Files in playlist" submenu to rebuildFilesMenu, which lists small playlists at once and
 * fills larger ones group by group as they open. TrayMenuFollower listens to the core's signals
 * and, on each, rebuilds the files submenu, re-enables the transport items or moves a check mark.
 * Later code finds items by key through itemIndex, so the keys in the row table must match the
 * strings looked up further down.
 */
#include "tray/TrayMenu.h"

#include "core/FilePaths.h"
#include "core/SettingValues.h"
#include "playlist/PlaylistEditing.h"
#include "tray/MenuCaption.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace
{

// Playlists of up to this many entries are listed directly; longer ones are split into groups of
// this size, e.g. 45 entries give 1 to 20, 21 to 40 and 41 to 45.
constexpr int32_t kEntriesPerGroup = 20;
// Within one list of entries a new column starts after every this many.
constexpr int32_t kEntriesPerColumn = 10;
// The error number that onTrayMenuItemHighlight reports as unexpected instead of clearing the
// text.
constexpr int32_t kCannotCarryOut = 17;

// Which rows take their check from the random setting: the loop row is checked when random is off.
enum class Check { No, WhenLoop, WhenRandom };

// One item of the menu table. Rows are added in order, so a submenu head must come before the rows
// under it.
struct Row {
    const char* caption;
    // Found later by itemIndex, and named in the under field of the head's children; "" for rows
    // never looked up.
    const char* key;
    MenuImage image;
    const char* under; // the key of the submenu's head; "" for the top level
    Check checked;
    bool enabled;
};

std::string websiteCaption()
{
    // The access marker goes before the first letter of the host name.
    std::string address = kProductWebsite;
    const size_t scheme = address.find("://");
    address.insert(scheme == std::string::npos ? 0 : scheme + 3, "&");
    return "Visit " + address;
}

// A leading "|" starts a new column; the name comes from the playlist and the stream names.
std::string entryCaption(const Core& core, int32_t n, bool newColumn)
{
    std::string caption = newColumn ? "|" : "";
    caption += literalCaption(displayName(entryName(core.playlist, core.streamNames, n)));
    return caption;
}

// A column breaks when n-1 is a multiple of kEntriesPerColumn and n is not the list's first: from
// first 1, entry 11 opens a second column; from first 21, entry 21 does not but 31 does. The key
// is n in decimal, so checkEntry and keyNumber find the item again.
void addEntry(Core& core, PopupMenu& menu, int32_t parent, int32_t n, int32_t first)
{
    const bool newColumn = (n - 1) % kEntriesPerColumn == 0 && n != first;
    menu.addItem(entryCaption(core, n, newColumn), parent, MenuImage::File, n == playingEntry(core),
                 true, std::to_string(n));
}

// Checks or clears the item of entry n, when the menu has made it.
void checkEntry(PopupMenu& menu, int32_t n, bool checked)
{
    // Entries count from 1; 0 is what playingEntry gives when nothing plays.
    if (n <= 0)
        return;
    // In a group not yet opened the entry has no item, so no check is set.
    if (const int32_t item = menu.itemIndex(std::to_string(n)); item > 0)
        menu.setItemChecked(item, checked);
}

} // namespace

int32_t playingEntry(const Core& core)
{
    const std::optional<PlayState> state = core.status.state();
    const int32_t n = core.playlist.currentIndex();
    // Stopped, an empty status or a current index that is no longer an entry all give 0.
    if ((state == PlayState::Playing || state == PlayState::Paused) && core.playlist.isEntry(n))
        return n;
    return 0;
}

int32_t topLevelMenuHeight(const PopupMenu& menu)
{
    int32_t height = 0;
    // Item 1 is the first row added, "Files in playlist", so its parent is the top level; only
    // items sharing that parent are summed, not submenu rows.
    const int32_t top = menu.itemParent(1);
    for (int32_t i = 1; i <= menu.itemCount(); ++i)
        if (menu.itemParent(i) == top)
            height += menu.itemHeight(i);
    return height;
}

void buildTrayMenu(Core& core, PopupMenu& menu, const ImageList* images,
                   const std::function<void(int32_t)>& setSideBarHeight)
{
    armHandler(core.errors, [&] {
        menu.setMenuImageList(images);

        // Kept in locals because the rows below hold only their c_str pointers, which must stay
        // valid through the loop.
        const std::string website = websiteCaption();
        const std::string email = std::string("&EMail ") + kSupportEMail;
        // "Files in playlist" must stay first for topLevelMenuHeight, and keys such as "Play",
        // "Next" and "Random" are looked up by other functions.
        const Row rows[] = {
            {"&Files in playlist", "Files in playlist", MenuImage::File, "", Check::No, true},
            {"-", "", MenuImage::None, "", Check::No, true},
            {"&Add File", "Add", MenuImage::Add, "", Check::No, true},
            {"Open Playlist", "Open Playlist", MenuImage::OpenPlaylist, "", Check::No, true},
            {"Playlist &Editor", "Playlist Editor", MenuImage::None, "", Check::No, true},
            {"-Playback Controls", "", MenuImage::None, "", Check::No, true},
            {"&Play", "Play", MenuImage::Play, "", Check::No, false},
            {"Pa&use", "Pause", MenuImage::Pause, "", Check::No, false},
            {"&Stop", "Stop", MenuImage::Stop, "", Check::No, false},
            {"-Playlist", "", MenuImage::None, "", Check::No, true},
            {"&Next Song", "Next", MenuImage::Next, "", Check::No, true},
            {"Pre&vious Song", "Previous", MenuImage::Previous, "", Check::No, true},
            {"Sort", "sort", MenuImage::None, "", Check::No, true},
            {"By &whole path", "Path", MenuImage::None, "sort", Check::No, true},
            {"By &file name only", "File Name", MenuImage::None, "sort", Check::No, true},
            {"-", "", MenuImage::None, "sort", Check::No, true},
            {"Randomi&ze", "Randomize", MenuImage::None, "sort", Check::No, true},
            {"-Program", "", MenuImage::None, "", Check::No, true},
            {"Options", "Options", MenuImage::None, "", Check::No, true},
            {"-Song Selection", "", MenuImage::None, "Options", Check::No, true},
            {"Playlist &Loop", "Playlist Loop", MenuImage::None, "Options", Check::WhenLoop, true},
            {"&Random", "Random", MenuImage::None, "Options", Check::WhenRandom, true},
            {"-", "", MenuImage::None, "Options", Check::No, true},
            {"&Volume\\ Balance", "Volume\\ Balance", MenuImage::Volume, "Options", Check::No,
             true},
            {"&Hotkeys", "Hotkeys", MenuImage::Hotkey, "Options", Check::No, true},
            {"Help", "Help", MenuImage::Help, "", Check::No, true},
            {"&Contents", "Contents", MenuImage::Help, "Help", Check::No, true},
            {"-", "", MenuImage::None, "Help", Check::No, true},
            {website.c_str(), "Website", MenuImage::None, "Help", Check::No, true},
            {email.c_str(), "EMail", MenuImage::None, "Help", Check::No, true},
            {"-", "", MenuImage::None, "Help", Check::No, true},
            {"&About", "About", MenuImage::None, "Help", Check::No, true},
            {"-", "", MenuImage::None, "", Check::No, true},
            {"E&xit", "Exit", MenuImage::None, "", Check::No, true},
        };

        std::map<std::string, int32_t> heads; // submenu heads' numbers by key
        for (const Row& row : rows) {
            bool checked = false;
            // Read afresh for each of the pair. A damaged value counts as the default, so
            // the menu is still built.
            if (row.checked == Check::WhenLoop)
                checked = !readBool(core.settings, setting::kPlaylistRandom);
            else if (row.checked == Check::WhenRandom)
                checked = readBool(core.settings, setting::kPlaylistRandom);
            const bool topLevel = *row.under == '\0';
            // heads.at throws when a row names a head not added earlier.
            const int32_t parent = topLevel ? 0 : heads.at(row.under);
            const int32_t n =
                menu.addItem(row.caption, parent, row.image, checked, row.enabled, row.key);
            // Unkeyed rows all write the "" slot; no row names "" as its head, so that slot is
            // never read.
            heads[row.key] = n;
            // Only top-level items are owner-drawn, the rows beside which the side bar is painted.
            if (topLevel)
                menu.setItemOwnerDraw(n, true);
        }

        // Measured after every top-level row is in; an empty function skips it.
        if (setSideBarHeight)
            setSideBarHeight(topLevelMenuHeight(menu));
        // Files come last, so their items are numbered after every fixed row.
        rebuildFilesMenu(core, menu);
    });
}

void rebuildFilesMenu(Core& core, PopupMenu& menu)
{
    armHandler(core.errors, [&] {
        const int32_t parent = menu.itemIndex("Files in playlist");
        menu.clearSubItems("Files in playlist");
        menu.setItemDeferred(parent, false);
        // The old callback holds the old Groups; left in place it would fill the new submenu with
        // the previous numbering.
        menu.submenuOpening = nullptr;
        const int32_t count = core.playlist.count();

        if (count == 0) {
            // A disabled placeholder, so the submenu is never empty.
            menu.addItem("(empty)", parent, MenuImage::None, false, false, "empty");
        } else if (count <= kEntriesPerGroup) {
            for (int32_t n = 1; n <= count; ++n)
                addEntry(core, menu, parent, n, 1);
        } else {
            // Nothing yet: the groups are made when the submenu first opens, and a group's
            // entries when it opens, so that a huge playlist rebuilds at once. Groups are
            // numbered one after another and entries only ever come after them, so a group's
            // number tells its entries.
            menu.setItemDeferred(parent, true);
            struct Groups {
                int32_t first = 0; // the first group's item
                int32_t made = 0;
            };
            // Shared, so the state lives as long as the std::function that holds a copy.
            auto groups = std::make_shared<Groups>();
            // core and menu are captured by reference and must outlive the callback.
            menu.submenuOpening = [&core, &menu, parent, groups](int32_t item) {
                armHandler(core.errors, [&] {
                    // Read when the submenu opens, so entries added since the rebuild are
                    // included.
                    const int32_t now = core.playlist.count();
                    if (item == parent) {
                        // Example: now = 45 makes "Files 1 to 20", "Files 21 to 40" and "Files 41
                        // to 45", each deferred so its own opening fills it.
                        for (int32_t first = 1; first <= now; first += kEntriesPerGroup) {
                            const int32_t last = std::min(first + kEntriesPerGroup - 1, now);
                            const int32_t group = menu.addItem(
                                "Files " + std::to_string(first) + " to " + std::to_string(last),
                                parent, MenuImage::None, false, true, "");
                            menu.setItemDeferred(group, true);
                            if (groups->made++ == 0)
                                groups->first = group;
                        }
                        return;
                    }
                    // Only items made as groups are filled; any other submenu opening is ignored.
                    if (item < groups->first || item >= groups->first + groups->made)
                        return;
                    // Example: first group item 40, opened item 42 is the third group:
                    // (42-40)*20+1 = 41, last min(60, 45) = 45.
                    const int32_t first = (item - groups->first) * kEntriesPerGroup + 1;
                    const int32_t last = std::min(first + kEntriesPerGroup - 1, now);
                    for (int32_t n = first; n <= last; ++n)
                        addEntry(core, menu, item, n, first);
                });
            };
        }

        // With no entries, Next and Previous are disabled.
        const bool any = count > 0;
        menu.setItemEnabled(menu.itemIndex("Next"), any);
        menu.setItemEnabled(menu.itemIndex("Previous"), any);
    });
}

MenuState menuStateFor(PlayState state)
{
    switch (state) {
    case PlayState::Playing:
        return MenuState::Playing;
    case PlayState::Paused:
        return MenuState::Paused;
    case PlayState::Stopped:
        break;
    }
    return MenuState::Stopped;
}

void setMenuState(PopupMenu* menu, MenuState state)
{
    struct Enabled {
        bool play, stop, pause;
    };
    Enabled e{false, false, false};
    switch (state) {
    case MenuState::Playing:
        // Playing offers Stop and Pause, Stopped offers Play, Paused offers Play and Stop, None
        // keeps all three off.
        e = {false, true, true};
        break;
    case MenuState::Stopped:
        e = {true, false, false};
        break;
    case MenuState::Paused:
        e = {true, true, false};
        break;
    case MenuState::None:
        break;
    }
    if (!menu)
        return;
    // Each item is set under its own ignoreFailure, so a missing one leaves the other two updated.
    ignoreFailure([&] { menu->setItemEnabled(menu->itemIndex("Play"), e.play); });
    ignoreFailure([&] { menu->setItemEnabled(menu->itemIndex("Stop"), e.stop); });
    ignoreFailure([&] { menu->setItemEnabled(menu->itemIndex("Pause"), e.pause); });
}

void showRandom(PopupMenu& menu, bool random)
{
    // Exclusive checks: loop is checked exactly when random is off.
    menu.setItemChecked(menu.itemIndex("Playlist Loop"), !random);
    menu.setItemChecked(menu.itemIndex("Random"), random);
}

// Insertions and name changes go through rebuildUnlessLoading; removals, swaps and replacements
// rebuild at once. The lambdas capture this, which is why copying is deleted.
TrayMenuFollower::TrayMenuFollower(Core& core, PopupMenu& menu)
    : core_(core), menu_(menu), inserted_(core.playlist.inserted.connect(
                                    [this](int32_t, int32_t) { rebuildUnlessLoading(); })),
      removed_(core.playlist.removed.connect(
          [&core, &menu](int32_t, int32_t) { rebuildFilesMenu(core, menu); })),
      swapped_(core.playlist.swapped.connect(
          [&core, &menu](int32_t, int32_t) { rebuildFilesMenu(core, menu); })),
      replaced_(core.playlist.replaced.connect([&core, &menu] { rebuildFilesMenu(core, menu); })),
      status_(core.status.changed.connect([this](PlayState state) {
          setMenuState(&menu_, menuStateFor(state));
          markPlayingEntry();
      })),
      current_(
          core.playlist.currentChanged.connect([this](int32_t, int32_t) { markPlayingEntry(); })),
      random_(
          core.playlist.randomChanged.connect([&menu](bool random) { showRandom(menu, random); })),
      names_(core.streamNames.changed.connect([this] { rebuildUnlessLoading(); }))
{
    // Starts from the entry playing now, so the first change clears the right item.
    marked_ = playingEntry(core);
    // Without a loader, rebuildUnlessLoading always rebuilds at once and stale_ stays false.
    if (core.loader)
        loadFinished_ = core.loader->finished.connect([this] {
            // Rebuilds only when a batch was deferred, clearing the flag in the same step.
            if (std::exchange(stale_, false))
                rebuildFilesMenu(core_, menu_);
        });
}

void TrayMenuFollower::markPlayingEntry()
{
    const int32_t now = playingEntry(core_);
    if (now == marked_)
        return;
    // marked_ moves on even when setting the checks fails.
    ignoreFailure([&] {
        checkEntry(menu_, marked_, false);
        checkEntry(menu_, now, true);
    });
    marked_ = now;
}

void TrayMenuFollower::rebuildUnlessLoading()
{
    // During a load each batch only sets stale_; the finished handler does the one rebuild.
    if (core_.loader && core_.loader->loading()) {
        stale_ = true;
        return;
    }
    rebuildFilesMenu(core_, menu_);
}

std::optional<int32_t> keyNumber(const std::string& key)
{
    const std::optional<double> value = parseNumber(key);
    // Rejects non-numbers, fractions and values outside int32_t; NaN fails the floor test too.
    // Example: "12" gives 12, "12.5" and "3000000000" give nothing.
    if (!value || std::floor(*value) != *value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

void onTrayMenuItemHighlight(TrayContext& tray, int32_t item, bool /*enabled*/, bool separator)
{
    if (separator)
        return;
    // Stays empty for items that are not entries, so highlighting a command clears the status
    // text.
    std::string text;
    try {
        // An entry gone since the menu was built shows nothing, like any other item.
        if (const auto n = keyNumber(tray.menu.itemKey(item)); n && tray.core.playlist.isEntry(*n))
            text = tray.core.playlist.entry(*n);
    } catch (const TamboroError& e) {
        // An error with this number is shown as unexpected and the status text is left as it was;
        // other failures clear it.
        if (e.number() == kCannotCarryOut) {
            tray.core.errors.showUnexpectedError(describeCurrentException(errno));
            return;
        }
        text.clear();
    } catch (...) {
        text.clear();
    }
    ignoreFailure([&] { tray.commands.setStatusText(text); });
}
