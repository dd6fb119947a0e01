#include "core/DisplayName.h"
#include "core/FilePaths.h"
#include "core/GlibHandles.h"
#include "core/StreamUrl.h"
#include "core/Version.h"

#include "desktop/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{

// The application id, and its object path as org.freedesktop.Application has it.
const QString kServiceName = QString::fromLatin1(kAppId);
const QString kObjectPath = QLatin1Char('/') + QString(kServiceName).replace('.', '/');
// The names before the application id, still served: scripts and launchers may call them.
const QString kOldServiceName = QStringLiteral("org.tamboro.Tamboro");
const QString kOldObjectPath = QStringLiteral("/org/tamboro/Tamboro");
const QString kInterface = QStringLiteral("org.freedesktop.Application");
const QString kDisplayKey = QStringLiteral("display");
const QString kOtherDisplayError = kServiceName + QStringLiteral(".Error.OtherDisplay");
// A player busy with start-up still answers well within this; one that does not is waited
// for (and the user told), never doubled.
constexpr int kCallTimeoutMs = 4000;
const QString kStuckMessage = QStringLiteral(
    "Tamboro is already running but does not answer. This start waits for it and hands its "
    "request over when it answers.");

QString ownDisplay()
{
    return QString::fromLocal8Bit(qgetenv("DISPLAY"));
}

// A desktop-wide message: no window of ours exists yet, and none should for a start that ends.
void notifyDesktop(const QDBusConnection& bus, const QString& text)
{
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    notify << QStringLiteral("Tamboro") << 0U << QString() << QStringLiteral("Tamboro") << text
           << QStringList() << QVariantMap() << -1;
    bus.call(notify, QDBus::Block, 1000);
}

void tellUser(const QDBusConnection& bus, const QString& text)
{
    std::fprintf(stderr, "tamboro: %s\n", text.toLocal8Bit().constData());
    notifyDesktop(bus, text);
}

// The player ended between the look at the name and the call.
bool gone(const QDBusMessage& reply)
{
    const QDBusError::ErrorType type = QDBusError(reply).type();
    return type == QDBusError::ServiceUnknown || type == QDBusError::UnknownObject ||
           type == QDBusError::Disconnected;
}

bool timedOut(const QDBusMessage& reply)
{
    const QDBusError::ErrorType type = QDBusError(reply).type();
    return type == QDBusError::NoReply || type == QDBusError::Timeout ||
           type == QDBusError::TimedOut;
}

} // namespace

SingleInstance::SingleInstance() : bus_(QDBusConnection::sessionBus()) {}

SingleInstance::~SingleInstance()
{
    if (owner_) {
        bus_.unregisterService(kOldServiceName);
        bus_.unregisterService(kServiceName);
        bus_.unregisterObject(kOldObjectPath);
        bus_.unregisterObject(kObjectPath);
    }
}

bool SingleInstance::handOver(const std::vector<std::string>& files)
{
    if (!bus_.isConnected())
        return false;
    new ApplicationAdaptor(this, *this, bus_);
    if (takeName())
        return false;

    const QVariantMap platformData{{kDisplayKey, ownDisplay()}};
    QDBusMessage call;
    if (!files.empty()) {
        // The running player has another current folder: the paths go absolute, as URIs that
        // keep the file names' bytes exactly.
        QStringList uris;
        for (const std::string& file : files) {
            if (isStreamUrl(file)) {
                uris << QString::fromStdString(file); // a URI already
                continue;
            }
            std::error_code error;
            const std::filesystem::path absolute = std::filesystem::absolute(file, error);
            const GCharsPtr uri(
                g_filename_to_uri((error ? file : absolute.string()).c_str(), nullptr, nullptr));
            if (!uri)
                return false;
            uris << QString::fromUtf8(uri.get());
        }
        call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface,
                                              QStringLiteral("Open"));
        call << uris << platformData;
    } else {
        call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface,
                                              QStringLiteral("Activate"));
        call << platformData;
    }
    return deliver(call);
}

