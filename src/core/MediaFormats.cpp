/*
 * Keeps the fixed tables of media and playlist formats and derives from them everything else that
 * names formats: the format of a file name, MIME type lists and the dialogs' semicolon-joined
 * patterns. Every derived list follows table order, and a MIME type shared by several entries
 * appears once, where it first occurs. The functions only read the constant tables, so they keep
 * no state and may be called in any order.
 */
#include "core/MediaFormats.h"

#include "core/FilePaths.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace
{

// clang-format off
constexpr std::array<MediaFormat, 18> kFormats{{
    {".wav",  "WAV",             "audio/x-wav audio/wav",           "wavparse"},
    {".mid",  "MIDI",            "audio/midi audio/x-midi",         "midiparse fluiddec"},
    {".midi", "MIDI",            "audio/midi audio/x-midi",         "midiparse fluiddec"},
    {".mp3",  "MP3",             "audio/mpeg",                      "mpegaudioparse mpg123audiodec"},
    {".mp2",  "MP2",             "audio/mp2 audio/x-mp2",           "mpegaudioparse mpg123audiodec"},
    {".wma",  "WMA",             "audio/x-ms-wma",                  "asfdemux avdec_wmav2"},
    {".ogg",  "Ogg Vorbis",      "audio/ogg audio/x-vorbis+ogg",    "oggdemux vorbisdec"},
    {".oga",  "Ogg Vorbis",      "audio/ogg audio/x-vorbis+ogg",    "oggdemux vorbisdec"},
    {".opus", "Opus",            "audio/x-opus+ogg",                "oggdemux opusdec"},
    {".flac", "FLAC",            "audio/flac audio/x-flac",         "flacparse flacdec"},
    {".m4a",  "AAC in MP4",      "audio/mp4 audio/x-m4a",           "qtdemux avdec_aac"},
    {".aac",  "AAC",             "audio/aac audio/x-aac",           "aacparse avdec_aac"},
    {".mpg",  "MPEG video",      "video/mpeg",                      "mpegpsdemux mpg123audiodec"},
    {".mpeg", "MPEG video",      "video/mpeg",                      "mpegpsdemux mpg123audiodec"},
    {".avi",  "AVI video",       "video/x-msvideo",                 "avidemux mpg123audiodec"},
    {".mp4",  "MP4 video",       "video/mp4",                       "qtdemux avdec_aac"},
    {".webm", "WebM video",      "video/webm audio/webm",           "matroskademux opusdec vorbisdec"},
    {".mkv",  "Matroska video",  "video/x-matroska",                "matroskademux vorbisdec opusdec flacdec"},
}};

// The ".txt" entry's empty MIME field yields no words, so it adds no MIME type and
// playlistFilePatterns skips it.
constexpr std::array<PlaylistFormat, 4> kPlaylistFormats{{
    {".m3u",  "M3U playlist",    "audio/x-mpegurl audio/mpegurl"},
    {".m3u8", "M3U playlist",    "audio/x-mpegurl audio/mpegurl"},
    {".pls",  "PLS playlist",    "audio/x-scpls"},
    {".txt",  "plain text list", ""},
}};
// clang-format on

void addOnce(std::vector<std::string>& list, const std::string& word)
{
    // A linear search keeps first-seen order: "audio/midi" from ".mid" and ".midi" is listed once.
    if (std::find(list.begin(), list.end(), word) == list.end())
        list.push_back(word);
}

} // namespace

std::span<const MediaFormat> mediaFormats()
{
    return kFormats;
}

const MediaFormat* mediaFormatOf(const std::string& path)
{
    // The name is taken first so a dot in a folder is no extension: "/music.d/track" gives no
    // format.
    const std::string name = fileNameOf(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return nullptr;
    // The extension keeps its dot and is compared whole: "a.MP3" matches ".mp3", "a.mp3x" matches
    // nothing, and "a.tar.mp3" takes ".mp3" from the last dot.
    const char* extension = name.c_str() + dot;
    // The pointer is into the static table, so it stays valid for the whole run.
    for (const MediaFormat& format : kFormats)
        if (g_ascii_strcasecmp(extension, format.extension) == 0)
            return &format;
    return nullptr;
}

std::vector<std::string> tableWords(const char* field)
{
    std::vector<std::string> words;
    // Extraction splits on any whitespace and skips runs of it; an empty field gives an empty
    // list.
    std::istringstream in(field);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::vector<std::string> mediaMimeTypes()
{
    std::vector<std::string> types;
    for (const MediaFormat& format : kFormats)
        for (const std::string& type : tableWords(format.mimeTypes))
            addOnce(types, type);
    return types;
}

std::span<const PlaylistFormat> playlistFormats()
{
    return kPlaylistFormats;
}

std::vector<std::string> playlistMimeTypes()
{
    std::vector<std::string> types;
    for (const PlaylistFormat& format : kPlaylistFormats)
        for (const std::string& type : tableWords(format.mimeTypes))
            addOnce(types, type);
    return types;
}

std::string playlistFilePatterns()
{
    std::string patterns;
    for (const PlaylistFormat& format : kPlaylistFormats) {
        // Formats without a MIME type are left out, so the result is "*.m3u;*.m3u8;*.pls".
        if (format.mimeTypes[0] == '\0')
            continue;
        // A separator goes only between patterns, none before the first or after the last.
        if (!patterns.empty())
            patterns += ';';
        patterns += std::string("*") + format.extension;
    }
    return patterns;
}

std::vector<std::string> openableMimeTypes()
{
    std::vector<std::string> types = mediaMimeTypes();
    // Media types come first; a playlist type already among them is not repeated.
    for (const std::string& type : playlistMimeTypes())
        addOnce(types, type);
    return types;
}

std::string mediaFilePatterns()
{
    std::string patterns;
    for (const MediaFormat& format : kFormats) {
        if (!patterns.empty())
            patterns += ';';
        patterns += std::string("*") + format.extension;
    }
    return patterns;
}
