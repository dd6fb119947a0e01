#pragma once
#include "playlist/PlaylistState.h"

#include <string>

// The playlist becomes the single slot 0. CurrentIndex keeps its value; no view is rebuilt.
void ResetPlaylist(PlaylistState& state);

// The file name part of entry n; the empty text when n names no slot. Never fails.
std::string EntryFileName(const PlaylistState& state, int64_t n);
