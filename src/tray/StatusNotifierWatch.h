#pragma once
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

#include <functional>

// Follows whether the session has a status notifier host: a watcher on the bus
// (org.kde.StatusNotifierWatcher) that says a host registered with it. Panels come and go,
// as when one restarts, and the answer follows them.
class StatusNotifierWatch final : public QObject
{
    Q_OBJECT

  public:
    // Knows at once when no watcher runs (the bus itself answers); with a watcher, the
    // answer comes from it later, through hostChanged.
    explicit StatusNotifierWatch(QDBusConnection bus);
    StatusNotifierWatch(const StatusNotifierWatch&) = delete;
    StatusNotifierWatch& operator=(const StatusNotifierWatch&) = delete;

    static QString watcherService();
    static QString watcherPath();

    bool hostPresent() const { return present_; }
    // Whether the watcher's answer is still awaited.
    bool asking() const { return asking_; }
    // The host appeared or went; also when the watcher itself was replaced while a host
    // stayed, since an item must register with the new one (`present` stays true then).
    std::function<void(bool present)> hostChanged;

  private Q_SLOTS:
    void ask();

  private:
    void watcherAppeared();
    void watcherGone();
    void answer(bool present);

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    bool present_ = false;
    bool asking_ = false;
    int asked_ = 0; // answers to older questions are dropped
};
