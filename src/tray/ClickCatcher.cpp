#include "tray/ClickCatcher.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

ClickCatcher::ClickCatcher(std::function<void()> clicked)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus),
      clicked_(std::move(clicked))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Not a window the compositor gives the keyboard to: that stays with the menu. Qt
    // applies the type only to a native window that exists.
    winId();
    setAttribute(Qt::WA_X11NetWmWindowTypeDropDownMenu);
    setFocusPolicy(Qt::NoFocus);
}

void ClickCatcher::cover()
{
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    setGeometry(desktop);
    show();
}

void ClickCatcher::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (clicked_)
        clicked_();
}

void ClickCatcher::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(rect(), Qt::transparent);
}
