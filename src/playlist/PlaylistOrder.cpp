#include "playlist/PlaylistOrder.h"

#include "core/FilePaths.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace
{

// Orders entries 1..count by `key` of each path, ascending and stable. Keys compare as
// bytes (std::string_view compares unsigned), so "Z" < "a" and "10" < "9". The current
// entry is found again by its full path; of equal paths, the first is taken.
template <class Key> void sortBy(Core& core, Key key)
{
    Playlist& s = core.playlist;
    const bool hasCurrent = s.isEntry(s.currentIndex());
    const std::string currentPath = hasCurrent ? s.entry(s.currentIndex()) : std::string();

    const std::vector<std::string>& entries = s.entries();
    const size_t count = entries.size();
    std::vector<std::string_view> keys(count);
    for (size_t i = 0; i < count; ++i)
        keys[i] = key(entries[i]);
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });

    std::vector<std::string> sorted;
    sorted.reserve(count);
    for (size_t i : order)
        sorted.push_back(entries[i]);
    keys.clear(); // they point into the entries about to be replaced
    s.assign(std::move(sorted));

    if (hasCurrent) {
        const auto& now = s.entries();
        const auto it = std::find(now.begin(), now.end(), currentPath);
        s.setCurrentIndex(static_cast<int32_t>(it - now.begin()) + 1);
    }
}

// The part after the last "/", as a view into the path (the same rule as fileNameOf).
std::string_view fileNamePart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
}

} // namespace

void sortByPath(Core& core)
{
    armHandler(core.errors,
               [&] { sortBy(core, [](const std::string& p) { return std::string_view(p); }); });
}

void sortByFileName(Core& core)
{
    armHandler(core.errors, [&] { sortBy(core, fileNamePart); });
}

// Fisher-Yates: every slot is drawn once, each order equally likely. The current entry is
// followed by its position.
void shufflePlaylist(Core& core)
{
    armHandler(core.errors, [&] {
        Playlist& s = core.playlist;
        const bool hasCurrent = s.isEntry(s.currentIndex());
        std::vector<std::string> entries = s.entries();
        int32_t current = s.currentIndex();
        for (int32_t i = s.count(); i >= 2; --i) {
            const int32_t j = std::clamp(core.random.pickIndex(i), 1, i);
            std::swap(entries[static_cast<size_t>(i - 1)], entries[static_cast<size_t>(j - 1)]);
            if (hasCurrent) {
                if (current == i)
                    current = j;
                else if (current == j)
                    current = i;
            }
        }
        s.assign(std::move(entries));
        s.setCurrentIndex(current);
    });
}
