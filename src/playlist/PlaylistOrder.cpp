#include "playlist/PlaylistOrder.h"

#include "core/FilePaths.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace {

void RebuildViews(Core& core)
{
    core.views.RebuildFilesMenu();
    core.views.RefreshPlaylistView();
}

// Orders entries 1..count by `key` of each path, ascending and stable. Keys compare as
// bytes (std::string_view compares unsigned), so "Z" < "a" and "10" < "9". The current
// entry is found again by its full path; of equal paths, the first is taken.
template <class Key>
void SortBy(Core& core, Key key)
{
    PlaylistState& s = core.state;
    const bool hasCurrent = s.IsEntry(s.CurrentIndex);
    const std::string currentPath =
        hasCurrent ? s.Playlist[static_cast<size_t>(s.CurrentIndex)] : std::string();

    const size_t count = s.Playlist.size() - 1;
    std::vector<std::string_view> keys(count);
    for (size_t i = 0; i < count; ++i)
        keys[i] = key(s.Playlist[i + 1]);
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });

    std::vector<std::string> sorted(1);
    sorted.reserve(count + 1);
    for (size_t i : order)
        sorted.push_back(std::move(s.Playlist[i + 1]));
    s.Playlist = std::move(sorted);

    if (hasCurrent) {
        const auto it = std::find(s.Playlist.begin() + 1, s.Playlist.end(), currentPath);
        s.CurrentIndex = static_cast<int32_t>(it - s.Playlist.begin());
    }
    RebuildViews(core);
}

// The part after the last "/", as a view into the path (the same rule as FileNameOf).
std::string_view FileNamePart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
}

} // namespace

void SortByPath(Core& core)
{
    ArmHandler(core.errors,
               [&] { SortBy(core, [](const std::string& p) { return std::string_view(p); }); });
}

void SortByFileName(Core& core)
{
    ArmHandler(core.errors, [&] { SortBy(core, FileNamePart); });
}

// Fisher-Yates: every slot is drawn once, each order equally likely. The current entry is
// followed by its position.
void ShufflePlaylist(Core& core)
{
    ArmHandler(core.errors, [&] {
        PlaylistState& s = core.state;
        const bool hasCurrent = s.IsEntry(s.CurrentIndex);
        for (int32_t i = s.Count(); i >= 2; --i) {
            const int32_t j = std::clamp(core.random.PickIndex(i), 1, i);
            std::swap(s.Playlist[static_cast<size_t>(i)], s.Playlist[static_cast<size_t>(j)]);
            if (hasCurrent) {
                if (s.CurrentIndex == i)
                    s.CurrentIndex = j;
                else if (s.CurrentIndex == j)
                    s.CurrentIndex = i;
            }
        }
        RebuildViews(core);
    });
}
