#include "platform/Artwork.h"

#include "platform/SvgIconEngine.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library: nothing refers to them, so the linker would drop
// their initialisers unless they are called by name. Q_INIT_RESOURCE must stand outside any
// namespace.
static void loadArtwork()
{
    static const bool kLoaded = [] {
        Q_INIT_RESOURCE(dialogs);
        Q_INIT_RESOURCE(editor);
        Q_INIT_RESOURCE(tray);
        return true;
    }();
    (void)kLoaded;
}

namespace
{

QString artworkPath(const QString& folder, const QString& name)
{
    loadArtwork();
    return QStringLiteral(":/%1/%2.svg").arg(folder, name);
}

} // namespace

QIcon artworkIcon(const QString& folder, const QString& name)
{
    const QString path = artworkPath(folder, name);
    if (!QFile::exists(path))
        return QIcon();
    return QIcon(new SvgIconEngine(path));
}

QPixmap artworkPicture(const QString& folder, const QString& name, QSize size,
                       qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(artworkPath(folder, name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}
