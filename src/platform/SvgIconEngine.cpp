/*
 * Renders the SVG file afresh on each request: paint and pixmap both go through scaledPixmap.
 * scaledPixmap draws into a transparent pixmap of the device-pixel size asked for, tags it with
 * the pixel ratio, and lets the style derive the looks of the other modes.
 */
#include "platform/SvgIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

SvgIconEngine::SvgIconEngine(QString path) : path_(std::move(path)) {}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state)
{
    // Paint asks for device pixels: a 16×16 rect on a ratio-2 device gets a 32×32 picture, drawn
    // back into the 16×16 rect.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

// The size comes in device pixels already, as QIcon::pixmap hands it over.
QPixmap SvgIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/,
                                    qreal scale)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    {
        QSvgRenderer renderer(path_);
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(picture.rect()));
    }
    picture.setDevicePixelRatio(scale);
    // Without an application object there is no style to ask, so every mode then returns the plain
    // picture.
    if (mode == QIcon::Normal || !qApp)
        return picture;
    // Disabled and selected looks come from the style, as for any other icon.
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, picture, &option);
}

QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    return size;
}

QIconEngine* SvgIconEngine::clone() const
{
    return new SvgIconEngine(path_);
}

QString SvgIconEngine::key() const
{
    return QStringLiteral("tamboro-svg");
}

bool SvgIconEngine::isNull()
{
    return path_.isEmpty();
}
