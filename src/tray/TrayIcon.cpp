#include "tray/TrayIcon.h"

#include "tray/MenuImages.h"

#include <QCursor>

TrayIcon::TrayIcon(Core& core, TrayCommands& commands, FileDialogs& dialogs, uintptr_t mainWindow)
    : core_(core),
      commands_(commands),
      mainWindow_(mainWindow),
      menu_(std::make_unique<QtPopupMenu>()),
      context_{core, *menu_, commands, dialogs}
{
    menu_->click = [this](int32_t item) { onTrayMenuClick(context_, item); };
    menu_->itemHighlight = [this](int32_t item, bool enabled, bool separator) {
        onTrayMenuItemHighlight(context_, item, enabled, separator);
    };
    menu_->drawItem = [this](QPainter* hdc, int32_t item, int32_t& left, int32_t& top, int32_t& right,
                             int32_t& bottom, bool selected, bool checked, bool disabled, bool& doDefault) {
        onTrayMenuDrawItem(hdc, item, left, top, right, bottom, selected, checked, disabled, doDefault);
    };
    menu_->measureItem = [this](int32_t item, int32_t& width, int32_t& height) {
        onTrayMenuMeasureItem(item, width, height);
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
    ::buildTrayMenu(core_, *menu_, &images_, mainWindow_,
                    [this](int32_t height) { sideBar_.setHeight(height); });
}

void TrayIcon::rebuildFilesMenu()
{
    ::rebuildFilesMenu(core_, *menu_);
}

void TrayIcon::setMenuState(int32_t state)
{
    ::setMenuState(menu_.get(), state);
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
        commands_.showMain();
}

void TrayIcon::onTrayMenuDrawItem(QPainter* hdc, int32_t /*lMenuIndex*/, int32_t& lLeft, int32_t& lTop,
                                int32_t& /*lRight*/, int32_t& lBottom, bool /*bSelected*/,
                                bool /*bChecked*/, bool /*bDisabled*/, bool& bDoDefault)
{
    const int32_t width = sideBar_.width();
    // The slice at the item's own height, so the strip reads as one picture down the column.
    sideBar_.drawSlice(*hdc, lLeft, lTop, lBottom - lTop, lTop);
    lLeft = lLeft + width + 1;
    bDoDefault = true;
}

void TrayIcon::onTrayMenuMeasureItem(int32_t lMenuIndex, int32_t& lWidth, int32_t& /*lHeight*/)
{
    // Widening the first item widens the whole column: every item there gets its width.
    if (lMenuIndex == 1)
        lWidth = lWidth + sideBar_.width() + 31;
}
