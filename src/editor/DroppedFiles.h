#pragma once
#include "core/Core.h"

#include <string>
#include <vector>

// Files dropped on the playlist, first to last. Media files are appended and the last one
// dropped plays; a playlist file replaces the playlist, plays its first entry and ends the
// drop, so files after it are not looked at; one that gave no entry leaves the playlist and
// what plays as they were. Failures go to the unexpected-error window.
void dropFiles(Core& core, const std::vector<std::string>& paths);
