#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"
#include "tray/PopupMenu.h"
#include "tray/TrayCommands.h"
#include "dialogs/SupportAddresses.h"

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

// The keys of the menu's pictures, in the order of the image list.
const std::vector<std::string>& menuImageKeys();
// The picture's number in the image list, from 0. Fails for a key the list lacks.
int32_t menuImageIndex(const std::string& key);
// The height in pixels of the top-level column.
int32_t topLevelMenuHeight(const PopupMenu& menu);

// Fills the menu once at start: every command, then the files. `setSideBarHeight` receives
// the top-level column's height for the side bar beside it.
void buildTrayMenu(Core& core, PopupMenu& menu, const ImageList* images, uintptr_t ownerWindow,
                   const std::function<void(int32_t)>& setSideBarHeight);

// Throws away the submenu of files and builds it for the playlist as it is now. Groups of
// twenty get their entries when they first open.
void rebuildFilesMenu(Core& core, PopupMenu& menu);

// The transport items for the transport's state code: 0 playing, 1 stopped, 2 paused, 3 none.
// Never fails; a null menu (not loaded yet) is skipped.
void setMenuState(PopupMenu* menu, int32_t state);

// Carries out the command of a menu key.
void executeMenuCommand(TrayContext& tray, const std::string& key);

// The menu's Click and ItemHighlight events.
void onTrayMenuClick(TrayContext& tray, int32_t item);
void onTrayMenuItemHighlight(TrayContext& tray, int32_t item, bool bEnabled, bool bSeparator);

// The entry number a key names, if it reads as a whole number.
std::optional<int32_t> keyNumber(const std::string& key);
