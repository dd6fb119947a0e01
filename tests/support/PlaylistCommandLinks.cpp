// WORKAROUND: the playlist commands are written in parallel with the tray; until they are in
// the core library these weak stand-ins let the tray's tests link. A real definition, once
// linked, takes their place. None of the tray's widget tests runs them.
#include "playlist/modPlaylist.h"
#include "playlist/modSort.h"

#include <stdexcept>

[[gnu::weak]] void AddFileAndPlay(Core&, FileDialogs&) { throw std::logic_error("AddFileAndPlay is not linked"); }
[[gnu::weak]] void OpenPlaylist(Core&, FileDialogs&) { throw std::logic_error("OpenPlaylist is not linked"); }
[[gnu::weak]] void SortByPath(Core&) { throw std::logic_error("SortByPath is not linked"); }
[[gnu::weak]] void SortByFileName(Core&) { throw std::logic_error("SortByFileName is not linked"); }
[[gnu::weak]] void ShufflePlaylist(Core&) { throw std::logic_error("ShufflePlaylist is not linked"); }
