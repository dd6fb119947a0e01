#pragma once
#include "core/Core.h"

#include <string>
#include <vector>

// Files dropped on the playlist, first to last. Media files (known by their extension) are
// appended and the last one dropped plays; other files are passed over, and a drop of nothing
// but such files is told to the user. A playlist file replaces the playlist, plays its first
// entry and ends the drop, so files after it are not looked at; one that gave no entry leaves
// the playlist and what plays as they were. Failures go to the unexpected-error window.
void dropFiles(Core& core, const std::vector<std::string>& paths);
