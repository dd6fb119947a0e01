/*
 * Gives the MPRIS root interface fixed answers, except the MIME types, which come from the
 * program's own list. Raise and Quit are passed on to the desktop commands, which are held by
 * reference.
 */
#include "desktop/MprisRoot.h"

#include "desktop/BusCommands.h"

#include <QMetaObject>

MprisRoot::MprisRoot(QObject* object, const DesktopCommands& commands)
    : QDBusAbstractAdaptor(object), commands_(commands)
{
}

QString MprisRoot::identity() const
{
    return QStringLiteral("Tamboro");
}

QString MprisRoot::desktopEntry() const
{
    return QStringLiteral("tamboro");
}

QStringList MprisRoot::supportedUriSchemes() const
{
    return {QStringLiteral("file")};
}

QStringList MprisRoot::supportedMimeTypes() const
{
    QStringList types;
    // The list is rebuilt on each read, so the bus reports whatever supportedMimeTypes() gives at
    // that moment.
    for (const std::string& type : ::supportedMimeTypes())
        types << QString::fromStdString(type);
    return types;
}

void MprisRoot::Raise()
{
    commands_.showEditor();
}

void MprisRoot::Quit()
{
    // After the reply has gone out: the exit takes the bus connection with it.
    QMetaObject::invokeMethod(
        this, [this] { commands_.quit(); }, Qt::QueuedConnection);
}
