#pragma once
#include "tray/StatusNotifierTypes.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QIcon>
#include <QObject>

#include <functional>

// The tray as an org.kde.StatusNotifierItem, for the panels of today's desktops. It only
// speaks the protocol: what a click or the wheel does is told through the callbacks.
class StatusNotifierItem final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ iconThemePath)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(IconPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyName)
    Q_PROPERTY(IconPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ emptyName)
    Q_PROPERTY(IconPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ emptyName)
    Q_PROPERTY(ToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

  public:
    // `menuPath` names the exported menu on the same connection.
    StatusNotifierItem(const QIcon& icon, const QString& menuPath);
    ~StatusNotifierItem() override;
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // Exports the item at its path on `bus`; false when the path is taken.
    bool publish(QDBusConnection bus);
    static QString objectPath();

    // Changes the tooltip's text and tells the panel.
    void setToolTipText(const QString& text);

    std::function<void(int x, int y)> activated;
    std::function<void(int x, int y)> secondaryActivated;
    std::function<void(int x, int y)> contextMenuRequested;
    std::function<void(int delta, Qt::Orientation orientation)> scrolled;

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("tamboro"); }
    QString title() const { return QStringLiteral("Tamboro"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString iconThemePath() const { return {}; }
    QString iconName() const { return QStringLiteral("tamboro"); }
    IconPixmaps iconPixmap() const { return pixmaps_; }
    QString emptyName() const { return {}; }
    IconPixmaps noPixmaps() const { return {}; }
    ToolTip toolTip() const;
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(menuPath_); }

    // The bus takes the names of methods and signals from these declarations.
    // NOLINTBEGIN(readability-identifier-naming)
  public Q_SLOTS:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

  Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    // NOLINTEND(readability-identifier-naming)

  private:
    IconPixmaps pixmaps_;
    QString menuPath_;
    QString toolTipText_;
    QDBusConnection bus_;
    bool published_ = false;
};
