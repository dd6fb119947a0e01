#include "tray/TrayIcon.h"

#include "tray/MenuImages.h"

#include <QCursor>

TrayIcon::TrayIcon(Core& core, TrayCommands& commands, FileDialogs& dialogs)
    : core_(core), commands_(commands),
      menu_(std::make_unique<QtPopupMenu>()), context_{core, *menu_, commands, dialogs}
{
    menu_->click = [this](int32_t item) { onTrayMenuClick(context_, item); };
    menu_->itemHighlight = [this](int32_t item, bool enabled, bool separator) {
        onTrayMenuItemHighlight(context_, item, enabled, separator);
    };
    menu_->drawItem = [this](QPainter& painter, const OwnerDrawnRow& row) {
        return std::optional<MenuRect>(drawSideBar(painter, row.rect));
    };
    menu_->measureItem = [this](int32_t item, MenuSize size) {
        return widenForSideBar(item, size);
    };
    loadMenuImages(images_);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        watch_ = std::make_unique<StatusNotifierWatch>(bus);
        watch_->hostChanged = [this](bool present) { useHost(present); };
    }
    // Without a watcher there is no host to wait for.
    if (!watch_ || !watch_->asking())
        showXEmbedIcon();
}

TrayIcon::~TrayIcon()
{
    notifier_.reset();
    if (icon_)
        icon_->hide();
    menu_->close();
}

void TrayIcon::showXEmbedIcon()
{
    if (icon_)
        return;
    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setIcon(trayIconPicture());
    icon_->setToolTip(QStringLiteral("Tamboro"));
    // Never a context menu of Qt's own: the desktop would draw it and lose our drawing.
    connect(icon_.get(), &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    icon_->show();
}

void TrayIcon::useHost(bool present)
{
    if (!present) {
        notifier_.reset();
        showXEmbedIcon();
        return;
    }
    if (icon_) {
        icon_->hide();
        icon_.reset();
    }
    if (notifier_) {
        notifier_->registerWithWatcher();
        return;
    }
    notifier_ = std::make_unique<StatusNotifierTray>(
        context_, *menu_, images_, trayIconPicture(), QDBusConnection::sessionBus(),
        [this](int32_t x, int32_t y) { showMenuAt(x, y); });
}

void TrayIcon::buildTrayMenu()
{
    ::buildTrayMenu(core_, *menu_, &images_,
                    [this](int32_t height) { sideBar_.setHeight(height); });
    follower_ = std::make_unique<TrayMenuFollower>(core_, *menu_);
}

void TrayIcon::showMenu()
{
    const QPoint at = QCursor::pos();
    menu_->popUp(at.x(), at.y());
}

void TrayIcon::showMenuAt(int32_t x, int32_t y)
{
    menu_->popUp(x, y);
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The right button's press and the left double-click; everything else does nothing.
    if (reason == QSystemTrayIcon::Context)
        showMenu();
    else if (reason == QSystemTrayIcon::DoubleClick)
        commands_.showEditor();
}

MenuRect TrayIcon::drawSideBar(QPainter& painter, const MenuRect& row) const
{
    const int32_t width = sideBar_.width();
    // The slice at the item's own height, so the strip reads as one picture down the column.
    sideBar_.drawSlice(painter, row.x, row.y, row.height, row.y);
    return {row.x + width + 1, row.y, row.width - width - 1, row.height};
}

MenuSize TrayIcon::widenForSideBar(int32_t item, MenuSize size) const
{
    // Widening the first item widens the whole column: every item there gets its width.
    if (item == 1)
        size.width += sideBar_.width() + 31;
    return size;
}
