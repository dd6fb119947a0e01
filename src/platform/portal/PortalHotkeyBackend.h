#pragma once
#include "core/HotkeyBackend.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QDBusMessage;

// Hotkeys as global shortcuts of the XDG desktop portal (org.freedesktop.portal.GlobalShortcuts
// on the session bus), for Wayland sessions where no client can grab keys. The desktop decides
// the final keys; ours go as preferred triggers. Only the portal's own bus name is listened to.
class PortalHotkeyBackend final : public QObject, public HotkeyBackend
{
    Q_OBJECT

  public:
    // How the desktop lists one of our ids.
    struct Shortcut {
        int32_t id = 0;
        QString name;
        QString description;
    };

    explicit PortalHotkeyBackend(std::vector<Shortcut> shortcuts);

    // Whether the session bus has a portal with global shortcuts. Asks without waiting: the
    // answer comes from the event loop, at most 3 s later, and never once `context` is gone.
    static void askOffered(QObject* context, std::function<void(bool offered)> answer);

    // Both bind the whole set again once the caller's pass has ended.
    void registerHotKey(int32_t id, int32_t modifiers, int32_t keyCode) override;
    void unregisterHotKey(int32_t id) override;

  private Q_SLOTS:
    void sessionCreated(uint response, const QVariantMap& results);
    void activated(const QDBusMessage& message);

  private:
    void scheduleBind();
    void bind();
    void createSession();
    QString nextToken();

    std::vector<Shortcut> shortcuts_;
    std::map<int32_t, QString> triggers_; // bound ids and their preferred triggers
    QString session_;
    QString requestPath_;
    bool creating_ = false;
    bool bindPending_ = false;
    unsigned tokens_ = 0;
};
