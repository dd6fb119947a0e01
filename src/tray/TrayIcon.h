#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"
#include "tray/ImageList.h"
#include "tray/QtPopupMenu.h"
#include "tray/SideBar.h"
#include "tray/TrayCommands.h"
#include "tray/TrayMenu.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <cstdint>
#include <memory>

// The tray window: the icon in the notification area and the tray menu it opens. It lives
// from load to unload; the icon goes with it. All on the UI thread.
class TrayIcon final : public QObject {
public:
    // Adds the icon and creates the menu with its events connected. `mainWindow` is the
    // main window's id, the menu's owner.
    TrayIcon(Core& core, TrayCommands& commands, FileDialogs& dialogs, uintptr_t mainWindow = 0);
    // Removes the icon and releases the menu.
    ~TrayIcon() override;

    // Fills the menu once at start.
    void buildTrayMenu();
    // The playlist's entries changed.
    void rebuildFilesMenu();
    // The transport's state code: 0 playing, 1 stopped, 2 paused.
    void setMenuState(int32_t state);
    // Pops the menu up at the mouse.
    void showMenu();

    QtPopupMenu& trayMenu() { return *menu_; }
    QSystemTrayIcon& icon() { return icon_; }
    const SideBar& sideBarSurface() const { return sideBar_; }

    // The menu's owner-drawing events: the side bar beside every top-level item.
    void onTrayMenuDrawItem(QPainter* hdc, int32_t lMenuIndex, int32_t& lLeft, int32_t& lTop,
                           int32_t& lRight, int32_t& lBottom, bool bSelected, bool bChecked,
                           bool bDisabled, bool& bDoDefault);
    void onTrayMenuMeasureItem(int32_t lMenuIndex, int32_t& lWidth, int32_t& lHeight);
    // The icon's mouse, as the tray reports it.
    void onActivated(QSystemTrayIcon::ActivationReason reason);

private:
    Core& core_;
    TrayCommands& commands_;
    uintptr_t mainWindow_;
    std::unique_ptr<QtPopupMenu> menu_;
    TrayContext context_;
    ImageList images_;
    SideBar sideBar_;
    QSystemTrayIcon icon_;
};
