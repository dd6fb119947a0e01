#include "playback/PositionBar.h"

#include "playback/PositionBarLayout.h"

#include <QMouseEvent>
#include <QPainter>

namespace
{

constexpr int kHeight = 21;

QColor fill(const QWidget& w)
{
    return w.palette().color(QPalette::Active, QPalette::Highlight);
}
QColor back(const QWidget& w)
{
    return w.palette().color(QPalette::Active, QPalette::HighlightedText);
}

} // namespace

PositionBar::PositionBar(PlayerEngine& engine, UnexpectedErrorSink& errors, QWidget* parent)
    : QWidget(parent), engine_(engine), errors_(errors)
{
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_ = QImage(1, kHeight, QImage::Format_RGB32);
    picture_.fill(back(*this));
    timer_.setInterval(kTickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { armHandler(errors_, [this] { tick(); }); });
}

// The timer runs only while the bar can be seen, so a hidden window never wakes the program.
void PositionBar::showEvent(QShowEvent*)
{
    timer_.start();
}

void PositionBar::hideEvent(QHideEvent*)
{
    timer_.stop();
}

QSize PositionBar::sizeHint() const
{
    return QSize(100, kHeight);
}

void PositionBar::tick()
{
    if (!window()->isVisible())
        return;
    const PlayState state = engine_.playState();
    if (state != PlayState::Playing && state != PlayState::Paused)
        clear();
    else if (engine_.playsStream())
        drawElapsed(engine_.currentPosition());
    else
        draw(engine_.currentPosition(), engine_.duration());
    update();
}

void PositionBar::clear()
{
    picture_.fill(back(*this));
}

void PositionBar::draw(double position, double duration)
{
    clear();
    const int32_t shown = shownPercent(position, duration);
    if (shown < 0)
        return;
    const QString text = QString::fromStdString(percentText(shown));
    const QFontMetrics metrics(font());
    const PositionBarDrawing d =
        layOutPositionBar(position, duration, picture_.width(), picture_.height(),
                          metrics.horizontalAdvance(text), metrics.height());

    QPainter painter(&picture_);
    painter.fillRect(QRect(0, 0, qRound(d.fillWidth), picture_.height()), fill(*this));
    painter.setFont(font());
    painter.setPen(d.textOnFill ? back(*this) : fill(*this));
    painter.drawText(QPointF(d.textLeft, d.textTop + metrics.ascent()), text);
}

// A stream has no end to measure against: the time played, centred, and no fill.
void PositionBar::drawElapsed(double position)
{
    clear();
    const QString text = QString::fromStdString(elapsedText(position));
    const QFontMetrics metrics(font());
    QPainter painter(&picture_);
    painter.setFont(font());
    painter.setPen(fill(*this));
    painter.drawText(QPointF((picture_.width() - metrics.horizontalAdvance(text)) / 2.0,
                             (picture_.height() - metrics.height()) / 2.0 + metrics.ascent()),
                     text);
}

void PositionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

// The picture keeps what was drawn: on a resize it stays where it was, and new room shows
// the back colour until the next update.
void PositionBar::resizeEvent(QResizeEvent*)
{
    if (picture_.size() == size() || width() <= 0 || height() <= 0)
        return;
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(back(*this));
    QPainter(&resized).drawImage(0, 0, picture_);
    picture_ = resized;
}

void PositionBar::mousePressEvent(QMouseEvent* event)
{
    // A failure must not unwind through Qt's event dispatch.
    armHandler(errors_, [&] {
        if (engine_.playState() != PlayState::Playing || engine_.playsStream())
            return;
        const double to = clickSeekPosition(engine_.duration(), event->position().x(), width());
        if (to >= 0)
            engine_.seek(to);
    });
}
