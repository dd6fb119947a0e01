#include "dialogs/PopupCaption.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

PopupCaption::PopupCaption(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PopupCaption::setText(const QString& text)
{
    text_ = text;
    update();
}

template <class Each>
void PopupCaption::forEachLine(Each&& each) const
{
    QString text = text_;
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // Lines below the bottom are never laid out: they would not show.
    while (y < height()) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    each(layout);
}

QStringList PopupCaption::visibleLines() const
{
    QStringList lines;
    forEachLine([&](const QTextLayout& layout) {
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            lines << layout.text().mid(line.textStart(), line.textLength());
        }
    });
    return lines;
}

void PopupCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    forEachLine([&](const QTextLayout& layout) { layout.draw(&painter, QPointF(0, 0)); });
}

ClickCatcher::ClickCatcher(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ClickCatcher::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void ClickCatcher::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release of the left button on the same face.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        Q_EMIT clicked();
}
