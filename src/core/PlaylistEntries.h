#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The paths of a playlist, kept compactly: each folder once, the file names one after another
// in one block of bytes. A path comes back exactly as it went in. Entries are numbered from 0
// here; the playlist numbers them from 1.
class PlaylistEntries
{
  public:
    PlaylistEntries() = default;
    // The folder index points into the copy's own folders.
    PlaylistEntries(const PlaylistEntries& other);
    PlaylistEntries& operator=(const PlaylistEntries&) = delete;

    size_t size() const { return entries_.size(); }
    std::string path(size_t i) const;
    std::string_view folder(size_t i) const { return folders_[entries_[i].folder]; }
    std::string_view name(size_t i) const
    {
        return std::string_view(names_).substr(entries_[i].name, entries_[i].nameLength);
    }
    // Each path in its two parts, the folder up to and including its last "/" and the name.
    void
    forEach(const std::function<void(std::string_view folder, std::string_view name)>& visit) const;
    // The index of the first entry with this path, if any.
    std::optional<size_t> find(std::string_view path) const;

    void append(std::string_view path);
    void erase(size_t i);
    void swap(size_t a, size_t b) { std::swap(entries_[a], entries_[b]); }
    void assign(const std::vector<std::string>& paths);

  private:
    struct Entry {
        uint64_t name = 0;       // where its file name starts in names_
        uint32_t nameLength = 0; // in bytes
        uint32_t folder = 0;     // in folders_
    };
    // Drops the bytes of removed entries once they are most of the block.
    void compactNames();

    std::vector<Entry> entries_;
    // Each folder once, up to and including its last "/"; a deque, so that the views that
    // find them stay valid as it grows.
    std::deque<std::string> folders_;
    std::unordered_map<std::string_view, uint32_t> folderIds_;
    std::string names_;
    size_t unusedNames_ = 0; // bytes in names_ of entries removed
};
