#include "dialogs/NotificationPopup.h"

#include "dialogs/ClickLabel.h"
#include "dialogs/PopupCaption.h"
#include "platform/Artwork.h"
#include "platform/DesktopSession.h"
#include "platform/ScreenMetrics.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedLayout>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

namespace
{

const QColor kFaceColour(0, 102, 153);
constexpr int kCloseAfterMs = 4000;
// Messages waiting while one shows; in a flood, the newest takes the last place.
constexpr size_t kMostWaiting = 8;
// Longer words (a huge file name) are cut in their middle.
constexpr int kLongestWord = 512;

// The face as designed at 96 DPI, in pixels from its top-left corner: the icon's place and
// size, and where the text column starts and ends.
constexpr int kMargin = 4;
constexpr int kIcon = 32;
constexpr int kTextLeft = 40;
constexpr int kTextRight = 253;
constexpr int kTextBottom = 113;

} // namespace

PopupScreen primaryPopupScreen()
{
    return {primaryWorkArea(), primaryScreenScale()};
}

NotificationPopup::NotificationPopup(UnexpectedErrorSink& errors,
                                     std::function<PopupScreen()> screen)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      errors_(errors), screen_(std::move(screen))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (waylandSession()) {
        // There a managed window would be placed, and focused, by the compositor: one it
        // leaves alone stays at the corner it is put in, above the others, and a notification
        // never gets the keyboard. Qt applies the type only to a native window that exists.
        setWindowFlag(Qt::X11BypassWindowManagerHint);
        winId();
        setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
    }
    setWindowTitle(QStringLiteral("Tamboro"));
    setFocusPolicy(Qt::NoFocus);

    viewport_ = new QWidget(this);
    viewport_->setObjectName(QStringLiteral("viewport"));
    face_ = new QWidget(viewport_);
    face_->setObjectName(QStringLiteral("face"));
    face_->setAutoFillBackground(true);

    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);

    auto* text = new QWidget(face_);
    icon_ = new QLabel(text);
    icon_->setObjectName(QStringLiteral("icon"));

    title_ = new QLabel(QStringLiteral("Tamboro"), text);
    title_->setObjectName(QStringLiteral("title"));
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title_->setPalette(white);
    QFont bold; // only the weight: family and size stay the user's
    bold.setBold(true);
    title_->setFont(bold);

    caption_ = new PopupCaption(text);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setPalette(white);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title_);
    column->addWidget(caption_, 1);
    faceRow_ = new QHBoxLayout(text);
    faceRow_->addWidget(icon_, 0, Qt::AlignTop);
    faceRow_->addLayout(column, 1);

    clickArea_ = new ClickLabel(face_);
    clickArea_->setObjectName(QStringLiteral("clickArea"));
    clickArea_->onClick = [this] { animateClose(); };

    // The click area lies over the whole face, above the icon and the texts.
    auto* layers = new QStackedLayout(face_);
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->addWidget(text);
    layers->addWidget(clickArea_);
    layers->setCurrentWidget(clickArea_);

    closeTimer_.setParent(this);
    closeTimer_.setObjectName(QStringLiteral("closeTimer"));
    closeTimer_.setInterval(kCloseAfterMs);
    connect(&closeTimer_, &QTimer::timeout, this, &NotificationPopup::animateClose);

    // One step per tick; a tick of 0 ms comes after the events waiting.
    stepTimer_.setParent(this);
    stepTimer_.setSingleShot(true);
    stepTimer_.setTimerType(Qt::PreciseTimer);
    connect(&stepTimer_, &QTimer::timeout, this, &NotificationPopup::step);

    layOutFace(ScreenScale{});
}

NotificationPopup::~NotificationPopup() = default;

