#include "core/Playlist.h"

#include <stdexcept>
#include <utility>

std::string Playlist::entry(int64_t n) const
{
    if (!isEntry(n))
        throw std::out_of_range("no playlist entry " + std::to_string(n));
    const Entry& e = entryAt(n);
    std::string path;
    path.reserve(folderOf(e).size() + e.nameLength);
    path.append(folderOf(e)).append(nameOf(e));
    return path;
}

std::string Playlist::entryFileName(int64_t n) const
{
    return isEntry(n) ? std::string(nameOf(entryAt(n))) : std::string();
}

std::vector<std::string> Playlist::entries() const
{
    std::vector<std::string> all;
    all.reserve(entries_.size());
    forEach([&all](std::string_view folder, std::string_view name) {
        all.emplace_back(folder).append(name);
    });
    return all;
}

void Playlist::forEach(
    const std::function<void(std::string_view folder, std::string_view name)>& visit) const
{
    for (const Entry& e : entries_)
        visit(folderOf(e), nameOf(e));
}

int32_t Playlist::find(std::string_view path) const
{
    const auto slash = path.rfind('/');
    const size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
    const auto folder = folderIds_.find(path.substr(0, cut));
    if (folder == folderIds_.end())
        return 0;
    const std::string_view name = path.substr(cut);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].folder == folder->second && nameOf(entries_[i]) == name)
            return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

// The file name is the part after the last "/", as fileNameOf has it.
Playlist::Entry Playlist::store(std::string_view path)
{
    const auto slash = path.rfind('/');
    const size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view folder = path.substr(0, cut);
    Entry e;
    if (const auto known = folderIds_.find(folder); known != folderIds_.end()) {
        e.folder = known->second;
    } else {
        e.folder = static_cast<uint32_t>(folders_.size());
        folderIds_.emplace(folders_.emplace_back(folder), e.folder);
    }
    const std::string_view name = path.substr(cut);
    e.name = names_.size();
    e.nameLength = static_cast<uint32_t>(name.size());
    names_.append(name);
    return e;
}

void Playlist::append(std::string path)
{
    entries_.push_back(store(path));
    inserted.emit(count(), count());
}

void Playlist::appendAll(std::vector<std::string> paths)
{
    if (paths.empty())
        return;
    const int32_t first = count() + 1;
    for (const std::string& path : paths)
        entries_.push_back(store(path));
    inserted.emit(first, count());
}

void Playlist::remove(int32_t n)
{
    if (!isEntry(n))
        return;
    unusedNames_ += entryAt(n).nameLength;
    entries_.erase(entries_.begin() + (n - 1));
    compactNames();
    removed.emit(n, n);
}

void Playlist::compactNames()
{
    if (unusedNames_ < 4096 || unusedNames_ * 2 < names_.size())
        return;
    std::string kept;
    kept.reserve(names_.size() - unusedNames_);
    for (Entry& e : entries_) {
        const std::string_view name = nameOf(e);
        e.name = kept.size();
        kept.append(name);
    }
    names_ = std::move(kept);
    unusedNames_ = 0;
}

void Playlist::swap(int32_t a, int32_t b)
{
    if (!isEntry(a) || !isEntry(b) || a == b)
        return;
    std::swap(entryAt(a), entryAt(b));
    swapped.emit(a, b);
}

void Playlist::assign(std::vector<std::string> paths)
{
    entries_.clear();
    folderIds_.clear();
    folders_.clear();
    names_.clear();
    unusedNames_ = 0;
    entries_.reserve(paths.size());
    for (const std::string& path : paths)
        entries_.push_back(store(path));
    // What a smaller playlist no longer needs goes back.
    entries_.shrink_to_fit();
    names_.shrink_to_fit();
    paths = {};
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
