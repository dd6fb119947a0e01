#pragma once
#include "core/FileDialogs.h"

#include <string>
#include <vector>

// The filter of a dialog kind in the common "description|pattern|..." form.
std::string dialogFilter(DialogKind kind);

// That form as name filters of the form "Description (*.a *.b)", first pair first.
std::vector<std::string> toNameFilters(const std::string& filter);
