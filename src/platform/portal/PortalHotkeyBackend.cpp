/*
 * Binds hotkeys through the desktop portal's GlobalShortcuts interface on the session bus.
 * Registering or unregistering only edits triggers_ and schedules one bind on the event loop. Bind
 * closes any earlier session and, while triggers remain, creates a new one. The portal answers
 * CreateSession through a Request object's Response signal; sessionCreated then sends
 * BindShortcuts with the registered shortcuts. Activated signals for that session become pressed
 * calls, and creating_ keeps a second session from starting while one is being made.
 */
#include "platform/portal/PortalHotkeyBackend.h"

#include "platform/portal/PortalTrigger.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QList>
#include <QTimer>

#include <utility>

namespace
{

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// One element of BindShortcuts' a(sa{sv}).
struct BoundShortcut {
    QString id;
    QVariantMap properties;
};

} // namespace

// Q_DECLARE_METATYPE must stand at global scope; registration with D-Bus happens in the
// constructor.
Q_DECLARE_METATYPE(BoundShortcut)

namespace
{

QDBusArgument& operator<<(QDBusArgument& arg, const BoundShortcut& shortcut)
{
    arg.beginStructure();
    arg << shortcut.id << shortcut.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, BoundShortcut& shortcut)
{
    arg.beginStructure();
    arg >> shortcut.id >> shortcut.properties;
    arg.endStructure();
    return arg;
}

// The session handle comes as a string, from older portals as an object path.
QString handleText(const QVariant& value)
{
    // The metaType check lets only a real object path take this branch; a string goes to toString.
    if (value.canConvert<QDBusObjectPath>() &&
        value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

PortalHotkeyBackend::PortalHotkeyBackend(std::vector<Shortcut> shortcuts)
    : shortcuts_(std::move(shortcuts))
{
    // Both the element and the list are registered so QVariant::fromValue(list) can be marshalled
    // as a(sa{sv}).
    qDBusRegisterMetaType<BoundShortcut>();
    qDBusRegisterMetaType<QList<BoundShortcut>>();
    // Activated is heard for every session on the portal's name; activated filters by session_.
    QDBusConnection::sessionBus().connect(kService, kPath, kInterface, QStringLiteral("Activated"),
                                          this, SLOT(activated(QDBusMessage)));
}

void PortalHotkeyBackend::askOffered(QObject* context, std::function<void(bool offered)> answer)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    constexpr int kTimeoutMs = 3000; // the portal may be started for this call
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(get, kTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, answer = std::move(answer)] {
                         watcher->deleteLater();
                         const QDBusMessage reply = watcher->reply();
                         // An error reply, an empty reply or a version of 0 counts as not offered;
                         // version 1 or higher counts as offered.
                         const bool offered =
                             reply.type() == QDBusMessage::ReplyMessage &&
                             !reply.arguments().isEmpty() &&
                             reply.arguments().first().value<QDBusVariant>().variant().toUInt() >=
                                 1;
                         answer(offered);
                     });
}

void PortalHotkeyBackend::registerHotKey(int32_t id, int32_t modifiers, int32_t keyCode)
{
    // Registering an id again replaces its trigger; an empty trigger still binds the shortcut,
    // just without a preferred key.
    triggers_[id] = QString::fromStdString(portalTrigger(modifiers, keyCode));
    scheduleBind();
}

void PortalHotkeyBackend::unregisterHotKey(int32_t id)
{
    if (triggers_.erase(id) > 0)
        scheduleBind();
}

void PortalHotkeyBackend::scheduleBind()
{
    // The five calls of one pass make one binding.
    if (bindPending_)
        return;
    // Cleared before bind runs, so a change arriving afterwards schedules a fresh pass.
    bindPending_ = true;
    QTimer::singleShot(0, this, [this] {
        bindPending_ = false;
        bind();
    });
}

QString PortalHotkeyBackend::nextToken()
{
    return QStringLiteral("tamboro%1").arg(++tokens_);
}

void PortalHotkeyBackend::bind()
{
    // A creation under way binds the set as it is when the session arrives.
    if (creating_)
        return;
    // Portals need not accept a second binding in one session: each set gets a session of its own.
    if (!session_.isEmpty()) {
        QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(kService, session_,
                                           QStringLiteral("org.freedesktop.portal.Session"),
                                           QStringLiteral("Close")),
            QDBus::NoBlock);
        session_.clear();
    }
    if (!triggers_.empty())
        createSession();
}

void PortalHotkeyBackend::createSession()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token = nextToken();
    // The request path is predicted from the unique bus name without its leading ':' and with dots
    // as underscores, plus the handle token: ":1.42" becomes "1_42".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString request =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    // Listening starts before the call so that a quick answer is not missed.
    if (!requestPath_.isEmpty())
        bus.disconnect(kService, requestPath_, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), this, SLOT(sessionCreated(uint, QVariantMap)));
    requestPath_ = request;
    bus.connect(kService, request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(sessionCreated(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), nextToken()}};
    // creating_ stays false when the message could not be sent, so the next bind tries again.
    creating_ = bus.send(call);
}

void PortalHotkeyBackend::sessionCreated(uint response, const QVariantMap& results)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Dropped at once: each request answers a single Response.
    bus.disconnect(kService, requestPath_, QStringLiteral("org.freedesktop.portal.Request"),
                   QStringLiteral("Response"), this, SLOT(sessionCreated(uint, QVariantMap)));
    requestPath_.clear();
    creating_ = false;
    // Refused or cancelled by the user: the hotkeys stay unbound, as a taken X11 combination would.
    if (response != 0)
        return;
    // An answer without a session handle leaves session_ empty and binds nothing.
    session_ = handleText(results.value(QStringLiteral("session_handle")));
    if (session_.isEmpty())
        return;
    // Every id was unregistered while the session was made: bind then closes this fresh session
    // and creates no other.
    if (triggers_.empty()) {
        bind();
        return;
    }
    QList<BoundShortcut> list;
    // The list follows the order of shortcuts_, and registered ids absent from shortcuts_ are left
    // out.
    for (const Shortcut& shortcut : shortcuts_) {
        const auto found = triggers_.find(shortcut.id);
        if (found == triggers_.end())
            continue;
        QVariantMap properties{{QStringLiteral("description"), shortcut.description}};
        if (!found->second.isEmpty())
            properties.insert(QStringLiteral("preferred_trigger"), found->second);
        list.append({shortcut.name, properties});
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("BindShortcuts"));
    // The session goes as an object path, then the list, an empty parent window and a fresh handle
    // token; neither the reply nor its Response is awaited.
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(list) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), nextToken()}};
    bus.send(call);
}

void PortalHotkeyBackend::activated(const QDBusMessage& message)
{
    const QVariantList args = message.arguments();
    // Activated carries the session handle and then the shortcut name; shorter messages and
    // signals before any session are ignored.
    if (args.size() < 2 || session_.isEmpty())
        return;
    if (handleText(args.at(0)) != session_)
        return;
    const QString name = args.at(1).toString();
    // Matching needs both the name and a still-registered id, so a shortcut unregistered since
    // binding does not fire.
    for (const Shortcut& shortcut : shortcuts_)
        if (shortcut.name == name && triggers_.count(shortcut.id) > 0)
            pressed(shortcut.id);
}
