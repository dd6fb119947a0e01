/*
 * Builds the frameless, topmost splash window in its constructor: the picture on white, the bold
 * notice and the check box in one column, sized from the design at 96 DPI. The constructor then
 * starts the close timer, centres the window and starts the theme sound. The window closes either
 * on the timer's tick or on a click on the picture, and closeEvent then stores the check box once.
 * showSplashWindow is how start-up makes it: shown without waiting, and deleted by Qt after it
 * closes.
 */
#include "dialogs/SplashWindow.h"

#include "core/SettingValues.h"
#include "dialogs/ClickLabel.h"
#include "dialogs/ProductTexts.h"
#include "dialogs/ThemeSound.h"
#include "platform/Artwork.h"
#include "platform/CentreWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace
{

// Counted from the constructor, not from show(), because the timer starts there; the window closes
// four seconds after it was made.
constexpr int kCloseAfterMs = 4000;

} // namespace

SplashWindow::SplashWindow(Core& core, const std::string& folder, const ScreenScale& scale)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      core_(core)
{
    setObjectName(QStringLiteral("SplashWindow"));
    setWindowTitle(QString::fromLatin1(kProductName));
    // The design's sizes at 96 DPI.
    const auto x = [&](int pixels) { return scaledPixels(pixels, scale.x); };
    const auto y = [&](int pixels) { return scaledPixels(pixels, scale.y); };

    picture_ = new ClickLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setFixedSize(x(193), y(169));
    picture_->setAutoFillBackground(true);
    QPalette white = picture_->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture_->setPalette(white);
    picture_->setPixmap(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("splash"),
                                       picture_->size(), devicePixelRatioF()));
    // A click closes the window early, and closeEvent then stops the timer so that it does not
    // fire later.
    picture_->onClick = [this] { close(); };

    notice_ = new QLabel(QString::fromUtf8(kOwnershipNotice), this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold; // only the weight: family and size stay the user's
    bold.setBold(true);
    notice_->setFont(bold);

    showCheck_ = new QCheckBox(QStringLiteral("&Show splash and play theme"), this);
    showCheck_->setObjectName(QStringLiteral("showCheck"));
    showCheck_->setChecked(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(x(4), y(4), x(4), y(8));
    column->setSpacing(0);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addSpacing(y(7));
    column->addWidget(notice_);
    column->addSpacing(y(7));
    column->addWidget(showCheck_, 0, Qt::AlignHCenter);
    // The user's font wins where it needs more room than the design; expandedTo keeps the larger
    // width and the larger height, each on its own.
    setFixedSize(column->totalSizeHint().expandedTo(QSize(x(201), y(225))));

    closeTimer_.setObjectName(QStringLiteral("closeTimer"));
    closeTimer_.setParent(this);
    closeTimer_.setInterval(kCloseAfterMs);
    connect(&closeTimer_, &QTimer::timeout, this, &QWidget::close);
    closeTimer_.start();

    centreOnScreen(this);
    playThemeSound(core_, folder);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    // The timer's tick and a click on the picture can both lead here, so the flag keeps the
    // setting to one write and the timer to one stop.
    if (!settingStored_) {
        settingStored_ = true;
        closeTimer_.stop();
        writeWhole(core_.settings, setting::kSplash, showCheck_->isChecked() ? 1 : 0);
    }
    event->accept();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    // A raised edge, as the window has no frame of its own.
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), false, 2);
}

SplashWindow* showSplashWindow(Core& core, const std::string& folder)
{
    auto* splash = new SplashWindow(core, folder);
    // With this attribute, Qt deletes the window once its close is accepted, so the returned
    // pointer is good only until then.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    return splash;
}
