/*
 * Reads .pls playlists. Both looksLikePls and parsePls walk the bytes through forEachPlaylistLine,
 * which handles line ends and a byte-order mark, and trim each line of spaces and tabs before
 * matching case-insensitively. parsePls gathers File<N> and Title<N> values into a map keyed by N,
 * so the map's ascending order gives the entry order. Numbers that got only a title are then
 * dropped.
 */
#include "playlist/PlsPlaylist.h"

#include "playlist/PlaylistLines.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace
{

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // The last non-blank byte always exists once a first one was found: for "  ab " first is 2,
    // last is 3, and the length is 3 - 2 + 1 = 2, giving "ab".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Only ASCII A to Z are folded; every other byte, UTF-8 included, must match
               // exactly.
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The N of "<prefix>N" (any case), N a whole number from 1.
std::optional<unsigned> numberAfter(std::string_view key, std::string_view prefix)
{
    if (key.size() <= prefix.size() || !equalNoCase(key.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    unsigned n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The digits must fill the rest of the key, so "File1x" fails, and N of 0 or past the range of
    // unsigned is refused. Leading zeros are read, so "File01" and "File1" share slot 1.
    if (error != std::errc() || end != digits.data() + digits.size() || n == 0)
        return std::nullopt;
    return n;
}

} // namespace

bool looksLikePls(std::string_view bytes)
{
    bool pls = false;
    forEachPlaylistLine(bytes, [&pls](std::string_view line) {
        const std::string_view text = trimmed(line);
        if (text.empty())
            return true;
        // Only the first non-blank line decides, since returning false ends the walk either way.
        pls = equalNoCase(text, "[playlist]");
        return false;
    });
    return pls;
}

bool isPlsFileName(std::string_view path)
{
    return path.size() >= 4 && equalNoCase(path.substr(path.size() - 4), ".pls");
}

std::vector<PlsEntry> parsePls(std::string_view bytes)
{
    std::map<unsigned, PlsEntry> entries;
    bool inPlaylist = true; // keys before any section count, as lenient readers take them
    forEachPlaylistLine(bytes, [&](std::string_view line) {
        const std::string_view text = trimmed(line);
        if (text.starts_with('[')) {
            // A later header turns reading off until "[playlist]" comes again, so keys of other
            // sections are skipped.
            inPlaylist = equalNoCase(text, "[playlist]");
            return true;
        }
        const size_t equals = text.find('=');
        if (!inPlaylist || equals == std::string_view::npos)
            return true;
        const std::string_view key = trimmed(text.substr(0, equals));
        const std::string_view value = trimmed(text.substr(equals + 1));
        if (const auto n = numberAfter(key, "File"))
            entries[*n].file = value;
        else if (const auto t = numberAfter(key, "Title"))
            entries[*t].title = value;
        return true;
    });
    std::vector<PlsEntry> ordered;
    // A number that got a title but no File value, or an empty File value, gives no entry.
    for (auto& [n, entry] : entries)
        if (!entry.file.empty())
            ordered.push_back(std::move(entry));
    return ordered;
}
