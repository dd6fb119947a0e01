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

    void Pass()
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

QRect TwipRect(int left, int top, int width, int height, const ScreenScale& s)
{
    return QRect(TwipsToPixels(left, s.twipsPerPixelX), TwipsToPixels(top, s.twipsPerPixelY),
                 TwipsToPixels(width, s.twipsPerPixelX), TwipsToPixels(height, s.twipsPerPixelY));
}

} // namespace

PopupScreen PrimaryPopupScreen()
{
    return {PrimaryWorkArea(), PrimaryScreenScale()};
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

    picInner = new QWidget(this);
    picInner->setObjectName(QStringLiteral("picInner"));
    picInner->setAutoFillBackground(true);

    Image = new QLabel(picInner);
    Image->setObjectName(QStringLiteral("Image"));

    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);

    Label = new QLabel(QStringLiteral("Tamboro"), picInner);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setPalette(white);
    QFont bold = font;
    bold.setBold(true);
    Label->setFont(bold);

    lblCaption = new PopupCaption(picInner);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setPalette(white);

    lblCatch = new ClickCatcher(picInner);
    lblCatch->setObjectName(QStringLiteral("lblCatch"));
    lblCatch->raise();
    connect(lblCatch, &ClickCatcher::clicked, this, &NotificationPopup::lblCatch_Click);

    Timer.setParent(this);
    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setInterval(kCloseAfterMs);
    connect(&Timer, &QTimer::timeout, this, &NotificationPopup::Timer_Timer);

    LayOutFace(ScreenScale{});
}

NotificationPopup::~NotificationPopup() = default;

void NotificationPopup::LayOutFace(const ScreenScale& s)
{
    Image->setGeometry(TwipRect(60, 60, 480, 480, s));
    Image->setPixmap(ArtworkPicture(QStringLiteral("dialogs"), QStringLiteral("information"), Image->size(),
                                   devicePixelRatioF()));
    Label->setGeometry(TwipRect(600, 60, 3195, 255, s));
    lblCaption->setGeometry(TwipRect(600, 300, 3195, 1395, s));
    lblCatch->setGeometry(TwipRect(0, 0, 3855, 1755, s));

    const QRect full = TwipRect(0, 0, PopupMotion::kWidthTwips, PopupMotion::kFullHeightTwips, s);
    const int border = TwipsToPixels(PopupMotion::kBorderTwips, s.twipsPerPixelY);
    QPalette face = picInner->palette();
    face.setColor(QPalette::Window, kFaceColour);
    const QSize inner = full.size() - QSize(2 * border, 2 * border);
    face.setBrush(QPalette::Window,
                  QBrush(ArtworkPicture(QStringLiteral("dialogs"), QStringLiteral("popup-background"), inner, 1.0)));
    picInner->setPalette(face);
}

void NotificationPopup::Load(const ScreenScale& scale)
{
    ++generation_;
    loaded_ = true;
    LayOutFace(scale);
    Timer.start();
}

void NotificationPopup::Unload()
{
    Timer.stop();
    hide();
    loaded_ = false;
}

void NotificationPopup::Animate(const std::string& message)
{
    ArmHandler(errors_, [&] {
        const PopupScreen screen = screen_();
        if (!loaded_)
            Load(screen.scale);
        const uint64_t generation = generation_;
        // The work area is read at every message, so a panel moved in between is followed.
        motion_.Begin(screen.area, screen.scale);
        lblCaption->setText(QString::fromLocal8Bit(message));
        PositionWindow();
        show();
        StepPacer pacer(animationTime_, motion_.StepsToRise());
        do {
            motion_.Grow();
            PositionWindow();
            pacer.Pass();
            // A close during the rise took the window away; the rise must not bring it back.
        } while (loaded_ && generation_ == generation && !motion_.Risen());
    });
}

void NotificationPopup::AnimateClose()
{
    ArmHandler(errors_, [&] {
        if (!loaded_)
            return;
        const uint64_t generation = generation_;
        StepPacer pacer(animationTime_, motion_.StepsToRise());
        do {
            motion_.Shrink();
            PositionWindow();
            pacer.Pass();
        } while (loaded_ && generation_ == generation && !motion_.Sunk());
        if (loaded_ && generation_ == generation)
            Unload();
    });
}

void NotificationPopup::PositionWindow()
{
    const PixelRect r = motion_.Placement();
    // A window of no height does not exist on X11; one pixel is the least it can be.
    setGeometry(r.x, r.y, r.width, std::max(1, r.height));
}

QString NotificationPopup::Message() const
{
    return lblCaption->text();
}

void NotificationPopup::Timer_Timer()
{
    AnimateClose();
}

void NotificationPopup::lblCatch_Click()
{
    AnimateClose();
}

void NotificationPopup::resizeEvent(QResizeEvent* event)
{
    const int border = motion_.BorderPixels();
    picInner->setGeometry(border, border, std::max(0, event->size().width() - 2 * border),
                          std::max(0, event->size().height() - 2 * border));
}

void NotificationPopup::paintEvent(QPaintEvent*)
{
    // The fixed dialog frame around the face: a raised panel in the desktop's colours.
    QPainter painter(this);
    const QBrush fill = palette().brush(QPalette::Button);
    qDrawWinPanel(&painter, rect(), palette(), false, &fill);
}
