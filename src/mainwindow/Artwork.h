#pragma once
#include <QIcon>

// The project's own pictures of the playlist editor and the volume window, by key: the
// image list's "save", "open", "play", "file", "add", "remove", "up", "down", "sort"; the
// window icon "tamboro"; the volume window's "volumelow", "volumehigh", "balanceleft",
// "balanceright". An unknown key gives a null icon.
QIcon ArtworkIcon(const char* key);
