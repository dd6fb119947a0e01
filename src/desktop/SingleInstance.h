#pragma once
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <string>
#include <vector>

// One running player per user and display (":1" and ":1.0" are one). The first start owns
// the application id (io.github.tamboro.Tamboro) on the session bus, and the name it had before,
// org.tamboro.Tamboro; a later start hands its playlist to it, or asks it to show its playlist
// editor, and ends. Without a session bus every start runs on its own.
class SingleInstance final : public QObject
{
  public:
    SingleInstance();
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Opens the files handed over, in order; gives the empty text when it took them all, else
    // why not (told to the user already).
    using OpenFiles = std::function<std::string(const std::vector<std::string>&)>;
    // Answers an open request: the empty text when taken, else why not.
    using OpenReply = std::function<void(const std::string&)>;

    // True when a running player answered the request (took it, or refused it and this start
    // told the user why), so this start should end. False when this start is the first (it
    // now owns the name), when there is no bus, or when the player runs on another display.
    bool handOver(const std::vector<std::string>& files);

    // From now on requests are carried out; those that came during start-up run now, in the
    // order they came, and are answered then.
    void serve(OpenFiles openFiles, std::function<void()> activate);

    // The adaptor's calls: the reply comes once the request was carried out.
    void requestOpen(std::vector<std::string> paths, OpenReply reply);
    void requestActivate();

    // A desktop notification, for a start that shows no window.
    void tell(const std::string& text) const;

  private:
    // Owns the name and serves from now on; false when another process holds it.
    bool takeName();
    // Sends the request to the running player; waits for one that does not answer, as long as
    // it holds the name, and takes the name if it ends. True when that player took it.
    bool deliver(const QDBusMessage& call);

    struct Request {
        bool activate = false;
        std::vector<std::string> paths{};
        OpenReply reply{};
    };

    QDBusConnection bus_;
    bool owner_ = false;
    std::vector<Request> waiting_;
    OpenFiles openFiles_;
    std::function<void()> activate_;
};

// org.freedesktop.Application on /io/github/tamboro/Tamboro (and /org/tamboro/Tamboro): Activate
// shows the playlist editor, Open opens local files. Every argument is checked: only file URIs, on
// this display.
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
    // The desktop file declares no actions: every name is refused as unknown.
    void ActivateAction(const QString& action, const QVariantList& parameter,
                        const QVariantMap& platformData, const QDBusMessage& call);
    // NOLINTEND(readability-identifier-naming)

  private:
    void refuse(const QDBusMessage& call, const QString& error, const QString& text);
    // False, after an error reply, when the caller runs on another display.
    bool sameDisplay(const QVariantMap& platformData, const QDBusMessage& call);

    SingleInstance& instance_;
    QDBusConnection bus_;
};
