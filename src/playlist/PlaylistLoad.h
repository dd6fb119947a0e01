#pragma once
#include "core/Core.h"
#include "playlist/PlaylistFileIo.h"

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

// A playlist load in two halves: the scan reads the file and looks up its entries (any
// thread, no shared state); the load applies what the scan found to the playlist and tells
// the user (UI thread).

// Entries found, in the file's order, with the names the file gave the streams among them.
struct PlaylistBatch {
    std::vector<std::string> entries;
    std::vector<StreamTitle> titles{};
};

// How a scan ended.
struct PlaylistScanEnd {
    ReadStatus status = ReadStatus::Ok;
    size_t lines = 0;   // the lines that name a file or a stream
    size_t found = 0;   // of those, the streams and the files that exist
    std::string kind{}; // what the name is, when it is no regular file
};

// Why the playlist file cannot be opened, as told to the user, or the empty text when it looks
// readable: a quick look (no read) before a load is promised to a caller. Missing, not a
// regular file, not readable, or empty.
std::string playlistOpenProblem(const std::string& path);

// Entries at a time the load hands over after the first one.
inline constexpr size_t kPlaylistBatchSize = 4096;

// How the lookups after the first entry are shared: up to `threads` at once (the scanning
// thread among them), each taking `chunk` lines at a time.
struct PlaylistScanSpread {
    size_t threads = 4;
    size_t chunk = 4096;
};

// Reads the playlist file whole, an .m3u or a .pls (by its name or its "[playlist]" head), and
// looks up each of its entries; a stream is no file and is taken as written. The entries
// found go to `batch` in the file's order: the first alone, as soon as it is known, then up
// to `batchSize` at a time. `finish` gets the outcome last. Once a stop is requested nothing
// more is given.
void scanPlaylistFile(const std::string& path, size_t batchSize, const std::stop_token& stop,
                      const std::function<void(PlaylistBatch)>& batch,
                      const std::function<void(const PlaylistScanEnd&)>& finish,
                      PlaylistScanSpread spread = {});

// One load's effect on the playlist. The playlist keeps its old entries until the first
// entry of the file is known; that one replaces them, and the rest is appended as it comes.
// A file that gives no entry leaves the playlist as it was.
class PlaylistLoad
{
  public:
    PlaylistLoad(Core core, std::string path, std::function<void()> firstEntryIn);

    // The first batch replaces the playlist (and the names of the last one's streams) and
    // runs `firstEntryIn`; later ones are appended, each as one range. A batch's stream names
    // are in before its entries.
    void add(PlaylistBatch batch);
    // Tells the user what went wrong, if anything: once, when the whole file was looked at.
    void finish(const PlaylistScanEnd& outcome);

  private:
    Core core_;
    std::string path_;
    std::function<void()> firstEntryIn_;
    bool replaced_ = false;
};
