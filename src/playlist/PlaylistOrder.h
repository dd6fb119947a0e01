#pragma once
#include "core/Core.h"

// Reorderings that keep the current entry current. Binary, stable, ascending.
void SortByPath(Core& core);
void SortByFileName(Core& core);
void ShufflePlaylist(Core& core);
