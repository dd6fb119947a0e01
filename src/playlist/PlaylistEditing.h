#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"
#include "core/Playlist.h"

#include <string>

// The playlist becomes the single slot 0. CurrentIndex keeps its value; no view is rebuilt.
void ResetPlaylist(PlaylistState& state);

// The file name part of entry n; the empty text when n names no slot. Never fails.
std::string EntryFileName(const PlaylistState& state, int64_t n);

// Editing commands. `selected` is the entry number of the list's selected item, 0 for none.
void ClearPlaylist(Core& core);
void AddFileAndPlay(Core& core, FileDialogs& dialogs);
void RemoveSelected(Core& core, int32_t selected);
void MoveSelectedUp(Core& core, int32_t selected);
void MoveSelectedDown(Core& core, int32_t selected);

// Playlist files: one path per line, CR or CR LF ending a line.
void LoadPlaylistFile(Core& core, const std::string& path);
void SavePlaylistFile(Core& core, const std::string& path);
void OpenPlaylist(Core& core, FileDialogs& dialogs);
void SavePlaylist(Core& core, FileDialogs& dialogs);
