#include "platform/Artwork.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library: nothing refers to them, so the linker would drop
// their initialisers unless they are called by name. Q_INIT_RESOURCE must stand outside any
// namespace.
static void LoadArtwork()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(dialogs);
        Q_INIT_RESOURCE(editor);
        Q_INIT_RESOURCE(tray);
        return true;
    }();
    (void)loaded;
}

namespace {

QString ArtworkPath(const QString& folder, const QString& name)
{
    LoadArtwork();
    return QStringLiteral(":/%1/%2.svg").arg(folder, name);
}

} // namespace

QIcon ArtworkIcon(const QString& folder, const QString& name)
{
    const QString path = ArtworkPath(folder, name);
    if (!QFile::exists(path))
        return QIcon();
    return QIcon(path);
}

QPixmap ArtworkPicture(const QString& folder, const QString& name, QSize size,
                       qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(ArtworkPath(folder, name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}
