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
    menu_->drawItem = [this](QPainter* painter, int32_t, int32_t& left, int32_t& top, int32_t&,
                             int32_t& bottom, bool, bool, bool, bool& drawDefault) {
        onTrayMenuDrawItem(painter, left, top, bottom, drawDefault);
    };
    menu_->measureItem = [this](int32_t item, int32_t& width, int32_t&) {
        onTrayMenuMeasureItem(item, width);
    };
    loadMenuImages(images_);

    icon_.setIcon(trayIconPicture());
    icon_.setToolTip(QStringLiteral("Tamboro"));
    // Never a context menu of Qt's own: the desktop would draw it and lose our drawing.
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    icon_.show();
}

TrayIcon::~TrayIcon()
{
    icon_.hide();
    menu_->close();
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
    menu_->popUp(at.x(), at.y(), 0, true);
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The right button's press and the left double-click; everything else does nothing.
    if (reason == QSystemTrayIcon::Context)
        showMenu();
    else if (reason == QSystemTrayIcon::DoubleClick)
        commands_.showEditor();
}

void TrayIcon::onTrayMenuDrawItem(QPainter* painter, int32_t& left, int32_t top, int32_t bottom,
                                  bool& drawDefault)
{
    const int32_t width = sideBar_.width();
    // The slice at the item's own height, so the strip reads as one picture down the column.
    sideBar_.drawSlice(*painter, left, top, bottom - top, top);
    left = left + width + 1;
    drawDefault = true;
}

void TrayIcon::onTrayMenuMeasureItem(int32_t item, int32_t& width)
{
    // Widening the first item widens the whole column: every item there gets its width.
    if (item == 1)
        width = width + sideBar_.width() + 31;
}
