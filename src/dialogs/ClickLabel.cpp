/*
 * Makes a plain label act as a link. The click handler runs only for a left press and a left
 * release both on the label, and styleAsLink gives the label the look of a link.
 */
#include "dialogs/ClickLabel.h"

#include <QMouseEvent>

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before the handler runs, since the label may be gone once the handler returns.
    pressed_ = false;
    event->accept();
    // The handler may close the window, and this label with it: nothing after it.
    if (click && onClick)
        onClick();
}

void styleAsLink(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
}
