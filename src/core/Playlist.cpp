/*
 * Implements the playlist over shared PlaylistEntries. Reads go straight to the shared store.
 * Append, appendAll, remove and swap first pass through writable(), which copies the store while a
 * snapshot still shares it; only then do they change it and emit with 1-based numbers. Assign
 * builds a fresh store instead, so snapshot holders keep the old one.
 */
#include "core/Playlist.h"

#include <stdexcept>
#include <utility>

std::string Playlist::entry(int64_t n) const
{
    if (!isEntry(n))
        throw std::out_of_range("no playlist entry " + std::to_string(n));
    // Playlist numbers start at 1 and the store's at 0, so entry 1 is index 0.
    return entries_->path(static_cast<size_t>(n - 1));
}

std::string Playlist::entryFileName(int64_t n) const
{
    return isEntry(n) ? std::string(entries_->name(static_cast<size_t>(n - 1))) : std::string();
}

std::vector<std::string> Playlist::entries() const
{
    std::vector<std::string> all;
    all.reserve(entries_->size());
    // Each path is rebuilt from its two parts, e.g. "/music/" and "a.ogg" give "/music/a.ogg".
    forEach([&all](std::string_view folder, std::string_view name) {
        all.emplace_back(folder).append(name);
    });
    return all;
}

void Playlist::forEach(
    const std::function<void(std::string_view folder, std::string_view name)>& visit) const
{
    entries_->forEach(visit);
}

int32_t Playlist::find(std::string_view path) const
{
    const auto found = entries_->find(path);
    // Store index 0 becomes entry 1, which leaves 0 free to mean that no entry has the path.
    return found ? static_cast<int32_t>(*found) + 1 : 0;
}

PlaylistEntries& Playlist::writable()
{
    // Only this object hands out snapshots, on its own thread: a count of one stays one.
    if (entries_.use_count() > 1)
        entries_ = std::make_shared<PlaylistEntries>(*entries_);
    return *entries_;
}

void Playlist::append(std::string path)
{
    writable().append(path);
    // The new entry is the last one, so first and last are both count(), e.g. (5, 5) after the
    // fifth.
    inserted.emit(count(), count());
}

void Playlist::appendAll(std::vector<std::string> paths)
{
    if (paths.empty())
        return;
    // Taken before appending: with 3 entries and 2 paths, inserted reports 4..5.
    const int32_t first = count() + 1;
    PlaylistEntries& entries = writable();
    for (const std::string& path : paths)
        entries.append(path);
    inserted.emit(first, count());
}

void Playlist::remove(int32_t n)
{
    if (!isEntry(n))
        return;
    writable().erase(static_cast<size_t>(n - 1));
    // Emitted after the erase, with n as numbered before it; every later entry has moved down by
    // one.
    removed.emit(n, n);
}

void Playlist::swap(int32_t a, int32_t b)
{
    if (!isEntry(a) || !isEntry(b) || a == b)
        return;
    writable().swap(static_cast<size_t>(a - 1), static_cast<size_t>(b - 1));
    swapped.emit(a, b);
}

void Playlist::assign(std::vector<std::string> paths)
{
    // Every entry goes: a snapshot keeps the old ones, the playlist starts afresh.
    auto fresh = std::make_shared<PlaylistEntries>();
    fresh->assign(paths);
    entries_ = std::move(fresh);
    paths = {};
    replaced.emit();
}

void Playlist::setCurrentIndex(int32_t n)
{
    // An unchanged index emits nothing.
    if (n == currentIndex_)
        return;
    // The old value goes out with the new one, e.g. (3, -1) when a stop lets entry 3 go.
    const int32_t old = std::exchange(currentIndex_, n);
    currentChanged.emit(old, n);
}

void Playlist::setRandom(bool random)
{
    if (random == random_)
        return;
    random_ = random;
    randomChanged.emit(random);
}
