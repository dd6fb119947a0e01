#pragma once
#include <QIconEngine>
#include <QString>

// Draws an SVG icon straight through QSvgRenderer at the size asked for. QIcon(path) would look
// for an icon engine plugin and probe every image-format plugin on the way, which costs start-up
// time and a megabyte for pictures we know to be SVG.
class SvgIconEngine : public QIconEngine
{
  public:
    explicit SvgIconEngine(QString path);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

  private:
    QString path_;
};
