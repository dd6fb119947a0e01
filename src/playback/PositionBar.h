#pragma once
#include "core/PlayerEngine.h"
#include "core/UnexpectedError.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

// The strip under the playlist that shows how far the open file has played, and seeks where
// it is clicked while a song plays. It keeps its own picture, so a repaint draws nothing
// anew and the picture stays as it was while its window is hidden.
class PositionBar final : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int kTickMilliseconds = 500;

    PositionBar(PlayerEngine& engine, UnexpectedErrorSink& errors, QWidget* parent = nullptr);

    // One update of the picture from the engine; does nothing while the window is hidden.
    void tick();
    const QImage& picture() const { return picture_; }
    // Whether the update timer runs: only while the bar is shown.
    bool isTicking() const { return timer_.isActive(); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void clear();
    void draw(double position, double duration);
    void drawElapsed(double position);

    PlayerEngine& engine_;
    UnexpectedErrorSink& errors_;
    QTimer timer_;
    QImage picture_;
};
