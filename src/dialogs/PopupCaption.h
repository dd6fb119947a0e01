#pragma once
#include <QStringList>
#include <QWidget>

class QTextLayout;

// The notification's message: plain text in its own colour, wrapped at the widget's width
// (between words, or inside a word too long for a line, such as a path). It never grows for
// a long text: the lines that do not wholly fit in its height are left out.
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

  private:
    // Lays the text out in `layout` and gives the number of lines that fit.
    int layOut(QTextLayout& layout) const;

    QString text_;
};
