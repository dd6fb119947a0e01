#include "core/Playlist.h"

#include "core/FilePaths.h"

#include <iterator>
#include <stdexcept>
#include <utility>

const std::string& Playlist::entry(int64_t n) const
{
    if (!isEntry(n))
        throw std::out_of_range("no playlist entry " + std::to_string(n));
    return entries_[static_cast<size_t>(n - 1)];
}

std::string Playlist::entryFileName(int64_t n) const
{
    return isEntry(n) ? fileNameOf(entries_[static_cast<size_t>(n - 1)]) : std::string();
}

void Playlist::append(std::string path)
{
    entries_.push_back(std::move(path));
    inserted.emit(count(), count());
}

void Playlist::appendAll(std::vector<std::string> paths)
{
    if (paths.empty())
        return;
    const int32_t first = count() + 1;
    if (entries_.empty())
        entries_ = std::move(paths);
    else
        entries_.insert(entries_.end(), std::make_move_iterator(paths.begin()),
                        std::make_move_iterator(paths.end()));
    inserted.emit(first, count());
}

void Playlist::remove(int32_t n)
{
    if (!isEntry(n))
        return;
    entries_.erase(entries_.begin() + (n - 1));
    removed.emit(n, n);
}

void Playlist::swap(int32_t a, int32_t b)
{
    if (!isEntry(a) || !isEntry(b) || a == b)
        return;
    std::swap(entries_[static_cast<size_t>(a - 1)], entries_[static_cast<size_t>(b - 1)]);
    swapped.emit(a, b);
}

void Playlist::assign(std::vector<std::string> paths)
{
    entries_ = std::move(paths);
    replaced.emit();
}

void Playlist::setCurrentIndex(int32_t n)
{
    if (n == currentIndex_)
        return;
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
