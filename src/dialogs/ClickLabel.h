#pragma once
#include <QLabel>

#include <functional>

// A label that runs `onClick` when the left button is pressed and released on it.
class ClickLabel : public QLabel
{
  public:
    using QLabel::QLabel;
    std::function<void()> onClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// Makes a label look like a link: dark blue, underlined, with the pointing hand.
void styleAsLink(QLabel* label);
