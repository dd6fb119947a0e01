#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The program-wide playlist state. One object, owned by the application and handed to
// every module that needs it.
struct PlaylistState {
    // Full paths; entries are numbered 1..Count(). Slot 0 is never an entry and stays empty.
    std::vector<std::string> playlist{std::string()};
    // The entry last opened in the engine: 0 before anything played, -1 after a stop, and
    // possibly a stale number after the playlist changed. Range-check before every use.
    int32_t currentIndex = 0;
    // A stop was asked for: the next stopped report is consumed instead of advancing.
    bool stopRequested = false;
    // Next and Previous pick at random instead of moving in order.
    bool playlistRandom = false;
    // Files in a row the engine could not play; the advance gives up when every entry failed.
    int32_t failedInARow = 0;
    // The engine holds the theme sound, not an entry: its errors are no entry's.
    bool themeSoundPlaying = false;

    int32_t count() const { return static_cast<int32_t>(playlist.size()) - 1; }
    bool isEntry(int64_t n) const { return n >= 1 && n <= count(); }
};
