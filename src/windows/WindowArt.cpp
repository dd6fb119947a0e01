#include "windows/WindowArt.h"

#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library: nothing refers to them, so the linker would
// drop their initialiser unless it is called by name. Q_INIT_RESOURCE must stand outside
// any namespace.
static void InitWindowResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(tamboro_windows);
        return true;
    }();
    (void)done;
}

QPixmap RenderSvg(const QString& file, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QPixmap WindowPicture(const QString& name, QSize size, qreal devicePixelRatio)
{
    InitWindowResources();
    return RenderSvg(QStringLiteral(":/windows/%1.svg").arg(name), size, devicePixelRatio);
}
