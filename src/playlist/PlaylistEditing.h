#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"

#include <string>

// Editing commands. `selected` is the entry number of the list's selected item, 0 for none.
void clearPlaylist(Core& core);
void addFileAndPlay(Core& core, FileDialogs& dialogs);
void removeSelected(Core& core, int32_t selected);
void moveSelectedUp(Core& core, int32_t selected);
void moveSelectedDown(Core& core, int32_t selected);

// Playlist files: one path per line, CR, LF or CR LF ending a line. A load gives true when
// the file's entries replaced the playlist; a file that gave none leaves it as it was.
bool loadPlaylistFile(Core& core, const std::string& path);
void savePlaylistFile(Core& core, const std::string& path);
void openPlaylist(Core& core, FileDialogs& dialogs);
void savePlaylist(Core& core, FileDialogs& dialogs);
