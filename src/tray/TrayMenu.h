#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"
#include "dialogs/SupportAddresses.h"
#include "tray/PopupMenu.h"
#include "tray/TrayCommands.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The tray menu: its items, their commands and the submenu of playlist files.

// Everything the menu's commands reach.
struct TrayContext {
    Core& core;
    PopupMenu& menu;
    TrayCommands& commands;
    FileDialogs& dialogs;
};

// The entry that plays or is paused, whose item in the files submenu is checked; 0 when none.
int32_t playingEntry(const Core& core);

// The height in pixels of the top-level column.
int32_t topLevelMenuHeight(const PopupMenu& menu);

// Fills the menu once at start: every command, then the files. `setSideBarHeight` receives
// the top-level column's height for the side bar beside it.
void buildTrayMenu(Core& core, PopupMenu& menu, const ImageList* images,
                   const std::function<void(int32_t)>& setSideBarHeight);

// Throws away the submenu of files and builds it for the playlist as it is now. Groups of
// twenty get their entries when they first open.
void rebuildFilesMenu(Core& core, PopupMenu& menu);

// What the transport items offer: Play, Pause and Stop as they make sense.
enum class MenuState { Playing, Stopped, Paused, None };
MenuState menuStateFor(PlayState state);

// Enables the transport items for the state. Never fails; a null menu (not loaded yet) and a
// missing item are skipped.
void setMenuState(PopupMenu* menu, MenuState state);

// Checks "Playlist Loop" or "Random". Fails when the menu lacks them.
void showRandom(PopupMenu& menu, bool random);

// Keeps the menu in step with the core while it lives: the files submenu with the
// playlist and the streams' names, the transport items with the play status, the checks with the
// random option and with the entry that plays. While a playlist file loads, its batches only mark
// the files submenu stale; it is rebuilt once, when the load ends.
class TrayMenuFollower
{
  public:
    TrayMenuFollower(Core& core, PopupMenu& menu);
    TrayMenuFollower(const TrayMenuFollower&) = delete;
    TrayMenuFollower& operator=(const TrayMenuFollower&) = delete;

  private:
    void rebuildUnlessLoading();
    void markPlayingEntry();

    Core& core_;
    PopupMenu& menu_;
    bool stale_ = false;
    Signal<int32_t, int32_t>::Connection inserted_;
    Signal<int32_t, int32_t>::Connection removed_;
    Signal<int32_t, int32_t>::Connection swapped_;
    Signal<>::Connection replaced_;
    int32_t marked_ = 0; // the entry whose item was last checked
    Signal<PlayState>::Connection status_;
    Signal<int32_t, int32_t>::Connection current_;
    Signal<bool>::Connection random_;
    Signal<>::Connection names_;
    Signal<>::Connection loadFinished_;
};

// Carries out the command of a menu key.
void executeMenuCommand(TrayContext& tray, const std::string& key);

// The menu's Click and ItemHighlight events.
void onTrayMenuClick(TrayContext& tray, int32_t item);
void onTrayMenuItemHighlight(TrayContext& tray, int32_t item, bool enabled, bool separator);

// The entry number a key names, if it reads as a whole number.
std::optional<int32_t> keyNumber(const std::string& key);
