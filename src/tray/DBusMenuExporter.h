#pragma once
#include "tray/QtPopupMenu.h"
#include "tray/StatusNotifierTypes.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <set>

// The tray menu as com.canonical.dbusmenu, for panels that draw an item's menu themselves.
// Item ids are the menu's item numbers, 0 the top level; the groups of "Files in playlist"
// get their entries when a panel opens one. Every change of the menu goes out as
// LayoutUpdated or ItemsPropertiesUpdated, gathered until the event loop runs again.
class DBusMenuExporter final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

  public:
    DBusMenuExporter(QtPopupMenu& menu, const ImageList& images);
    ~DBusMenuExporter() override;
    DBusMenuExporter(const DBusMenuExporter&) = delete;
    DBusMenuExporter& operator=(const DBusMenuExporter&) = delete;

    // Exports the menu at `path` on `bus`; false when the path is taken.
    bool publish(QDBusConnection bus, const QString& path);

    // An enabled command item was clicked in a panel; called while the click is delivered.
    std::function<void(int32_t item)> chosen;
    // The panel's pointer moved onto an item.
    std::function<void(int32_t item)> hovered;

    // The properties of item `id` (0: the top level); empty for an unknown id.
    QVariantMap properties(int32_t id) const;
    uint revision() const { return revision_; }

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    // The bus takes the names of methods and signals from these declarations.
    // NOLINTBEGIN(readability-identifier-naming)
  public Q_SLOTS:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   MenuLayoutItem& layout);
    MenuItemPropertiesList GetGroupProperties(const QList<int>& ids,
                                              const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const MenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

  Q_SIGNALS:
    void ItemsPropertiesUpdated(const MenuItemPropertiesList& updatedProps,
                                const MenuItemRemovedPropertiesList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);
    // NOLINTEND(readability-identifier-naming)

  private:
    MenuLayoutItem layoutOf(int32_t id, int depth, const QStringList& names) const;
    bool known(int32_t id) const { return id == 0 || menu_.find(id) != nullptr; }
    // Makes a group's entries now; true when there were none before.
    bool fill(int32_t id);
    bool handleEvent(int32_t id, const QString& eventId);
    void refuse(const QString& why);
    void layoutChanged(int32_t parent);
    void itemChanged(int32_t item);
    void schedule();
    void sendUpdates();

    QtPopupMenu& menu_;
    const ImageList& images_;
    QDBusConnection bus_;
    QString path_;
    uint revision_ = 1;
    bool layoutPending_ = false;
    int32_t layoutParent_ = 0;
    std::set<int32_t> changed_;
    mutable std::map<MenuImage, QByteArray> pngs_; // each picture made once
    bool scheduled_ = false;
    Signal<int32_t>::Connection itemConnection_;
    Signal<int32_t>::Connection childrenConnection_;
};
