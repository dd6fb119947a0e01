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
class TrayIcon final : public QObject
{
  public:
    // Adds the icon and creates the menu with its events connected.
    TrayIcon(Core& core, TrayCommands& commands, FileDialogs& dialogs);
    // Removes the icon and releases the menu.
    ~TrayIcon() override;

    // Fills the menu once at start; from then on it follows the core.
    void buildTrayMenu();
    // Pops the menu up at the mouse.
    void showMenu();

    QtPopupMenu& trayMenu() { return *menu_; }
    QSystemTrayIcon& icon() { return icon_; }
    const SideBar& sideBarSurface() const { return sideBar_; }

    // The menu's owner drawing: the side bar beside every top-level item. Draws the bar's
    // slice of the row and gives the room right of it.
    MenuRect drawSideBar(QPainter& painter, const MenuRect& row) const;
    // Makes room for the side bar.
    MenuSize widenForSideBar(int32_t item, MenuSize size) const;
    // The icon's mouse, as the tray reports it.
    void onActivated(QSystemTrayIcon::ActivationReason reason);

  private:
    Core& core_;
    TrayCommands& commands_;
    std::unique_ptr<QtPopupMenu> menu_;
    TrayContext context_;
    std::unique_ptr<TrayMenuFollower> follower_; // from the build on
    ImageList images_;
    SideBar sideBar_;
    QSystemTrayIcon icon_;
};