bool SingleInstance::deliver(const QDBusMessage& call)
{
    QDBusConnectionInterface* const names = bus_.interface();
    bool told = false;
    for (;;) {
        const QString owner = names->serviceOwner(kServiceName).value();
        if (owner.isEmpty()) {
            // The player ended meanwhile: this start becomes it.
            if (takeName())
                return false;
            continue;
        }
        QDBusMessage directed =
            QDBusMessage::createMethodCall(owner, kObjectPath, kInterface, call.member());
        directed.setArguments(call.arguments());
        const QDBusMessage reply = bus_.call(directed, QDBus::Block, kCallTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        if (gone(reply))
            continue;
        if (reply.errorName() == kOtherDisplayError)
            return false;
        if (!timedOut(reply)) {
            // Refused (a file it does not open): that player told the user; no second one starts.
            std::fprintf(stderr, "tamboro: %s\n", reply.errorMessage().toLocal8Bit().constData());
            return true;
        }
        if (!told) {
            told = true;
            tellUser(bus_, kStuckMessage);
        }
        // The request waits in that player's queue: once it answers anything, it has taken the
        // request too, as a connection's messages are handled in order.
        while (names->serviceOwner(kServiceName).value() == owner) {
            const QDBusMessage ping = QDBusMessage::createMethodCall(
                owner, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
                QStringLiteral("Ping"));
            const QDBusMessage pong = bus_.call(ping, QDBus::Block, kCallTimeoutMs);
            if (pong.type() == QDBusMessage::ReplyMessage)
                return true;
            if (!timedOut(pong))
                break;
        }
    }
}

bool SingleInstance::takeName()
{
    bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors);
    if (bus_.registerService(kServiceName)) {
        owner_ = true;
        // The old name as well, where no other program holds it.
        bus_.registerObject(kOldObjectPath, this, QDBusConnection::ExportAdaptors);
        bus_.registerService(kOldServiceName);
        return true;
    }
    bus_.unregisterObject(kObjectPath);
    return false;
}

void SingleInstance::serve(OpenFiles openFiles, std::function<void()> activate)
{
    openFiles_ = std::move(openFiles);
    activate_ = std::move(activate);
    for (Request& request : std::exchange(waiting_, {})) {
        if (request.activate)
            activate_();
        else
            request.reply(openFiles_(request.paths));
    }
}

void SingleInstance::requestOpen(std::vector<std::string> paths, OpenReply reply)
{
    if (!openFiles_) {
        waiting_.push_back({false, std::move(paths), std::move(reply)});
        return;
    }
    reply(openFiles_(paths));
}

void SingleInstance::tell(const std::string& text) const
{
    notifyDesktop(bus_, QString::fromStdString(text));
}

void SingleInstance::requestActivate()
{
    if (!activate_) {
        waiting_.push_back({true, {}});
        return;
    }
    activate_();
}

ApplicationAdaptor::ApplicationAdaptor(QObject* object, SingleInstance& instance,
                                       QDBusConnection bus)
    : QDBusAbstractAdaptor(object), instance_(instance), bus_(std::move(bus))
{
}

void ApplicationAdaptor::refuse(const QDBusMessage& call, const QString& error, const QString& text)
{
    call.setDelayedReply(true);
    bus_.send(call.createErrorReply(error, text));
}

bool ApplicationAdaptor::sameDisplay(const QVariantMap& platformData, const QDBusMessage& call)
{
    // Platform data is optional: a caller that names no display is taken to share ours.
    const auto it = platformData.find(kDisplayKey);
    if (it == platformData.end() ||
        sameDisplayName(it->toString().toStdString(), ownDisplay().toStdString()))
        return true;
    refuse(call, kOtherDisplayError, QStringLiteral("Tamboro runs on display ") + ownDisplay());
    return false;
}

void ApplicationAdaptor::Activate(const QVariantMap& platformData, const QDBusMessage& call)
{
    if (sameDisplay(platformData, call))
        instance_.requestActivate();
}

void ApplicationAdaptor::Open(const QStringList& uris, const QVariantMap& platformData,
                              const QDBusMessage& call)
{
    if (!sameDisplay(platformData, call))
        return;
    // All checked before any is opened: a bad call changes nothing.
    std::vector<std::string> paths;
    for (const QString& uri : uris) {
        const std::string text = uri.toUtf8().toStdString();
        // file://otherhost/... names a file of another machine, not the path on this one.
        const auto path = isStreamUrl(text) ? std::optional<std::string>(text) : fileUriPath(text);
        if (!path) {
            refuse(call, QDBusError::errorString(QDBusError::InvalidArgs),
                   QStringLiteral("Not a local file or stream: ") + uri);
            return;
        }
        paths.push_back(*path);
    }
    // Answered once the player serves: a start during our own start-up waits for that
    // rather than taking a silence for a refusal.
    call.setDelayedReply(true);
    instance_.requestOpen(std::move(paths), [bus = bus_, call](const std::string& problem) {
        bus.send(problem.empty()
                     ? call.createReply()
                     : call.createErrorReply(QDBusError::errorString(QDBusError::Failed),
                                             QString::fromStdString(problem)));
    });
}

void ApplicationAdaptor::ActivateAction(const QString& action, const QVariantList& /*parameter*/,
                                        const QVariantMap& platformData, const QDBusMessage& call)
{
    if (sameDisplay(platformData, call))
        refuse(call, QDBusError::errorString(QDBusError::InvalidArgs),
               QStringLiteral("Tamboro has no action named ") + action);
}
