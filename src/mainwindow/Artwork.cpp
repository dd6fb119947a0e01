#include "mainwindow/Artwork.h"

#include <QFile>
#include <QString>

// A static library's resources stay out of the program unless something names them.
// Q_INIT_RESOURCE declares a function, so this stays outside any namespace.
static void LoadArtworkResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(mainwindow);
        return true;
    }();
    (void)loaded;
}

QIcon ArtworkIcon(const char* key)
{
    LoadArtworkResources();
    const QString path = QStringLiteral(":/mainwindow/%1.svg").arg(QLatin1String(key));
    if (!QFile::exists(path))
        return QIcon();
    return QIcon(path);
}
