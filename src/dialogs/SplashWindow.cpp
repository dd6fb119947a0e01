#include "dialogs/SplashWindow.h"

#include "platform/CentreWindow.h"
#include "platform/ScreenMetrics.h"
#include "platform/Artwork.h"
#include "dialogs/ClickLabel.h"
#include "dialogs/ProductTexts.h"
#include "dialogs/ThemeSound.h"
#include "platform/TwipLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kFontPoints = 8.25;

} // namespace

SplashWindow::SplashWindow(Core& core, const std::string& folder)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      core_(core)
{
    setObjectName(QStringLiteral("SplashWindow"));
    setWindowTitle(QString::fromLatin1(kProductName));

    QFont font = QApplication::font();
    font.setPointSizeF(kFontPoints);
    setFont(font);

    const TwipLayout t(primaryScreenScale());
    setFixedSize(t.x(3015), t.y(3375));

    splashPicture_ = new ClickLabel(this);
    splashPicture_->setObjectName(QStringLiteral("splashPicture"));
    splashPicture_->setGeometry(t.rect(60, 60, 2895, 2535));
    splashPicture_->setAutoFillBackground(true);
    QPalette white = splashPicture_->palette();
    white.setColor(QPalette::Window, Qt::white);
    splashPicture_->setPalette(white);
    splashPicture_->setPixmap(
        artworkPicture(QStringLiteral("dialogs"), QStringLiteral("splash"), splashPicture_->size(), devicePixelRatioF()));
    splashPicture_->onClick = [this] { onSplashClicked(); };

    Label_ = new QLabel(QString::fromUtf8(kOwnershipNotice), this);
    Label_->setObjectName(QStringLiteral("Label"));
    Label_->setTextFormat(Qt::PlainText);
    Label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label_->setGeometry(t.rect(60, 2700, 2895, 195));
    QFont bold = font;
    bold.setBold(true);
    Label_->setFont(bold);

    showCheck_ = new QCheckBox(QStringLiteral("&Show splash and play theme"), this);
    showCheck_->setObjectName(QStringLiteral("showCheck"));
    showCheck_->setGeometry(t.rect(300, 3000, 2415, 255));
    // Wide enough for its caption in whatever font; a caption wider than the design's
    // box stands in the middle of the window instead.
    if (const int wide = showCheck_->sizeHint().width(); wide > showCheck_->width()) {
        const int w = std::min(wide, width() - 2 * t.x(60));
        showCheck_->setGeometry((width() - w) / 2, showCheck_->y(), w, showCheck_->height());
    }
    showCheck_->setChecked(true);

    closeTimer_.setObjectName(QStringLiteral("closeTimer"));
    closeTimer_.setParent(this);
    closeTimer_.setInterval(kCloseAfterMs);
    connect(&closeTimer_, &QTimer::timeout, this, &SplashWindow::onCloseTimer);
    closeTimer_.start();

    centreOnScreen(this);
    playThemeSound(core_, folder);
}

void SplashWindow::onCloseTimer()
{
    close();
}

void SplashWindow::onSplashClicked()
{
    close();
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        unloaded_ = true;
        closeTimer_.stop();
        core_.settings.writeSetting("Global", "Splash", showCheck_->isChecked() ? "1" : "0");
    }
    event->accept();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    // The fixed dialog frame: a raised edge, as the window has no title bar to carry one.
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

SplashWindow* showSplashWindow(Core& core, const std::string& folder)
{
    auto* splash = new SplashWindow(core, folder);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QCoreApplication::processEvents();
    return splash;
}
