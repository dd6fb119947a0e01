/*
 * Builds file-dialog filters in the "description|patterns|..." form and turns that form into name
 * filters of the form "Description (patterns)".
 */
#include "playlist/DialogFilters.h"

#include "core/MediaFormats.h"

#include <sstream>

std::string dialogFilter(DialogKind kind)
{
    switch (kind) {
    case DialogKind::MediaFiles:
        return "Audio Files|" + mediaFilePatterns() + "|All Files|*";
    case DialogKind::Playlists:
        break;
    }
    // Playlists, and any kind the switch does not return for, get this filter.
    return "Playlists|" + playlistFilePatterns() + "|Plain Text|*.txt|All Files|*";
}

std::vector<std::string> toNameFilters(const std::string& filter)
{
    std::vector<std::string> parts;
    std::istringstream in(filter);
    for (std::string part; std::getline(in, part, '|');)
        parts.push_back(part);
    std::vector<std::string> result;
    // Parts are taken in pairs, and a trailing unpaired part is dropped: "A|*.a;*.b|B" gives only
    // "A (*.a *.b)".
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';')
                c = ' ';
        result.push_back(parts[i] + " (" + patterns + ")");
    }
    return result;
}
