#include "windows/AuxArt.h"

#include "windows/WindowArt.h"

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
    return RenderSvg(QStringLiteral(":/aux/%1.svg").arg(name), size, devicePixelRatio);
}
