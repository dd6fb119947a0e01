#pragma once
#include "core/Core.h"
#include "tray/DBusMenuExporter.h"
#include "tray/StatusNotifierItem.h"
#include "tray/TrayMenu.h"

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

// The tray on a panel that hosts status notifier items: the item with its tooltip, the tray
// menu exported for the panel to draw, and what the item's click, middle click and wheel do.
// Lives while a host is present. All on the UI thread.
class StatusNotifierTray final : public QObject
{
  public:
    // Exports the item and the menu under a name of their own and registers the item with
    // the watcher. `showMenuAt` opens the own menu at a screen point.
    StatusNotifierTray(TrayContext& tray, QtPopupMenu& menu, const ImageList& images,
                       const QIcon& icon, QDBusConnection bus,
                       std::function<void(int32_t x, int32_t y)> showMenuAt);
    // Takes the item off the bus: the panel drops its icon.
    ~StatusNotifierTray() override;
    StatusNotifierTray(const StatusNotifierTray&) = delete;
    StatusNotifierTray& operator=(const StatusNotifierTray&) = delete;

    // Registers the item with the watcher again, as a new watcher needs.
    void registerWithWatcher();

    const QString& serviceName() const { return serviceName_; }
    StatusNotifierItem& item() { return item_; }
    DBusMenuExporter& exportedMenu() { return exporter_; }

    // What the item's calls do, run from the event loop once the call was answered.
    void activate();
    void togglePause();
    void scroll(int delta, Qt::Orientation orientation);
    void refreshToolTip();

  private:
    // Runs `work` from the event loop, after the bus call that asked for it returned.
    void later(std::function<void()> work);

    TrayContext& tray_;
    QtPopupMenu& menu_;
    QDBusConnection bus_;
    StatusNotifierItem item_;
    DBusMenuExporter exporter_;
    QString serviceName_;
    bool named_ = false; // the name is ours on the bus
    std::function<void(int32_t, int32_t)> showMenuAt_;
    Signal<PlayState>::Connection status_;
    Signal<std::string>::Connection streamTitle_;
    Signal<int32_t, int32_t>::Connection current_;
    Signal<>::Connection replaced_;
    Signal<int32_t, int32_t>::Connection removed_;
    Signal<int32_t, int32_t>::Connection swapped_;
    Signal<>::Connection names_;
};
