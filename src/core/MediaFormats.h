#pragma once
// The formats the program plays: the one list that the file test, the dialogs' filter, drops,
// the session bus and the desktop entry all take their names from.
#include <span>
#include <string>
#include <vector>

struct MediaFormat {
    const char* extension; // with the dot, lower case: ".ogg"
    const char* name;      // what people call it: "Ogg Vorbis"
    // The MIME types of such files as shared-mime-info names them, the usual one first,
    // separated by blanks.
    const char* mimeTypes;
    // The GStreamer elements that take such a file apart and decode its sound, as the
    // installed plug-ins provide them, separated by blanks.
    const char* elements;
};

// Every format, in the order the dialogs and the texts list them.
std::span<const MediaFormat> mediaFormats();

// The format a file name ends in, in any case; none for a name without a known extension.
const MediaFormat* mediaFormatOf(const std::string& path);

// The blank-separated words of a table field, in order.
std::vector<std::string> tableWords(const char* field);

// Every MIME type of the media formats, each once, in the table's order.
std::vector<std::string> mediaMimeTypes();

// A kind of playlist file the program reads.
struct PlaylistFormat {
    const char* extension; // with the dot, lower case: ".pls"
    const char* name;      // what people call it
    // The MIME types such files go by, the usual one first, separated by blanks; none for a
    // plain text list, which the program reads but does not claim from the desktop.
    const char* mimeTypes;
};

// Every playlist format, in the order the dialogs list them.
std::span<const PlaylistFormat> playlistFormats();

// The MIME types of playlist files ("audio/x-mpegurl", ...).
std::vector<std::string> playlistMimeTypes();

// The dialogs' patterns for the playlist formats that have a MIME type: "*.m3u;*.m3u8;...".
std::string playlistFilePatterns();

// What a file manager may hand the program: the media types, then the playlist types.
std::vector<std::string> openableMimeTypes();

// The dialogs' patterns for every media format: "*.wav;*.mid;...".
std::string mediaFilePatterns();
