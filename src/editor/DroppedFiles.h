#pragma once
#include "core/Core.h"

#include <string>
#include <vector>

// True when the path ends in ".txt" or ".m3u", in any case.
bool isPlaylistFileName(const std::string& path);

// Files dropped on the playlist, first to last. Media files are appended and the last one
// dropped plays; a playlist file replaces the playlist, plays its first entry and ends the
// drop, so files after it are not looked at. Failures go to the unexpected-error window.
void dropFiles(Core& core, const std::vector<std::string>& paths);
