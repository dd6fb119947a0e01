#include "dialogs/PopupCaption.h"

#include <QPainter>
#include <QTextLayout>

#include <vector>

PopupCaption::PopupCaption(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

namespace
{

const QString kEllipsis = QStringLiteral("\u2026");

// The word with one more folder left out of its middle ("/home/ann/…/b/file.mp3"), or the
// empty text when nothing but its first folder and its name is left.
QString shorterPath(const QString& word, int& dropped)
{
    const QStringList parts = word.split(QLatin1Char('/'));
    // The leading empty part of an absolute path, its first folder, and its name stay.
    const int middle = static_cast<int>(parts.size()) - 3;
    if (middle - dropped < 1)
        return {};
    ++dropped;
    QStringList kept = parts.mid(0, 2);
    kept << kEllipsis;
    kept << parts.mid(2 + dropped);
    return kept.join(QLatin1Char('/'));
}

} // namespace

QString shortenLongWords(const QString& text, int most)
{
    QStringList words = text.split(QLatin1Char(' '));
    bool changed = false;
    for (QString& word : words) {
        if (word.size() <= most)
            continue;
        const qsizetype half = most / 2;
        word = word.left(half) + kEllipsis + word.right(most - half - 1);
        changed = true;
    }
    return changed ? words.join(QLatin1Char(' ')) : text;
}

void PopupCaption::setText(const QString& text)
{
    text_ = text;
    shown_.clear();
    update();
}

void PopupCaption::resizeEvent(QResizeEvent*)
{
    shown_.clear();
}

QString PopupCaption::shownText() const
{
    if (!shown_.isNull())
        return shown_;
    QString text = text_;
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // Where the text does not fit, paths lose folders from their middle, longest first, so
    // the file's name and the rest of the sentence still show. A text that would not fit even
    // so shows as it is, cut at the bottom.
    shown_ = text;
    if (fits(text))
        return shown_;
    const QStringList original = text.split(QLatin1Char(' '));
    QStringList words = original;
    std::vector<int> dropped(static_cast<size_t>(words.size()), 0);
    for (;;) {
        qsizetype longest = -1;
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (original[i].startsWith(QLatin1Char('/')) &&
                (longest < 0 || words[i].size() > words[longest].size()))
                longest = i;
        }
        if (longest < 0)
            break;
        const QString shorter =
            shorterPath(original[longest], dropped[static_cast<size_t>(longest)]);
        if (shorter.isEmpty())
            break; // the longest path is as short as it gets
        words[longest] = shorter;
        if (const QString joined = words.join(QLatin1Char(' ')); fits(joined)) {
            shown_ = joined;
            break;
        }
    }
    return shown_;
}

bool PopupCaption::fits(const QString& text) const
{
    QTextLayout layout;
    int total = 0;
    return layOut(layout, text, &total) == total;
}

int PopupCaption::layOut(QTextLayout& layout) const
{
    return layOut(layout, shownText(), nullptr);
}

int PopupCaption::layOut(QTextLayout& layout, const QString& text, int* total) const
{
    layout.setText(text);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int fitting = 0;
    qreal y = 0;
    // The first line that does not wholly fit ends the layout: nothing below it would show.
    for (int lines = 1;; ++lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (total)
            *total = lines;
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
