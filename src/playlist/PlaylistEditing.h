#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"

#include <functional>
#include <string>

// Editing commands. `selected` is the entry number of the list's selected item, 0 for none.
void clearPlaylist(Core& core);
void addFileAndPlay(Core& core, FileDialogs& dialogs);
void removeSelected(Core& core, int32_t selected);
void moveSelectedUp(Core& core, int32_t selected);
void moveSelectedDown(Core& core, int32_t selected);

// Playlist files: one path per line, CR, LF or CR LF ending a line. A load replaces the
// playlist once the file's first existing entry is known and runs `firstEntryIn` then (the
// callers play entry 1); the rest follows as it is found. A file that gives no entry leaves
// the playlist as it was, and `firstEntryIn` never runs. Through core's loader the load goes
// on after the call returns; without one it is done when the call returns.
void loadPlaylistFile(Core& core, const std::string& path, std::function<void()> firstEntryIn);
void savePlaylistFile(Core& core, const std::string& path);
void openPlaylist(Core& core, FileDialogs& dialogs);
void savePlaylist(Core& core, FileDialogs& dialogs);
