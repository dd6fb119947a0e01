#pragma once
#include <optional>
#include <string>

// True for an existing regular file, or a link to one. A folder and the empty text give false;
// a relative path is taken from the current folder.
bool fileExists(const std::string& path);

// The folder and the name joined by one "/"; a folder that already ends in "/" gets no second.
std::string buildPath(const std::string& folder, const std::string& name);

// The part after the last "/"; the whole text when there is none; empty when "/" is last.
std::string fileNameOf(const std::string& path);

// True when the path ends in ".m3u", ".m3u8", ".pls" or ".txt", in any case: the names the
// command line and a drop take for a playlist file. A stream's URL is none, whatever its end.
bool isPlaylistFileName(const std::string& path);

// A file name the program plays by its extension (".mp3", ".MID", ...): one of mediaFormats().
bool isPlayableFileName(const std::string& path);

// The local path a file:// URI names, its bytes exactly as percent-encoded; none for a
// malformed URI, another scheme or another host.
std::optional<std::string> fileUriPath(const std::string& uri);

// A path or name as text a person can read, in UTF-8: the bytes as they are when they are
// valid UTF-8, else read as Latin-1. Only for showing: files are opened by their own bytes.
std::string displayName(const std::string& path);
