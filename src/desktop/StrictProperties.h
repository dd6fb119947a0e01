#pragma once
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

// org.freedesktop.DBus.Properties for the adaptors of the object it is made on. QtDBus's own
// handler converts a value of another type on Set (the text "no" becomes true, a text given
// for a number fails as an internal error); this one refuses it with InvalidArgs, as the
// D-Bus standard has it. QtDBus hands the interface's calls to an adaptor of that name
// before its own handler, and still lists the interface itself.
class StrictProperties final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.Properties")
    // Listed by QtDBus already: nothing to add to the introspection.
    Q_CLASSINFO("D-Bus Introspection", " ")

  public:
    StrictProperties(QObject* object, QDBusConnection bus);

    // The bus takes the names of methods from these declarations.
    // NOLINTBEGIN(readability-identifier-naming)
  public Q_SLOTS:
    QDBusVariant Get(const QString& interface, const QString& name, const QDBusMessage& call);
    QVariantMap GetAll(const QString& interface, const QDBusMessage& call);
    void Set(const QString& interface, const QString& name, const QDBusVariant& value,
             const QDBusMessage& call);
    // NOLINTEND(readability-identifier-naming)

  private:
    // The adaptor that serves the interface; an empty name asks every adaptor.
    QObject* adaptorFor(const QString& interface, const QString& property) const;
    void refuse(const QDBusMessage& call, QDBusError::ErrorType type, const QString& text);

    QDBusConnection bus_;
};
