#pragma once
#include "core/Core.h"

// Reorderings that keep the current entry current. Binary, stable, ascending.
void sortByPath(Core& core);
void sortByFileName(Core& core);
void shufflePlaylist(Core& core);
