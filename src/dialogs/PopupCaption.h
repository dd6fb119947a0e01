#pragma once
#include <QStringList>
#include <QWidget>

class QTextLayout;

// The notification's message: plain text in its own colour, wrapped at the widget's width
// (between words, or inside a word too long for a line, such as a path). It never grows for
// a long text: paths lose folders from their middle until the text fits, and the lines that
// still do not wholly fit in its height are left out.
class PopupCaption final : public QWidget
{
    Q_OBJECT
  public:
    explicit PopupCaption(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    // The lines that show at the present size.
    QStringList visibleLines() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The text as it shows at the present size: paths shortened where it would not fit.
    QString shownText() const;
    bool fits(const QString& text) const;
    // Lays the text out in `layout` and gives the number of lines that fit; `total`, when
    // given, gets the number of lines laid out before the first that did not fit, plus it.
    int layOut(QTextLayout& layout) const;
    int layOut(QTextLayout& layout, const QString& text, int* total) const;

    QString text_;
    mutable QString shown_; // null until worked out for the present text and size
};

// The text with each word longer than `most` characters cut in its middle, so a huge file
// name costs neither memory nor time in a message.
QString shortenLongWords(const QString& text, int most);
