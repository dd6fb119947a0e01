/*
 * Answers a panel's dbusmenu calls from the popup menu's items: properties turns one item into the
 * map the protocol expects, layoutOf builds a tree of such maps, and the Get methods trim them to
 * the names asked for. Events, AboutToShow and GetLayout may first have the menu make a deferred
 * group's entries. Menu signals only mark work, a revision bump or a changed id, and a zero-delay
 * timer sends what gathered in one batch per turn of the event loop. Every GetLayout reply carries
 * the current revision.
 */
#include "tray/DBusMenuExporter.h"

#include "tray/ImageList.h"
#include "tray/MenuCaption.h"
#include "tray/StatusNotifierTexts.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>

namespace
{

// The property keys of the dbusmenu protocol, made once rather than on every call.
const QString kType = QStringLiteral("type");
const QString kLabel = QStringLiteral("label");
const QString kEnabled = QStringLiteral("enabled");
const QString kIconName = QStringLiteral("icon-name");
const QString kIconData = QStringLiteral("icon-data");
const QString kToggleType = QStringLiteral("toggle-type");
const QString kToggleState = QStringLiteral("toggle-state");
const QString kChildrenDisplay = QStringLiteral("children-display");
// Pixel size of the picture sent as icon-data.
constexpr int kIconSize = 16;

// The two song-selection options act as a pair: one of them is always checked.
bool isOption(const std::string& key)
{
    return key == "Playlist Loop" || key == "Random";
}

// An empty name list keeps every property; otherwise only the named ones present are kept, and a
// name no item has is dropped without complaint.
QVariantMap filtered(const QVariantMap& properties, const QStringList& names)
{
    if (names.isEmpty())
        return properties;
    QVariantMap kept;
    for (const QString& name : names)
        if (const auto it = properties.find(name); it != properties.end())
            kept.insert(name, it.value());
    return kept;
}

// Renders the icon at kIconSize square and encodes it as PNG into a memory buffer.
QByteArray pngOf(const QIcon& icon)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(kIconSize, kIconSize).save(&buffer, "PNG");
    return png;
}

} // namespace

DBusMenuExporter::DBusMenuExporter(QtPopupMenu& menu, const ImageList& images)
    : menu_(menu), images_(images), bus_(QString()),
      itemConnection_(menu.itemChanged.connect([this](int32_t item) { itemChanged(item); })),
      childrenConnection_(
          menu.childrenChanged.connect([this](int32_t parent) { layoutChanged(parent); }))
{
    registerStatusNotifierTypes();
}

// Unregisters only after a successful publish, as path_ is set only then.
DBusMenuExporter::~DBusMenuExporter()
{
    if (!path_.isEmpty())
        bus_.unregisterObject(path_);
}

// The connection is kept even when registration fails; path_ then stays empty, so the destructor
// unregisters nothing.
bool DBusMenuExporter::publish(QDBusConnection bus, const QString& path)
{
    bus_ = std::move(bus);
    if (!bus_.registerObject(path, this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                 QDBusConnection::ExportAllProperties))
        return false;
    path_ = path;
    return true;
}

QString DBusMenuExporter::textDirection() const
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                 : QStringLiteral("ltr");
}

QVariantMap DBusMenuExporter::properties(int32_t id) const
{
    QVariantMap props;
    // The top level has no label or icon; it only says it holds children.
    if (id == 0) {
        props.insert(kChildrenDisplay, QStringLiteral("submenu"));
        return props;
    }
    const PopupItem* item = menu_.find(id);
    if (!item)
        return props;
    const MenuCaption caption = parseMenuCaption(item->caption);
    // A separator caption with text is not a line but a disabled label, a section heading.
    if (caption.separator && caption.text.empty()) {
        props.insert(kType, QStringLiteral("separator"));
        return props;
    }
    props.insert(kLabel, QString::fromStdString(exportedMenuLabel(caption.text)));
    // A section's title is a heading, never a command.
    props.insert(kEnabled, item->enabled && !caption.separator);
    // The icon goes both by theme name, when it has one, and as PNG bytes cached per picture in
    // pngs_; a cache slot left empty is remade on the next call.
    if (item->image != MenuImage::None) {
        const QIcon icon = images_.icon(item->image);
        if (!icon.name().isEmpty())
            props.insert(kIconName, icon.name());
        QByteArray& png = pngs_[item->image];
        if (png.isEmpty())
            png = pngOf(icon);
        props.insert(kIconData, png);
    }
    // Options are always radio items, so an unchecked one still sends toggle-state 0; any other
    // item gets a checkmark only when checked and otherwise has no toggle keys at all.
    if (isOption(item->key)) {
        props.insert(kToggleType, QStringLiteral("radio"));
        props.insert(kToggleState, item->checked ? 1 : 0);
    } else if (item->checked) {
        props.insert(kToggleType, QStringLiteral("checkmark"));
        props.insert(kToggleState, 1);
    }
    if (item->hasSubmenu())
        props.insert(kChildrenDisplay, QStringLiteral("submenu"));
    return props;
}

