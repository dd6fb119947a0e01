#pragma once
#include <QStringList>
#include <QWidget>

// The notification's message: plain text in its own colour, wrapped at the widget's width
// (between words, or inside a word too long for a line, such as a path) and cut at its
// bottom. It never grows for a long text.
class PopupCaption final : public QWidget {
    Q_OBJECT
public:
    explicit PopupCaption(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    // The lines as laid out at the present size that show, wholly or in part.
    QStringList visibleLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        qreal top;
    };
    template <class Each>
    void forEachLine(Each&& each) const;

    QString text_;
};

// A transparent label that takes the clicks on whatever lies below it.
class ClickCatcher final : public QWidget {
    Q_OBJECT
public:
    explicit ClickCatcher(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
