#pragma once
#include <string>
#include <string_view>
#include <vector>

// .pls playlists: an INI-like text with a "[playlist]" section of File<N>=, Title<N>= and
// NumberOfEntries= keys.

// True when the first line that is not blank is "[playlist]", in any case: the content of a
// .pls whatever the file is called.
bool looksLikePls(std::string_view bytes);
// True for a name ending in ".pls", in any case.
bool isPlsFileName(std::string_view path);

struct PlsEntry {
    std::string file;
    std::string title;
    bool operator==(const PlsEntry&) const = default;
};

// The File<N> entries ordered by N, each with its Title<N>. Keys in any case, blanks around
// keys and values, CR, LF or CR LF line ends and a UTF-8 byte-order mark are taken in stride;
// NumberOfEntries is not needed, and gaps in the numbering are skipped. A key given twice
// counts as given last. Other sections, other keys and lines that are no key=value are left
// out.
std::vector<PlsEntry> parsePls(std::string_view bytes);
