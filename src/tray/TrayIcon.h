#pragma once
#include "core/Core.h"
#include "core/FileDialogs.h"
#include "tray/ImageList.h"
#include "tray/QtPopupMenu.h"
#include "tray/SideBar.h"
#include "tray/StatusNotifierTray.h"
#include "tray/StatusNotifierWatch.h"
#include "tray/TrayCommands.h"
#include "tray/TrayMenu.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <cstdint>
#include <memory>

// The tray window: the icon in the notification area and the tray menu it opens. It lives
// from load to unload; the icon goes with it. On a panel that hosts status notifier items the
// icon is such an item, with the menu exported; otherwise it sits in an XEmbed tray. It
// switches as a host comes and goes. All on the UI thread.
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
    // Pops the menu up at a screen point, kept on the screen.
    void showMenuAt(int32_t x, int32_t y);

    QtPopupMenu& trayMenu() { return *menu_; }
    // The icon in an XEmbed tray; null while a status notifier host shows the tray.
    QSystemTrayIcon* xembedIcon() { return icon_.get(); }
    // The item on a status notifier panel; null while there is no host.
    StatusNotifierTray* notifierItem() { return notifier_.get(); }
    const SideBar& sideBarSurface() const { return sideBar_; }

    // The menu's owner drawing: the side bar beside every top-level item. Draws the bar's
    // slice of the row and gives the room right of it.
    MenuRect drawSideBar(QPainter& painter, const MenuRect& row) const;
    // Makes room for the side bar.
    MenuSize widenForSideBar(int32_t item, MenuSize size) const;
    // The icon's mouse, as the tray reports it.
    void onActivated(QSystemTrayIcon::ActivationReason reason);

  private:
    void useHost(bool present);
    void showXEmbedIcon();

    Core& core_;
    TrayCommands& commands_;
    std::unique_ptr<QtPopupMenu> menu_;
    TrayContext context_;
    std::unique_ptr<TrayMenuFollower> follower_; // from the build on
    ImageList images_;
    SideBar sideBar_;
    // Made only while no host is present: Qt picks its kind of tray icon when one is made.
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<StatusNotifierWatch> watch_;
    std::unique_ptr<StatusNotifierTray> notifier_;
};
