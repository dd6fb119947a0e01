#include "dialogs/NotificationPopup.h"

#include "platform/ScreenMetrics.h"
#include "dialogs/PopupCaption.h"
#include "platform/Artwork.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <qdrawutil.h>

#include <thread>

namespace {

const QColor kFaceColour(0, 102, 153);
constexpr int kCloseAfterMs = 4000;
constexpr double kFontPoints = 8.25;

// One pass of the event loop per step, then a pause that spreads the steps evenly over
// the animation's time. On a slow machine the steps simply come without a pause.
class StepPacer {
public:
    StepPacer(std::chrono::milliseconds total, int32_t steps)
        : perStepNs_(steps > 0 ? std::chrono::nanoseconds(total).count() / steps : 0)
    {
        clock_.start();
    }

    void pass()
    {
        QCoreApplication::processEvents();
        ++done_;
        const qint64 due = done_ * perStepNs_;
        const qint64 now = clock_.nsecsElapsed();
        if (due > now)
            std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
    }

private:
    qint64 perStepNs_;
    qint64 done_ = 0;
    QElapsedTimer clock_;
};

QRect twipRect(int left, int top, int width, int height, const ScreenScale& s)
{
    return QRect(twipsToPixels(left, s.twipsPerPixelX), twipsToPixels(top, s.twipsPerPixelY),
                 twipsToPixels(width, s.twipsPerPixelX), twipsToPixels(height, s.twipsPerPixelY));
}

} // namespace

PopupScreen primaryPopupScreen()
{
    return {primaryWorkArea(), primaryScreenScale()};
}

NotificationPopup::NotificationPopup(UnexpectedErrorSink& errors, std::function<PopupScreen()> screen)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      errors_(errors),
      screen_(std::move(screen))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Tamboro"));
    setFocusPolicy(Qt::NoFocus);

    QFont font = QApplication::font();
    font.setPointSizeF(kFontPoints);
    setFont(font);

    face_ = new QWidget(this);
    face_->setObjectName(QStringLiteral("face"));
    face_->setAutoFillBackground(true);

    Image_ = new QLabel(face_);
    Image_->setObjectName(QStringLiteral("Image"));

    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);

    Label_ = new QLabel(QStringLiteral("Tamboro"), face_);
    Label_->setObjectName(QStringLiteral("Label"));
    Label_->setTextFormat(Qt::PlainText);
    Label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_->setPalette(white);
    QFont bold = font;
    bold.setBold(true);
    Label_->setFont(bold);

    captionLabel_ = new PopupCaption(face_);
    captionLabel_->setObjectName(QStringLiteral("captionLabel"));
    captionLabel_->setPalette(white);

    catchLabel_ = new ClickCatcher(face_);
    catchLabel_->setObjectName(QStringLiteral("catchLabel"));
    catchLabel_->raise();
    connect(catchLabel_, &ClickCatcher::clicked, this, &NotificationPopup::onCatchClicked);

    closeTimer_.setParent(this);
    closeTimer_.setObjectName(QStringLiteral("closeTimer"));
    closeTimer_.setInterval(kCloseAfterMs);
    connect(&closeTimer_, &QTimer::timeout, this, &NotificationPopup::onCloseTimer);

    layOutFace(ScreenScale{});
}

NotificationPopup::~NotificationPopup() = default;

void NotificationPopup::layOutFace(const ScreenScale& s)
{
    Image_->setGeometry(twipRect(60, 60, 480, 480, s));
    Image_->setPixmap(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("information"), Image_->size(),
                                   devicePixelRatioF()));
    Label_->setGeometry(twipRect(600, 60, 3195, 255, s));
    captionLabel_->setGeometry(twipRect(600, 300, 3195, 1395, s));
    catchLabel_->setGeometry(twipRect(0, 0, 3855, 1755, s));

    const QRect full = twipRect(0, 0, PopupMotion::kWidthTwips, PopupMotion::kFullHeightTwips, s);
    const int border = twipsToPixels(PopupMotion::kBorderTwips, s.twipsPerPixelY);
    QPalette colours = face_->palette();
    colours.setColor(QPalette::Window, kFaceColour);
    const QSize inner = full.size() - QSize(2 * border, 2 * border);
    colours.setBrush(QPalette::Window,
                  QBrush(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("popup-background"), inner, 1.0)));
    face_->setPalette(colours);
}

void NotificationPopup::load(const ScreenScale& scale)
{
    ++generation_;
    loaded_ = true;
    layOutFace(scale);
    closeTimer_.start();
}

void NotificationPopup::unload()
{
    closeTimer_.stop();
    hide();
    loaded_ = false;
}

void NotificationPopup::animate(const std::string& message)
{
    armHandler(errors_, [&] {
        const PopupScreen screen = screen_();
        if (!loaded_)
            load(screen.scale);
        const uint64_t generation = generation_;
        // The work area is read at every message, so a panel moved in between is followed.
        motion_.begin(screen.area, screen.scale);
        captionLabel_->setText(QString::fromLocal8Bit(message));
        positionWindow();
        show();
        StepPacer pacer(animationTime_, motion_.stepsToRise());
        do {
            motion_.grow();
            positionWindow();
            pacer.pass();
            // A close during the rise took the window away; the rise must not bring it back.
        } while (loaded_ && generation_ == generation && !motion_.risen());
    });
}

void NotificationPopup::animateClose()
{
    armHandler(errors_, [&] {
        if (!loaded_)
            return;
        const uint64_t generation = generation_;
        StepPacer pacer(animationTime_, motion_.stepsToRise());
        do {
            motion_.shrink();
            positionWindow();
            pacer.pass();
        } while (loaded_ && generation_ == generation && !motion_.sunk());
        if (loaded_ && generation_ == generation)
            unload();
    });
}

void NotificationPopup::positionWindow()
{
    const PixelRect r = motion_.placement();
    // A window of no height does not exist on X11; one pixel is the least it can be.
    setGeometry(r.x, r.y, r.width, std::max(1, r.height));
}

QString NotificationPopup::message() const
{
    return captionLabel_->text();
}

void NotificationPopup::onCloseTimer()
{
    animateClose();
}

void NotificationPopup::onCatchClicked()
{
    animateClose();
}

void NotificationPopup::resizeEvent(QResizeEvent* event)
{
    const int border = motion_.borderPixels();
    face_->setGeometry(border, border, std::max(0, event->size().width() - 2 * border),
                          std::max(0, event->size().height() - 2 * border));
}

void NotificationPopup::paintEvent(QPaintEvent*)
{
    // The fixed dialog frame around the face: a raised panel in the desktop's colours.
    QPainter painter(this);
    const QBrush fill = palette().brush(QPalette::Button);
    qDrawWinPanel(&painter, rect(), palette(), false, &fill);
}
