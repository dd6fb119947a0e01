#pragma once
#include "core/Signal.h"

#include "core/PlaylistEntries.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The program-wide playlist: its entries, the current entry and the random option. One
// object, owned by the application and handed to every module that needs it. Entries are
// numbered 1..count() everywhere; every change is announced with those numbers, after it
// took effect.
//
// A playlist may hold a million entries, so they are kept compactly (PlaylistEntries), and a
// snapshot of them costs nothing: a worker may write them out while the user edits on.
class Playlist
{
  public:
    int32_t count() const { return static_cast<int32_t>(entries_->size()); }
    bool isEntry(int64_t n) const { return n >= 1 && n <= count(); }
    // Entry n's full path; throws std::out_of_range when n is no entry.
    std::string entry(int64_t n) const;
    // The file name part of entry n; the empty text when n is no entry. Never fails.
    std::string entryFileName(int64_t n) const;
    // Every entry, first to last, as a copy.
    std::vector<std::string> entries() const;
    // Each entry's path in turn, first to last, in its two parts (the folder up to and
    // including its last "/", and the file name), without a copy of them all.
    void
    forEach(const std::function<void(std::string_view folder, std::string_view name)>& visit) const;
    // The number of the first entry with this path; 0 when none has it.
    int32_t find(std::string_view path) const;
    // The entries as they are now, unchanged by later changes of the playlist, to read on any
    // thread. A change made while a snapshot is held copies the entries first.
    std::shared_ptr<const PlaylistEntries> snapshot() const { return entries_; }

    void append(std::string path);
    // The paths after the last entry, announced as one range; none announce nothing.
    void appendAll(std::vector<std::string> paths);
    // Removes entry n; n outside 1..count() does nothing. The current entry is the
    // caller's business.
    void remove(int32_t n);
    // Entries a and b trade places; the current entry is the caller's business.
    void swap(int32_t a, int32_t b);
    // The whole playlist at once: a load, a sort, a shuffle, a clear.
    void assign(std::vector<std::string> paths);
    void clear() { assign({}); }

    // The entry last opened in the engine: 0 before anything played, -1 after a stop, and
    // possibly a stale number after the playlist changed. Range-check before every use.
    int32_t currentIndex() const { return currentIndex_; }
    void setCurrentIndex(int32_t n);

    // Next and Previous pick at random instead of moving in order.
    bool random() const { return random_; }
    void setRandom(bool random);

    Signal<int32_t, int32_t> inserted;       // first, last: new entries
    Signal<int32_t, int32_t> removed;        // first, last: as numbered before the removal
    Signal<int32_t, int32_t> swapped;        // a, b: the two entries traded places
    Signal<> replaced;                       // every entry may be new
    Signal<int32_t, int32_t> currentChanged; // old, new current index
    Signal<bool> randomChanged;

  private:
    // The entries to change: a copy of them first while a snapshot still holds them.
    PlaylistEntries& writable();

    std::shared_ptr<PlaylistEntries> entries_ = std::make_shared<PlaylistEntries>();
    int32_t currentIndex_ = 0;
    bool random_ = false;
};
