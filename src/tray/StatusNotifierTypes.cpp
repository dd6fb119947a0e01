/*
 * Marshals the status notifier and menu structures to and from QDBusArgument, each as one D-Bus
 * structure. Every reader takes the fields in the order its writer puts them, and that order fixes
 * the signature given in the header for each type. registerStatusNotifierTypes makes these types
 * and their lists known to the meta-type system and QtDBus, so properties, signals and slots that
 * use them can cross the bus.
 */
#include "tray/StatusNotifierTypes.h"

#include <QDBusMetaType>

QDBusArgument& operator<<(QDBusArgument& arg, const IconPixmap& pixmap)
{
    arg.beginStructure();
    arg << pixmap.width << pixmap.height << pixmap.bytes;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, IconPixmap& pixmap)
{
    arg.beginStructure();
    arg >> pixmap.width >> pixmap.height >> pixmap.bytes;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const ToolTip& tip)
{
    arg.beginStructure();
    // This field order (icon name, pixmaps, title, text) yields the signature (sa(iiay)ss).
    arg << tip.iconName << tip.pixmaps << tip.title << tip.text;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, ToolTip& tip)
{
    arg.beginStructure();
    arg >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const MenuLayoutItem& item)
{
    arg.beginStructure();
    arg << item.id << item.properties;
    // Each child travels as a variant (av), as the menu protocol has it.
    arg.beginArray(qMetaTypeId<QDBusVariant>());
    // The element type is given to beginArray, so an empty children list still marshals as av.
    // Each child is wrapped in a QVariant and goes through this same operator again, one level per
    // nesting depth.
    for (const MenuLayoutItem& child : item.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, MenuLayoutItem& item)
{
    arg.beginStructure();
    arg >> item.id >> item.properties;
    // Cleared first, so a reused item keeps no children from an earlier read.
    item.children.clear();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        // A structure received inside a variant arrives as a QDBusArgument, not as a
        // MenuLayoutItem, so it is demarshalled by hand through this operator again.
        const QDBusArgument inner = child.variant().value<QDBusArgument>();
        MenuLayoutItem made;
        inner >> made;
        item.children.push_back(made);
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const MenuItemProperties& item)
{
    arg.beginStructure();
    arg << item.id << item.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, MenuItemProperties& item)
{
    arg.beginStructure();
    arg >> item.id >> item.properties;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const MenuItemRemovedProperties& item)
{
    arg.beginStructure();
    arg << item.id << item.names;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, MenuItemRemovedProperties& item)
{
    arg.beginStructure();
    arg >> item.id >> item.names;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const MenuEvent& event)
{
    arg.beginStructure();
    // The data travels as QDBusVariant, so an event can carry a value of any type.
    arg << event.id << event.eventId << event.data << event.timestamp;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, MenuEvent& event)
{
    arg.beginStructure();
    arg >> event.id >> event.eventId >> event.data >> event.timestamp;
    arg.endStructure();
    return arg;
}

void registerStatusNotifierTypes()
{
    // Signals and slots name the lists by their aliases, which QtDBus looks up by name.
    qRegisterMetaType<IconPixmaps>("IconPixmaps");
    qRegisterMetaType<MenuItemPropertiesList>("MenuItemPropertiesList");
    qRegisterMetaType<MenuItemRemovedPropertiesList>("MenuItemRemovedPropertiesList");
    qRegisterMetaType<MenuEventList>("MenuEventList");
    // Installs the operators above for each struct and each list, so QtDBus can marshal them and
    // derive their signatures.
    qDBusRegisterMetaType<IconPixmap>();
    qDBusRegisterMetaType<IconPixmaps>();
    qDBusRegisterMetaType<ToolTip>();
    // Needed before any layout is sent, because the children of a layout item are marshalled
    // through QVariants of this same type.
    qDBusRegisterMetaType<MenuLayoutItem>();
    qDBusRegisterMetaType<MenuItemProperties>();
    qDBusRegisterMetaType<MenuItemPropertiesList>();
    qDBusRegisterMetaType<MenuItemRemovedProperties>();
    qDBusRegisterMetaType<MenuItemRemovedPropertiesList>();
    qDBusRegisterMetaType<MenuEvent>();
    qDBusRegisterMetaType<MenuEventList>();
}
