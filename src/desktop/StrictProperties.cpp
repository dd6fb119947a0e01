/*
 * Answers Get, GetAll and Set for the other adaptors on the same parent object. adaptorFor chooses
 * the adaptor, and propertyOf finds the property among that adaptor's own properties only. Each
 * failure goes out through refuse as an error reply.
 */
#include "desktop/StrictProperties.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QMetaProperty>

namespace
{

QString interfaceOf(const QObject& adaptor)
{
    const QMetaObject* meta = adaptor.metaObject();
    const int info = meta->indexOfClassInfo("D-Bus Interface");
    return info < 0 ? QString() : QString::fromLatin1(meta->classInfo(info).value());
}

// The adaptor's own property of that name (not QObject's objectName).
QMetaProperty propertyOf(const QObject& adaptor, const QString& name)
{
    const QMetaObject* meta = adaptor.metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    // Indices below the base class's count belong to QObject and QDBusAbstractAdaptor, such as
    // objectName. The -1 for an unknown name also lands here and gives an invalid property.
    if (index < QDBusAbstractAdaptor::staticMetaObject.propertyCount())
        return {};
    return meta->property(index);
}

// The D-Bus signature of a value as the bus delivered it: a basic type as itself, anything
// else still marshalled.
QByteArray signatureOf(const QVariant& value)
{
    // A compound value arrives still marshalled as a QDBusArgument, so its signature is read from
    // the argument. For example, a list of strings gives "as".
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qvariant_cast<QDBusArgument>(value).currentSignature().toLatin1();
    const char* signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature ? QByteArray(signature) : QByteArray();
}

} // namespace

StrictProperties::StrictProperties(QObject* object, QDBusConnection bus)
    : QDBusAbstractAdaptor(object), bus_(std::move(bus))
{
}

QObject* StrictProperties::adaptorFor(const QString& interface, const QString& property) const
{
    // Children are tried in the parent's order. With an empty interface, the first adaptor that
    // has the property wins.
    for (QObject* child : parent()->children()) {
        if (child == this || !qobject_cast<QDBusAbstractAdaptor*>(child))
            continue;
        if (interface.isEmpty() ? propertyOf(*child, property).isValid()
                                : interfaceOf(*child) == interface)
            return child;
    }
    return nullptr;
}

void StrictProperties::refuse(const QDBusMessage& call, QDBusError::ErrorType type,
                              const QString& text)
{
    // Marking the reply delayed keeps QtDBus from also sending the slot's return value, so the
    // caller gets only this error.
    call.setDelayedReply(true);
    bus_.send(call.createErrorReply(type, text));
}

QDBusVariant StrictProperties::Get(const QString& interface, const QString& name,
                                   const QDBusMessage& call)
{
    QObject* adaptor = adaptorFor(interface, name);
    const QMetaProperty property = adaptor ? propertyOf(*adaptor, name) : QMetaProperty();
    if (!property.isValid()) {
        refuse(call, QDBusError::UnknownProperty, QStringLiteral("No property ") + name);
        return {};
    }
    return QDBusVariant(property.read(adaptor));
}

QVariantMap StrictProperties::GetAll(const QString& interface, const QDBusMessage& call)
{
    QObject* adaptor = adaptorFor(interface, {});
    if (!adaptor) {
        refuse(call, QDBusError::UnknownInterface, QStringLiteral("No interface ") + interface);
        return {};
    }
    QVariantMap all;
    const QMetaObject* meta = adaptor->metaObject();
    // Starting at the base class's count lists only the adaptor's own properties, the same ones
    // propertyOf accepts.
    for (int i = QDBusAbstractAdaptor::staticMetaObject.propertyCount(); i < meta->propertyCount();
         ++i)
        all.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(adaptor));
    return all;
}

void StrictProperties::Set(const QString& interface, const QString& name, const QDBusVariant& value,
                           const QDBusMessage& call)
{
    QObject* adaptor = adaptorFor(interface, name);
    const QMetaProperty property = adaptor ? propertyOf(*adaptor, name) : QMetaProperty();
    if (!property.isValid()) {
        refuse(call, QDBusError::UnknownProperty, QStringLiteral("No property ") + name);
        return;
    }
    if (!property.isWritable()) {
        refuse(call, QDBusError::PropertyReadOnly, QStringLiteral("Read-only: ") + name);
        return;
    }
    // The signatures are compared exactly and nothing is converted. The text "no" sent for a bool
    // gives "s" against "b", and the call is refused.
    const QByteArray wanted = QDBusMetaType::typeToSignature(property.metaType());
    const QByteArray given = signatureOf(value.variant());
    if (given != wanted) {
        refuse(call, QDBusError::InvalidArgs,
               QStringLiteral("%1 takes the type '%2', not '%3'")
                   .arg(name, QString::fromLatin1(wanted), QString::fromLatin1(given)));
        return;
    }
    // A value whose signature matches can still fail to write, and that is refused as InvalidArgs
    // too.
    if (!property.write(adaptor, value.variant()))
        refuse(call, QDBusError::InvalidArgs, QStringLiteral("Not a value of ") + name);
}
