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
    menu_->Click = [this](int32_t item) { TrayMenu_Click(context_, item); };
    menu_->ItemHighlight = [this](int32_t item, bool enabled, bool separator) {
        TrayMenu_ItemHighlight(context_, item, enabled, separator);
    };
    menu_->DrawItem = [this](QPainter* hdc, int32_t item, int32_t& left, int32_t& top, int32_t& right,
                             int32_t& bottom, bool selected, bool checked, bool disabled, bool& doDefault) {
        TrayMenu_DrawItem(hdc, item, left, top, right, bottom, selected, checked, disabled, doDefault);
    };
    menu_->MeasureItem = [this](int32_t item, int32_t& width, int32_t& height) {
        TrayMenu_MeasureItem(item, width, height);
    };
    LoadMenuImages(images_);

    icon_.setIcon(TrayIconPicture());
    icon_.setToolTip(QStringLiteral("Tamboro"));
    // Never a context menu of Qt's own: the desktop would draw it and lose our drawing.
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
    icon_.show();
}

TrayIcon::~TrayIcon()
{
    icon_.hide();
    menu_->Close();
}

void TrayIcon::BuildTrayMenu()
{
    ::BuildTrayMenu(core_, *menu_, &images_, mainWindow_,
                    [this](int32_t height) { sideBar_.SetHeight(height); });
}

void TrayIcon::RebuildFilesMenu()
{
    ::RebuildFilesMenu(core_, *menu_);
}

void TrayIcon::SetMenuState(int32_t state)
{
    ::SetMenuState(menu_.get(), state);
}

void TrayIcon::ShowMenu()
{
    const QPoint at = QCursor::pos();
    menu_->PopUp(at.x(), at.y(), 0, true);
}

void TrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The right button's press and the left double-click; everything else does nothing.
    if (reason == QSystemTrayIcon::Context)
        ShowMenu();
    else if (reason == QSystemTrayIcon::DoubleClick)
        commands_.ShowMain();
}

void TrayIcon::TrayMenu_DrawItem(QPainter* hdc, int32_t /*lMenuIndex*/, int32_t& lLeft, int32_t& lTop,
                                int32_t& /*lRight*/, int32_t& lBottom, bool /*bSelected*/,
                                bool /*bChecked*/, bool /*bDisabled*/, bool& bDoDefault)
{
    const int32_t width = sideBar_.Width();
    // The slice at the item's own height, so the strip reads as one picture down the column.
    sideBar_.DrawSlice(*hdc, lLeft, lTop, lBottom - lTop, lTop);
    lLeft = lLeft + width + 1;
    bDoDefault = true;
}

void TrayIcon::TrayMenu_MeasureItem(int32_t lMenuIndex, int32_t& lWidth, int32_t& /*lHeight*/)
{
    // Widening the first item widens the whole column: every item there gets its width.
    if (lMenuIndex == 1)
        lWidth = lWidth + sideBar_.Width() + 31;
}
