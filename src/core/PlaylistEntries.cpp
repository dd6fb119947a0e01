/*
 * Stores each path split at its last "/". The folder part is kept once in folders_ and found again
 * through folderIds_. The name part is appended to the single names_ string, and each Entry holds
 * the folder index and the name's offset and length. Erase leaves name bytes behind until
 * compactNames rewrites names_, and assign rebuilds everything. A copy must rebuild folderIds_,
 * because its string_view keys point into the source's folders.
 */
#include "core/PlaylistEntries.h"

#include <utility>

PlaylistEntries::PlaylistEntries(const PlaylistEntries& other)
    : entries_(other.entries_), folders_(other.folders_), names_(other.names_),
      unusedNames_(other.unusedNames_)
{
    // The map is not copied, since its keys view the other object's strings; it is rebuilt to view
    // this copy's folders_, each at the same index.
    folderIds_.reserve(folders_.size());
    for (size_t i = 0; i < folders_.size(); ++i)
        folderIds_.emplace(folders_[i], static_cast<uint32_t>(i));
}

std::string PlaylistEntries::path(size_t i) const
{
    const std::string_view where = folder(i), called = name(i);
    std::string path;
    path.reserve(where.size() + called.size());
    path.append(where).append(called);
    return path;
}

void PlaylistEntries::forEach(
    const std::function<void(std::string_view folder, std::string_view name)>& visit) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        visit(folder(i), name(i));
}

std::optional<size_t> PlaylistEntries::find(std::string_view path) const
{
    // Without a slash the folder is empty and the whole path is the name; "a/b.ogg" splits into
    // "a/" and "b.ogg".
    const auto slash = path.rfind('/');
    const size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
    const auto known = folderIds_.find(path.substr(0, cut));
    // A folder never appended means no entry can match, so no scan is needed.
    if (known == folderIds_.end())
        return std::nullopt;
    const std::string_view called = path.substr(cut);
    // A linear scan that compares the folder index first, a cheap test before the name bytes.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].folder == known->second && name(i) == called)
            return i;
    }
    return std::nullopt;
}

// The file name is the part after the last "/", as fileNameOf has it.
void PlaylistEntries::append(std::string_view path)
{
    const auto slash = path.rfind('/');
    const size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view where = path.substr(0, cut);
    Entry e;
    // A known folder is reused by index, so all paths in one folder share one string.
    if (const auto known = folderIds_.find(where); known != folderIds_.end()) {
        e.folder = known->second;
    } else {
        e.folder = static_cast<uint32_t>(folders_.size());
        // The key views the string inside the deque, which stays in place as the deque grows at
        // the back.
        folderIds_.emplace(folders_.emplace_back(where), e.folder);
    }
    const std::string_view called = path.substr(cut);
    // The name starts where names_ ends now; e.g. with 10 bytes stored, a 5-byte name gets offset
    // 10.
    e.name = names_.size();
    e.nameLength = static_cast<uint32_t>(called.size());
    names_.append(called);
    entries_.push_back(e);
}

void PlaylistEntries::erase(size_t i)
{
    // The name's bytes stay in names_ and are only counted as unused.
    unusedNames_ += entries_[i].nameLength;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    compactNames();
}

void PlaylistEntries::compactNames()
{
    // Rewrites only when at least 4096 bytes are unused and they make up half or more of the
    // block, e.g. 5000 unused of 9000.
    if (unusedNames_ < 4096 || unusedNames_ * 2 < names_.size())
        return;
    std::string kept;
    kept.reserve(names_.size() - unusedNames_);
    // Live names are copied in entry order, each entry taking its new offset; the bytes of removed
    // names are simply not copied.
    for (Entry& e : entries_) {
        const std::string_view called = std::string_view(names_).substr(e.name, e.nameLength);
        e.name = kept.size();
        kept.append(called);
    }
    names_ = std::move(kept);
    unusedNames_ = 0;
}

void PlaylistEntries::assign(const std::vector<std::string>& paths)
{
    // Starts from nothing, so folder indexes and name offsets begin at 0 again.
    entries_.clear();
    folderIds_.clear();
    folders_.clear();
    names_.clear();
    unusedNames_ = 0;
    entries_.reserve(paths.size());
    for (const std::string& path : paths)
        append(path);
    // What a smaller playlist no longer needs goes back.
    entries_.shrink_to_fit();
    names_.shrink_to_fit();
}
