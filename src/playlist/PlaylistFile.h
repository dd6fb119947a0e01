#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"

#include <functional>
#include <string>

// Playlist files: one path per line, CR, LF or CR LF ending a line. A load replaces the
// playlist once the file's first existing entry is known and runs `firstEntryIn` then (the
// callers play entry 1); the rest follows as it is found. A file that gives no entry leaves
// the playlist as it was, and `firstEntryIn` never runs. Through core's loader the load goes
// on after the call returns; without one it is done when the call returns.
void loadPlaylistFile(Core& core, const std::string& path, std::function<void()> firstEntryIn);
// Writes the playlist's entries to the file; a failure is told to the user and leaves the
// file as it was.
void savePlaylistFile(Core& core, const std::string& path);
// The load and the save with the file chosen in a dialog; a cancelled dialog changes nothing.
// An opened playlist plays its first entry.
void openPlaylist(Core& core, FileDialogs& dialogs);
void savePlaylist(Core& core, FileDialogs& dialogs);
