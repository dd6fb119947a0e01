#pragma once
#include "core/Playlist.h"
#include "core/Signal.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A stream's URL and the name a playlist gives it.
struct StreamTitle {
    std::string url;
    std::string name;
    bool operator==(const StreamTitle&) const = default;
};

// The names of stream entries, by URL, beside the playlist: a playlist's title for a station
// (an #EXTINF line, a .pls Title) and the name the station sends for itself. Entries hold only
// the URL; the views ask here for what to show.
class StreamNames
{
  public:
    // The name a playlist gives the stream; an empty name forgets it.
    void set(const std::string& url, std::string name);
    // Many at once, announced once: a playlist's titles.
    void set(std::vector<StreamTitle> titles);
    // The name the station sends for itself (its icy-name): shown while no playlist names it.
    void setStationName(const std::string& url, std::string name);
    // Every playlist's name forgotten, as a new playlist comes; the stations' stay.
    void forgetListed();

    // The playlist's name, else the station's, else the URL's host and path.
    std::string name(const std::string& url) const;
    // The playlist's name alone, empty when none: what a saved playlist keeps.
    std::string listed(const std::string& url) const;
    // Every playlist's name, by URL: none, and a saved playlist needs no titles.
    std::unordered_map<std::string, std::string> allListed() const;

    // Some name changed.
    Signal<> changed;

  private:
    struct Names {
        std::string listed;
        std::string station;
    };
    // Gives whether the name changed; announces nothing.
    bool put(const std::string& url, std::string Names::*which, std::string name);

    std::unordered_map<std::string, Names> names_;
};

// A stream URL as a person reads it: its host (and port) and its path, without the scheme, a
// user name or password, the query or the fragment; the path's escapes decoded where that
// gives plain text.
std::string streamHostAndPath(const std::string& url);

// What the views show for entry n: a stream's name, else the file name part; the empty text
// when n is no entry.
std::string entryName(const Playlist& playlist, const StreamNames& names, int64_t n);
