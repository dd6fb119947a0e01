#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The filter of a dialog kind in the common "description|pattern|..." form: kind 1 offers
// media files, any other kind playlists.
std::string dialogFilter(int32_t kind);

// That form as name filters of the form "Description (*.a *.b)", first pair first.
std::vector<std::string> toNameFilters(const std::string& filter);
