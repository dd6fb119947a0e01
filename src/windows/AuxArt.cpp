#include "windows/AuxArt.h"

#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library: nothing refers to them, so the linker would
// drop their initialiser unless it is called by name. Q_INIT_RESOURCE must stand outside
// any namespace.
static void InitAuxResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(tamboro_aux);
        return true;
    }();
    (void)done;
}

QPixmap AuxPicture(const QString& name, QSize size, qreal devicePixelRatio)
{
    InitAuxResources();
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/aux/%1.svg").arg(name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}
