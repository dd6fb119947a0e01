#include "playback/PositionBar.h"

#include "playback/PositionBarLayout.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kHeight = 21;

QColor Fill(const QWidget& w) { return w.palette().color(QPalette::Active, QPalette::Highlight); }
QColor Back(const QWidget& w)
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
    picture_.fill(Back(*this));
    timer_.setInterval(kTickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { ArmHandler(errors_, [this] { Tick(); }); });
    timer_.start();
}

QSize PositionBar::sizeHint() const
{
    return QSize(100, kHeight);
}

void PositionBar::Tick()
{
    if (!window()->isVisible())
        return;
    const int32_t state = engine_.PlayState();
    if (state != PlayerEngine::Playing && state != PlayerEngine::Paused)
        Clear();
    else
        Draw(engine_.CurrentPosition(), engine_.Duration());
    update();
}

void PositionBar::Clear()
{
    picture_.fill(Back(*this));
}

void PositionBar::Draw(double position, double duration)
{
    Clear();
    const int32_t shown = ShownPercent(position, duration);
    if (shown < 0)
        return;
    const QString text = QString::fromStdString(PercentText(shown));
    const QFontMetrics metrics(font());
    const PositionBarDrawing d =
        LayOutPositionBar(position, duration, picture_.width(), picture_.height(),
                          metrics.horizontalAdvance(text), metrics.height());

    QPainter painter(&picture_);
    painter.fillRect(QRect(0, 0, qRound(d.FillWidth), picture_.height()), Fill(*this));
    painter.setFont(font());
    painter.setPen(d.TextOnFill ? Back(*this) : Fill(*this));
    painter.drawText(QPointF(d.TextLeft, d.TextTop + metrics.ascent()), text);
}

void PositionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

// Like a picture box that keeps its drawing: what was drawn stays, new room shows the back
// colour until the next update.
void PositionBar::resizeEvent(QResizeEvent*)
{
    if (picture_.size() == size() || width() <= 0 || height() <= 0)
        return;
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(Back(*this));
    QPainter(&resized).drawImage(0, 0, picture_);
    picture_ = resized;
}

void PositionBar::mousePressEvent(QMouseEvent* event)
{
    // A failure must not unwind through Qt's event dispatch.
    ArmHandler(errors_, [&] {
        if (engine_.PlayState() != PlayerEngine::Playing)
            return;
        const double to = ClickSeekPosition(engine_.Duration(), event->position().x(), width());
        if (to >= 0)
            engine_.SetCurrentPosition(to);
    });
}
