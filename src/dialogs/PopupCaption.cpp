#include "dialogs/PopupCaption.h"

#include <QPainter>
#include <QTextLayout>

PopupCaption::PopupCaption(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PopupCaption::setText(const QString& text)
{
    text_ = text;
    update();
}

int PopupCaption::layOut(QTextLayout& layout) const
{
    QString text = text_;
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    layout.setText(text);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int fitting = 0;
    qreal y = 0;
    // The first line that does not wholly fit ends the layout: nothing below it would show.
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        if (y > height())
            break;
        ++fitting;
    }
    layout.endLayout();
    return fitting;
}

QStringList PopupCaption::visibleLines() const
{
    QTextLayout layout;
    const int fitting = layOut(layout);
    QStringList lines;
    for (int i = 0; i < fitting; ++i) {
        const QTextLine line = layout.lineAt(i);
        lines << layout.text().mid(line.textStart(), line.textLength());
    }
    return lines;
}

void PopupCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QTextLayout layout;
    const int fitting = layOut(layout);
    for (int i = 0; i < fitting; ++i)
        layout.lineAt(i).draw(&painter, QPointF(0, 0));
}
