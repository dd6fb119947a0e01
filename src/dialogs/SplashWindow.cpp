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

SplashWindow::SplashWindow(Core& core, const std::string& programFolder)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      core_(core)
{
    setObjectName(QStringLiteral("SplashWindow"));
    setWindowTitle(QString::fromLatin1(kProductName));

    QFont font = QApplication::font();
    font.setPointSizeF(kFontPoints);
    setFont(font);

    const TwipLayout t(PrimaryScreenScale());
    setFixedSize(t.X(3015), t.Y(3375));

    picSplash = new ClickLabel(this);
    picSplash->setObjectName(QStringLiteral("picSplash"));
    picSplash->setGeometry(t.Rect(60, 60, 2895, 2535));
    picSplash->setAutoFillBackground(true);
    QPalette white = picSplash->palette();
    white.setColor(QPalette::Window, Qt::white);
    picSplash->setPalette(white);
    picSplash->setPixmap(
        ArtworkPicture(QStringLiteral("dialogs"), QStringLiteral("splash"), picSplash->size(), devicePixelRatioF()));
    picSplash->onClick = [this] { picSplash_Click(); };

    Label = new QLabel(QString::fromUtf8(kOwnershipNotice), this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label->setGeometry(t.Rect(60, 2700, 2895, 195));
    QFont bold = font;
    bold.setBold(true);
    Label->setFont(bold);

    chkShow = new QCheckBox(QStringLiteral("&Show splash and play theme"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    chkShow->setGeometry(t.Rect(300, 3000, 2415, 255));
    // Wide enough for its caption in whatever font; a caption wider than the design's
    // box stands in the middle of the window instead.
    if (const int wide = chkShow->sizeHint().width(); wide > chkShow->width()) {
        const int w = std::min(wide, width() - 2 * t.X(60));
        chkShow->setGeometry((width() - w) / 2, chkShow->y(), w, chkShow->height());
    }
    chkShow->setChecked(true);

    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setParent(this);
    Timer.setInterval(kCloseAfterMs);
    connect(&Timer, &QTimer::timeout, this, &SplashWindow::Timer_Timer);
    Timer.start();

    CentreOnScreen(this);
    PlayThemeSound(core_, programFolder);
}

void SplashWindow::Timer_Timer()
{
    close();
}

void SplashWindow::picSplash_Click()
{
    close();
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        unloaded_ = true;
        Timer.stop();
        core_.settings.WriteSetting("Global", "Splash", chkShow->isChecked() ? "1" : "0");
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

SplashWindow* ShowSplashWindow(Core& core, const std::string& programFolder)
{
    auto* splash = new SplashWindow(core, programFolder);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QCoreApplication::processEvents();
    return splash;
}
