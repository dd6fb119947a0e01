#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"

#include <cstdint>

// Editing commands. `selected` is the entry number of the list's selected item, 0 for none.
void clearPlaylist(Core& core);
void addFileAndPlay(Core& core, FileDialogs& dialogs);
void removeSelected(Core& core, int32_t selected);
void moveSelectedUp(Core& core, int32_t selected);
void moveSelectedDown(Core& core, int32_t selected);
