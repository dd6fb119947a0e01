// Writes the desktop entry from its template, with the MIME types of every format the
// program plays and of its playlists, so a file manager offers it for all of them. --hidden
// writes the entry for the name Tamboro had before: kept out of menus, it still serves what a
// user's system set up for it (an "Open with" default).
//   make_desktop_entry TEMPLATE OUTPUT [--hidden]
#include "core/MediaFormats.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    const bool hidden = argc == 4 && std::string(argv[3]) == "--hidden";
    if (argc != 3 && !hidden) {
        std::cerr << "usage: make_desktop_entry TEMPLATE OUTPUT [--hidden]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string types;
    for (const std::string& type : openableMimeTypes())
        types += type + ";";
    const std::string marker = "@TAMBORO_MIME_TYPES@";
    std::string entry = text.str();
    const size_t at = entry.find(marker);
    if (at == std::string::npos) {
        std::cerr << argv[1] << " has no " << marker << "\n";
        return 1;
    }
    entry.replace(at, marker.size(), types);
    if (hidden)
        entry += "NoDisplay=true\n";
    std::ofstream out(argv[2], std::ios::binary);
    out << entry;
    if (!out.flush()) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
