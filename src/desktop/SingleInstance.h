#pragma once
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One running player per user and display (":1" and ":1.0" are one). The first start owns
// org.tamboro.Tamboro on the session bus; a later start hands its playlist to it, or asks it to
// show its playlist editor, and ends. Without a session bus every start runs on its own.
class SingleInstance final : public QObject
{
  public:
    SingleInstance();
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when a running player took the request, so this start should end. False when this
    // start is the first (it now owns the name), when there is no bus, or when the running
    // player did not answer.
    bool handOver(const std::optional<std::string>& playlist);

    // From now on requests are carried out; those that came during start-up run now.
    // openFile: a local path handed over, false when the program opens no such file.
    void serve(std::function<bool(const std::string&)> openFile, std::function<void()> activate);

    // The adaptor's calls. An open gives false when the program opens no such file.
    bool requestOpen(const std::string& path);
    void requestActivate();

  private:
    // Owns the name and serves from now on; false when another process holds it.
    bool takeName();
    // Sends the request to the running player; waits for one that does not answer, as long as
    // it holds the name, and takes the name if it ends. True when that player took it.
    bool deliver(const QDBusMessage& call);

    struct Request {
        bool activate = false;
        std::string path;
    };

    QDBusConnection bus_;
    bool owner_ = false;
    std::vector<Request> waiting_;
    std::function<bool(const std::string&)> openFile_;
    std::function<void()> activate_;
};

// org.freedesktop.Application on /org/tamboro/Tamboro: Activate shows the playlist editor,
// Open opens local files. Every argument is checked: only file URIs, on this display.
class ApplicationAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
  public:
    ApplicationAdaptor(QObject* object, SingleInstance& instance, QDBusConnection bus);

    // The bus takes the names of methods and signals from these declarations.
    // NOLINTBEGIN(readability-identifier-naming)
  public Q_SLOTS:
    void Activate(const QVariantMap& platformData, const QDBusMessage& call);
    void Open(const QStringList& uris, const QVariantMap& platformData, const QDBusMessage& call);
    // NOLINTEND(readability-identifier-naming)

  private:
    void refuse(const QDBusMessage& call, const QString& error, const QString& text);
    // False, after an error reply, when the caller runs on another display.
    bool sameDisplay(const QVariantMap& platformData, const QDBusMessage& call);

    SingleInstance& instance_;
    QDBusConnection bus_;
};
