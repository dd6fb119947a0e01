#pragma once
#include "core/Core.h"
#include "desktop/DesktopCommands.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>

class MprisObject;

// The player on the session bus as org.mpris.MediaPlayer2.tamboro, for media keys, sound
// menus and tools like playerctl. Lives from the end of start-up to the exit.
class MprisService final : public QObject
{
  public:
    // Null when there is no session bus: the program runs without it and says nothing.
    static std::unique_ptr<MprisService> publish(Core& core, DesktopCommands commands);
    ~MprisService() override;
    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    const QString& serviceName() const { return serviceName_; }

  private:
    MprisService(Core& core, DesktopCommands commands, QDBusConnection bus);

    DesktopCommands commands_;
    QDBusConnection bus_;
    std::unique_ptr<MprisObject> object_;
    QString serviceName_;
};
