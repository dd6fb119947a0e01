#pragma once
#include <QWidget>

#include <functional>

// A clear window over the whole desktop, under an open menu on a Wayland session. There an
// X11 window hears of no click on a Wayland window or a panel: with the catcher such a click
// lands on it, and the menu closes as a menu does.
class ClickCatcher final : public QWidget
{
  public:
    explicit ClickCatcher(std::function<void()> clicked);

    // Covers every screen as they are now, under the windows shown after it.
    void cover();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void()> clicked_;
};
