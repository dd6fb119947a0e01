#include "core/GlibHandles.h"

#include "desktop/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <filesystem>
#include <system_error>

namespace
{

const QString kServiceName = QStringLiteral("org.tamboro.Tamboro");
const QString kObjectPath = QStringLiteral("/org/tamboro/Tamboro");
const QString kInterface = QStringLiteral("org.freedesktop.Application");
const QString kDisplayKey = QStringLiteral("display");
// A player busy with start-up still answers well within this.
constexpr int kCallTimeoutMs = 20000;

QString ownDisplay()
{
    return QString::fromLocal8Bit(qgetenv("DISPLAY"));
}

} // namespace

SingleInstance::SingleInstance() : bus_(QDBusConnection::sessionBus()) {}

SingleInstance::~SingleInstance()
{
    if (owner_) {
        bus_.unregisterService(kServiceName);
        bus_.unregisterObject(kObjectPath);
    }
}

bool SingleInstance::handOver(const std::optional<std::string>& playlist)
{
    if (!bus_.isConnected())
        return false;
    new ApplicationAdaptor(this, *this, bus_);
    bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors);
    if (bus_.registerService(kServiceName)) {
        owner_ = true;
        return false;
    }
    bus_.unregisterObject(kObjectPath);

    const QVariantMap platformData{{kDisplayKey, ownDisplay()}};
    QDBusMessage call;
    if (playlist) {
        // The running player has another current folder: the path goes absolute, as a URI that
        // keeps the file name's bytes exactly.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(*playlist, error);
        const GCharsPtr uri(
            g_filename_to_uri((error ? *playlist : absolute.string()).c_str(), nullptr, nullptr));
        if (!uri)
            return false;
        call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface,
                                              QStringLiteral("Open"));
        call << QStringList{QString::fromUtf8(uri.get())} << platformData;
    } else {
        call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface,
                                              QStringLiteral("Activate"));
        call << platformData;
    }
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::serve(std::function<bool(const std::string&)> openFile,
                           std::function<void()> activate)
{
    openFile_ = std::move(openFile);
    activate_ = std::move(activate);
    for (const Request& request : std::exchange(waiting_, {})) {
        if (request.activate)
            activate_();
        else
            openFile_(request.path);
    }
}

bool SingleInstance::requestOpen(const std::string& path)
{
    if (!openFile_) {
        waiting_.push_back({false, path});
        return true;
    }
    return openFile_(path);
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
    const auto it = platformData.find(kDisplayKey);
    if (it == platformData.end() || it->toString() == ownDisplay())
        return true;
    refuse(call, QStringLiteral("org.tamboro.Tamboro.Error.OtherDisplay"),
           QStringLiteral("Tamboro runs on display ") + ownDisplay());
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
        const GCharsPtr path(g_filename_from_uri(uri.toUtf8().constData(), nullptr, nullptr));
        if (!path) {
            refuse(call, QDBusError::errorString(QDBusError::InvalidArgs),
                   QStringLiteral("Not a local file: ") + uri);
            return;
        }
        paths.emplace_back(path.get());
    }
    QStringList refused;
    for (size_t i = 0; i < paths.size(); ++i)
        if (!instance_.requestOpen(paths[i]))
            refused << uris[static_cast<qsizetype>(i)];
    if (!refused.isEmpty())
        refuse(call, QDBusError::errorString(QDBusError::NotSupported),
               QStringLiteral("Tamboro does not open these files: ") +
                   refused.join(QStringLiteral(", ")));
}