// Depth 0 gives the item alone, a negative depth means no limit and is passed down unchanged, a
// positive one counts down per level: depth 1 gives the children without theirs.
MenuLayoutItem DBusMenuExporter::layoutOf(int32_t id, int depth, const QStringList& names) const
{
    MenuLayoutItem layout;
    layout.id = id;
    layout.properties = filtered(properties(id), names);
    if (depth == 0)
        return layout;
    for (int32_t child : menu_.children(id))
        layout.children.push_back(layoutOf(child, depth < 0 ? depth : depth - 1, names));
    return layout;
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 MenuLayoutItem& layout)
{
    // An unknown parent gets an InvalidArgs error when called over the bus; layout is then left as
    // the caller passed it.
    if (!known(parentId)) {
        refuse(QStringLiteral("No item %1").arg(parentId));
        return revision_;
    }
    // A panel that asks for a group's items wants them, whether or not it said AboutToShow.
    if (parentId != 0 && recursionDepth != 0)
        fill(parentId);
    layout = layoutOf(parentId, recursionDepth, propertyNames);
    return revision_;
}

MenuItemPropertiesList DBusMenuExporter::GetGroupProperties(const QList<int>& ids,
                                                            const QStringList& propertyNames)
{
    MenuItemPropertiesList list;
    // Unknown ids are left out of the reply rather than refused.
    for (int id : ids)
        if (known(id))
            list.push_back({id, filtered(properties(id), propertyNames)});
    return list;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name)
{
    // The map is built before the id is checked; an unknown id gives an empty map, so both cases
    // end in the same refusal with a 0 placeholder.
    const QVariantMap props = properties(id);
    const auto it = props.find(name);
    if (!known(id) || it == props.end()) {
        refuse(QStringLiteral("No property %1").arg(name));
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(it.value());
}

void DBusMenuExporter::refuse(const QString& why)
{
    // Called from the program itself there is no caller to answer.
    if (calledFromDBus())
        sendErrorReply(QDBusError::InvalidArgs, why);
}

// False only for an unknown id; an event name not handled here, or a click that is ignored, still
// counts as handled.
bool DBusMenuExporter::handleEvent(int32_t id, const QString& eventId)
{
    if (!known(id))
        return false;
    if (eventId == QLatin1String("opened")) {
        fill(id);
    } else if (eventId == QLatin1String("hovered")) {
        // Hovering the top level is not passed on.
        if (id != 0 && hovered)
            hovered(id);
    } else if (eventId == QLatin1String("clicked")) {
        // Only what the own menu lets a user choose: an enabled command, never a separator,
        // a heading or the head of a submenu.
        const PopupItem* item = menu_.find(id);
        if (item && item->enabled && !item->hasSubmenu() &&
            !parseMenuCaption(item->caption).separator && chosen)
            chosen(id);
    }
    return true;
}

// The event's data and timestamp are not used.
void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant& /*data*/,
                             uint /*timestamp*/)
{
    if (!handleEvent(id, eventId))
        refuse(QStringLiteral("No item %1").arg(id));
}

// Gives back the unknown ids; every known event is handled, whatever failed before it.
QList<int> DBusMenuExporter::EventGroup(const MenuEventList& events)
{
    QList<int> errors;
    for (const MenuEvent& event : events)
        if (!handleEvent(event.id, event.eventId))
            errors.push_back(event.id);
    return errors;
}

// True only when entries were made now, which tells the panel to fetch the layout again; an
// unknown id answers false without an error.
bool DBusMenuExporter::AboutToShow(int id)
{
    return known(id) && fill(id);
}

// Known groups that were already filled, or have nothing deferred, land in neither list.
QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    QList<int> updates;
    for (int id : ids) {
        if (!known(id))
            idErrors.push_back(id);
        else if (fill(id))
            updates.push_back(id);
    }
    return updates;
}

bool DBusMenuExporter::fill(int32_t id)
{
    const PopupItem* item = menu_.find(id);
    // Only an item still marked deferred is filled, so a second call for the same group does
    // nothing and reports false.
    if (!item || !item->deferred)
        return false;
    menu_.fillDeferred(id);
    return true;
}

void DBusMenuExporter::layoutChanged(int32_t parent)
{
    ++revision_;
    // Numbers after a removal moved: what waited for them is covered by the new layout.
    changed_.clear();
    // Changes under different parents before one send widen the announced parent to 0, the whole
    // menu: changes under 5 then 7 give 0, under 5 twice give 5.
    layoutParent_ = layoutPending_ && layoutParent_ != parent ? 0 : parent;
    layoutPending_ = true;
    schedule();
}

void DBusMenuExporter::itemChanged(int32_t item)
{
    changed_.insert(item);
    schedule();
}

void DBusMenuExporter::schedule()
{
    // One zero-delay timer at a time; changes made before it fires join its batch. The timer is
    // bound to this object, so it does not fire after the exporter is gone.
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, &DBusMenuExporter::sendUpdates);
}

void DBusMenuExporter::sendUpdates()
{
    // Cleared first, so a change made while sending schedules a fresh batch.
    scheduled_ = false;
    if (!changed_.empty()) {
        MenuItemPropertiesList updated;
        MenuItemRemovedPropertiesList removed;
        for (int32_t id : changed_) {
            // An item removed since its change is skipped.
            if (!known(id))
                continue;
            const QVariantMap props = properties(id);
            updated.push_back({id, props});
            QStringList gone;
            // An item unchecked since the last send loses its toggle keys; naming them as removed
            // lets a panel drop the old check mark.
            for (const QString& name : {kToggleType, kToggleState})
                if (!props.contains(name))
                    gone.push_back(name);
            if (!gone.isEmpty())
                removed.push_back({id, gone});
        }
        changed_.clear();
        Q_EMIT ItemsPropertiesUpdated(updated, removed);
    }
    // The layout signal goes out once per batch, after the property one, with the latest revision
    // and the widest parent gathered.
    if (std::exchange(layoutPending_, false))
        Q_EMIT LayoutUpdated(revision_, layoutParent_);
}
