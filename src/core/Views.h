#pragma once
#include <cstdint>

// What the core asks of the windows that show the playlist and the transport state.
class Views {
public:
    virtual ~Views() = default;
    virtual void rebuildFilesMenu() = 0;     // the tray's files submenu
    virtual void refreshPlaylistView() = 0;  // the playlist editor's list
    virtual bool mainWindowVisible() = 0;
    // Selects the list's item n, so a moved entry stays selected through the next refresh.
    virtual void selectPlaylistItem(int32_t /*n*/) {}
    // The tray's transport items: 0 playing, 1 stopped, 2 paused.
    virtual void setMenuState(int32_t state) = 0;
};
