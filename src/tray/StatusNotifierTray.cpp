#include "tray/StatusNotifierTray.h"

#include "core/FilePaths.h"
#include "playback/SliderTravel.h"
#include "tray/MenuCaption.h"
#include "tray/StatusNotifierTexts.h"
#include "tray/StatusNotifierWatch.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QPointer>

#include <algorithm>
#include <atomic>

namespace
{

const QString kMenuPath = QStringLiteral("/MenuBar");
// A wheel's notch as Qt measures it.
constexpr int kNotch = 120;

QString uniqueServiceName()
{
    static std::atomic<int> made{0};
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++made);
}

} // namespace

StatusNotifierTray::StatusNotifierTray(TrayContext& tray, QtPopupMenu& menu,
                                       const ImageList& images, const QIcon& icon,
                                       QDBusConnection bus,
                                       std::function<void(int32_t x, int32_t y)> showMenuAt)
    : tray_(tray), menu_(menu), bus_(std::move(bus)), item_(icon, kMenuPath),
      exporter_(menu, images), serviceName_(uniqueServiceName()), showMenuAt_(std::move(showMenuAt))
{
    // A click on the icon that reaches the panel while our menu is open closes it, as a
    // click outside a menu does; a second right-click does nothing more.
    item_.activated = [this](int, int) {
        later([this] {
            menu_.close();
            activate();
        });
    };
    item_.secondaryActivated = [this](int, int) {
        later([this] {
            menu_.close();
            togglePause();
        });
    };
    item_.contextMenuRequested = [this](int x, int y) {
        later([this, x, y] {
            if (menu_.isOpen())
                menu_.close();
            else if (showMenuAt_)
                showMenuAt_(x, y);
        });
    };
    item_.scrolled = [this](int delta, Qt::Orientation orientation) {
        later([this, delta, orientation] { scroll(delta, orientation); });
    };
    exporter_.chosen = [this](int32_t item) {
        // The key now: the item's number may mean another item once the menu changed.
        const std::string key = menu_.itemKey(item);
        later([this, key] { executeMenuCommand(tray_, key); });
    };
    exporter_.hovered = [this](int32_t item) {
        if (const PopupItem* it = menu_.find(item))
            onTrayMenuItemHighlight(tray_, item, it->enabled,
                                    parseMenuCaption(it->caption).separator);
    };

    Core& core = tray_.core;
    const auto refresh = [this] { refreshToolTip(); };
    status_ = core.status.changed.connect([refresh](PlayState) { refresh(); });
    streamTitle_ =
        core.status.streamTitleChanged.connect([refresh](const std::string&) { refresh(); });
    current_ = core.playlist.currentChanged.connect([refresh](int32_t, int32_t) { refresh(); });
    replaced_ = core.playlist.replaced.connect(refresh);
    removed_ = core.playlist.removed.connect([refresh](int32_t, int32_t) { refresh(); });
    swapped_ = core.playlist.swapped.connect([refresh](int32_t, int32_t) { refresh(); });
    names_ = core.streamNames.changed.connect(refresh);
    refreshToolTip();

    exporter_.publish(bus_, kMenuPath);
    item_.publish(bus_);
    named_ = bus_.isConnected() && bus_.registerService(serviceName_);
    registerWithWatcher();
}

StatusNotifierTray::~StatusNotifierTray()
{
    if (named_)
        bus_.unregisterService(serviceName_);
}

void StatusNotifierTray::registerWithWatcher()
{
    if (!named_)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        StatusNotifierWatch::watcherService(), StatusNotifierWatch::watcherPath(),
        QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    bus_.asyncCall(call);
}

void StatusNotifierTray::later(std::function<void()> work)
{
    QPointer<QObject> alive = this;
    QMetaObject::invokeMethod(
        this,
        [alive, work = std::move(work)] {
            if (alive)
                work();
        },
        Qt::QueuedConnection);
}

void StatusNotifierTray::activate()
{
    executeMenuCommand(tray_, "Playlist Editor");
}

void StatusNotifierTray::togglePause()
{
    // As the menu offers it: Pause while it may be chosen, else Play.
    const auto enabled = [this](const char* key) {
        const PopupItem* item = menu_.find(menu_.itemIndex(key));
        return item && item->enabled;
    };
    if (enabled("Pause"))
        executeMenuCommand(tray_, "Pause");
    else if (enabled("Play"))
        executeMenuCommand(tray_, "Play");
}

void StatusNotifierTray::scroll(int delta, Qt::Orientation orientation)
{
    if (orientation != Qt::Vertical || delta == 0)
        return;
    // Two customs meet here. Qt's panels (Plasma, LXQt) send a notch as 120, up positive;
    // GTK's (XFCE, GNOME's extension) pass on their scroll deltas, a notch as 1, down positive.
    // Whole notches of 120 are Qt's; anything else counts as one notch of GTK's.
    const int notches = delta % kNotch == 0 ? delta / kNotch : (delta > 0 ? -1 : 1);
    // A notch moves the volume as the volume window's arrow keys move its slider.
    PlayerEngine& engine = tray_.core.engine;
    const int64_t position = static_cast<int64_t>(positionOfVolume(engine.volume())) +
                             static_cast<int64_t>(notches) * kArrowStep;
    armHandler(tray_.core.errors, [&] {
        engine.setVolume(
            volumeAtPosition(static_cast<int>(std::clamp<int64_t>(position, 0, kTravel))));
    });
}

void StatusNotifierTray::refreshToolTip()
{
    const Playlist& playlist = tray_.core.playlist;
    const int32_t current = playlist.currentIndex();
    std::string name = displayName(entryName(playlist, tray_.core.streamNames, current));
    // A stream's title, as the station tells it, under the entry's name.
    if (const std::string& title = tray_.core.status.streamTitle(); !name.empty() && !title.empty())
        name += "\n" + title;
    item_.setToolTipText(QString::fromStdString(trayToolTipText(name, tray_.core.status.state())));
}
