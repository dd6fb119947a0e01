#include "playlist/PlaylistOrder.h"

#include "core/FilePaths.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace {

void rebuildViews(Core& core)
{
    core.views.rebuildFilesMenu();
    core.views.refreshPlaylistView();
}

// Orders entries 1..count by `key` of each path, ascending and stable. Keys compare as
// bytes (std::string_view compares unsigned), so "Z" < "a" and "10" < "9". The current
// entry is found again by its full path; of equal paths, the first is taken.
template <class Key>
void sortBy(Core& core, Key key)
{
    PlaylistState& s = core.state;
    const bool hasCurrent = s.isEntry(s.currentIndex);
    const std::string currentPath =
        hasCurrent ? s.playlist[static_cast<size_t>(s.currentIndex)] : std::string();

    const size_t count = s.playlist.size() - 1;
    std::vector<std::string_view> keys(count);
    for (size_t i = 0; i < count; ++i)
        keys[i] = key(s.playlist[i + 1]);
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });

    std::vector<std::string> sorted(1);
    sorted.reserve(count + 1);
    for (size_t i : order)
        sorted.push_back(std::move(s.playlist[i + 1]));
    s.playlist = std::move(sorted);

    if (hasCurrent) {
        const auto it = std::find(s.playlist.begin() + 1, s.playlist.end(), currentPath);
        s.currentIndex = static_cast<int32_t>(it - s.playlist.begin());
    }
    rebuildViews(core);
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
        PlaylistState& s = core.state;
        const bool hasCurrent = s.isEntry(s.currentIndex);
        for (int32_t i = s.count(); i >= 2; --i) {
            const int32_t j = std::clamp(core.random.pickIndex(i), 1, i);
            std::swap(s.playlist[static_cast<size_t>(i)], s.playlist[static_cast<size_t>(j)]);
            if (hasCurrent) {
                if (s.currentIndex == i)
                    s.currentIndex = j;
                else if (s.currentIndex == j)
                    s.currentIndex = i;
            }
        }
        rebuildViews(core);
    });
}