void NotificationPopup::layOutFace(const ScreenScale& s)
{
    const auto x = [&](int pixels) { return scaledPixels(pixels, s.x); };
    const auto y = [&](int pixels) { return scaledPixels(pixels, s.y); };
    const int border = y(PopupMotion::kBorder);
    const QSize face(x(PopupMotion::kWidth) - 2 * border, y(PopupMotion::kFullHeight) - 2 * border);
    face_->resize(face);

    faceRow_->setContentsMargins(x(kMargin), y(kMargin), face.width() - x(kTextRight),
                                 face.height() - y(kTextBottom));
    faceRow_->setSpacing(x(kTextLeft) - x(kMargin) - x(kIcon));
    icon_->setFixedSize(x(kIcon), y(kIcon));
    icon_->setPixmap(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("information"),
                                    icon_->size(), devicePixelRatioF()));

    QPixmap background(face);
    background.fill(kFaceColour);
    {
        QPainter painter(&background);
        painter.drawPixmap(
            0, 0,
            artworkPicture(QStringLiteral("dialogs"), QStringLiteral("popup-background"), face));
    }
    QPalette colours = face_->palette();
    colours.setBrush(QPalette::Window, QBrush(background));
    face_->setPalette(colours);
}

void NotificationPopup::openWindow(const ScreenScale& scale)
{
    open_ = true;
    layOutFace(scale);
    closeTimer_.start();
}

void NotificationPopup::closeWindow()
{
    stepTimer_.stop();
    closeTimer_.stop();
    phase_ = Phase::Still;
    hide();
    open_ = false;
    if (!waiting_.empty()) {
        const QString next = waiting_.front();
        waiting_.pop_front();
        showMessage(next);
    }
}

void NotificationPopup::notify(const std::string& message)
{
    armHandler(errors_, [&] {
        const QString text = shortenLongWords(QString::fromLocal8Bit(message), kLongestWord);
        if (!open_) {
            showMessage(text);
            return;
        }
        // Each message gets its whole time, one after another; one already there is not
        // told twice.
        if (text == caption_->text() || waiting_.contains(text))
            return;
        if (waiting_.size() < static_cast<qsizetype>(kMostWaiting))
            waiting_.push_back(text);
        else
            waiting_.back() = text;
    });
}

void NotificationPopup::showMessage(const QString& text)
{
    const PopupScreen screen = screen_();
    openWindow(screen.scale);
    // The work area is read at every message, so a panel moved in between is followed.
    motion_.start(screen.area, screen.scale);
    caption_->setText(text);
    positionWindow();
    show();
    startPhase(Phase::Rising);
}

void NotificationPopup::animateClose()
{
    armHandler(errors_, [&] {
        // A close during the rise takes the window away from where it stands.
        if (!open_ || phase_ == Phase::Sinking)
            return;
        startPhase(Phase::Sinking);
    });
}

void NotificationPopup::startPhase(Phase phase)
{
    phase_ = phase;
    stepsDone_ = 0;
    phaseClock_.start();
    scheduleStep();
}

void NotificationPopup::scheduleStep()
{
    // Each step has its own due time from the phase's start, so late ticks do not add up; on a
    // slow machine the steps simply come without a pause.
    const std::chrono::nanoseconds wait = motion_.stepDue(stepsDone_, animationTime_) -
                                          std::chrono::nanoseconds(phaseClock_.nsecsElapsed());
    stepTimer_.start(std::max<int>(
        0, static_cast<int>(std::chrono::round<std::chrono::milliseconds>(wait).count())));
}

void NotificationPopup::step()
{
    armHandler(errors_, [&] {
        if (phase_ == Phase::Rising) {
            motion_.grow();
            positionWindow();
            if (motion_.risen()) {
                phase_ = Phase::Still;
                return;
            }
        } else if (phase_ == Phase::Sinking) {
            motion_.shrink();
            positionWindow();
            if (motion_.sunk()) {
                closeWindow();
                return;
            }
        } else {
            return;
        }
        ++stepsDone_;
        scheduleStep();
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
    return caption_->text();
}

void NotificationPopup::resizeEvent(QResizeEvent* event)
{
    const int border = motion_.border();
    viewport_->setGeometry(border, border, std::max(0, event->size().width() - 2 * border),
                           std::max(0, event->size().height() - 2 * border));
    // The last step may end half a pixel past the design's height: the face covers it too.
    if (viewport_->height() > face_->height())
        face_->resize(face_->width(), viewport_->height());
}

void NotificationPopup::paintEvent(QPaintEvent*)
{
    // A raised frame around the face, as the window has no frame of its own.
    QPainter painter(this);
    const QBrush fill = palette().brush(QPalette::Button);
    qDrawShadePanel(&painter, rect(), palette(), false, 2, &fill);
}
