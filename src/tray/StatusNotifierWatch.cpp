#include "tray/StatusNotifierWatch.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace
{

const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

QString StatusNotifierWatch::watcherService()
{
    return QStringLiteral("org.kde.StatusNotifierWatcher");
}

QString StatusNotifierWatch::watcherPath()
{
    return QStringLiteral("/StatusNotifierWatcher");
}

StatusNotifierWatch::StatusNotifierWatch(QDBusConnection bus)
    : bus_(std::move(bus)), watcher_(watcherService(), bus_,
                                     QDBusServiceWatcher::WatchForRegistration |
                                         QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this,
            &StatusNotifierWatch::watcherAppeared);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            &StatusNotifierWatch::watcherGone);
    // The signals are taken only from the watcher's owner: the bus routes by the name.
    bus_.connect(watcherService(), watcherPath(), kWatcherInterface,
                 QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(ask()));
    bus_.connect(watcherService(), watcherPath(), kWatcherInterface,
                 QStringLiteral("StatusNotifierHostUnregistered"), this, SLOT(ask()));
    // The bus daemon answers this one at once, and on a desktop without a watcher that is
    // the whole answer.
    const QDBusConnectionInterface* daemon = bus_.interface();
    if (daemon && daemon->isServiceRegistered(watcherService()).value())
        ask();
}

void StatusNotifierWatch::watcherAppeared()
{
    ask();
}

void StatusNotifierWatch::watcherGone()
{
    ++asked_;
    asking_ = false;
    answer(false);
}

void StatusNotifierWatch::ask()
{
    asking_ = true;
    const int question = ++asked_;
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcherService(), watcherPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (question != asked_)
                    return;
                asking_ = false;
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                answer(!reply.isError() && reply.value().variant().toBool());
            });
}

void StatusNotifierWatch::answer(bool present)
{
    const bool was = present_;
    present_ = present;
    // A new watcher with a host needs the item again even though a host was there before.
    if ((present != was || present) && hostChanged)
        hostChanged(present);
}
