/*
 * Puts the player's MPRIS object on the session bus. publish returns null without a connection;
 * the constructor builds the object from the moved-in commands, exports its adaptors at the fixed
 * path and claims a bus name. The destructor gives back the name, if any, and then the path.
 */
#include "desktop/MprisService.h"

#include "desktop/MprisObject.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>

namespace
{

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.tamboro");

} // namespace

std::unique_ptr<MprisService> MprisService::publish(Core& core, DesktopCommands commands)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    return std::unique_ptr<MprisService>(new MprisService(core, std::move(commands), bus));
}

MprisService::MprisService(Core& core, DesktopCommands commands, QDBusConnection bus)
    : commands_(std::move(commands)), bus_(std::move(bus))
{
    // The object is built from the member copy of the commands. Since object_ is declared after
    // commands_, it is destroyed first.
    object_ = std::make_unique<MprisObject>(core, commands_, bus_);
    bus_.registerObject(kObjectPath, object_.get(), QDBusConnection::ExportAdaptors);
    // A second player on this bus (one that could not hand over) takes the name MPRIS
    // gives further instances of a player.
    serviceName_ = kServiceName;
    if (!bus_.registerService(serviceName_)) {
        serviceName_ =
            kServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
        // When the fallback name is taken as well, serviceName_ stays empty. The object stays
        // exported under no name, and the destructor skips the name.
        if (!bus_.registerService(serviceName_))
            serviceName_.clear();
    }
}

MprisService::~MprisService()
{
    if (!serviceName_.isEmpty())
        bus_.unregisterService(serviceName_);
    bus_.unregisterObject(kObjectPath);
}
