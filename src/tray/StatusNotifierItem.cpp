/*
 * Exposes the tray on the session bus as a status notifier item. The constructor renders the icon
 * into pixmaps once, and publish registers this object so that its properties, slots and signals
 * become members on the bus. Incoming Activate, SecondaryActivate, ContextMenu and Scroll calls go
 * to the matching callbacks when they are set. setToolTipText announces each change with
 * NewToolTip, and the destructor unregisters the path only if publish succeeded.
 */
#include "tray/StatusNotifierItem.h"

#include <QImage>
#include <QtEndian>

namespace
{

// The sizes panels ask for most; each picks the one nearest its own.
constexpr int kPixmapSizes[] = {16, 22, 24, 32, 48};

// Renders the icon at each size in kPixmapSizes and skips any size that gives a null image, so the
// list can hold fewer entries than there are sizes; a 16x16 picture takes 16*16*4 = 1024 bytes.
IconPixmaps pixmapsOf(const QIcon& icon)
{
    IconPixmaps pixmaps;
    for (int size : kPixmapSizes) {
        const QImage image =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        IconPixmap pixmap;
        pixmap.width = image.width();
        pixmap.height = image.height();
        // The width is widened before the multiply, so the byte count is computed in qsizetype
        // rather than int.
        pixmap.bytes.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        // ARGB32 in network byte order, whatever the machine's.
        auto* out = reinterpret_cast<uchar*>(pixmap.bytes.data());
        for (int y = 0; y < image.height(); ++y) {
            // Each ARGB32 pixel is read as one 32-bit word in host order and written big-endian,
            // so its bytes come out as A, R, G, B.
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x, out += 4)
                qToBigEndian<quint32>(line[x], out);
        }
        pixmaps.push_back(pixmap);
    }
    return pixmaps;
}

} // namespace

StatusNotifierItem::StatusNotifierItem(const QIcon& icon, const QString& menuPath)
    : pixmaps_(pixmapsOf(icon)), menuPath_(menuPath), bus_(QString())
{
    // The bus types must be known before publish exports the IconPixmap and ToolTip properties.
    registerStatusNotifierTypes();
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (published_)
        bus_.unregisterObject(objectPath());
}

QString StatusNotifierItem::objectPath()
{
    return QStringLiteral("/StatusNotifierItem");
}

bool StatusNotifierItem::publish(QDBusConnection bus)
{
    bus_ = std::move(bus);
    published_ =
        bus_.registerObject(objectPath(), this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties);
    return published_;
}

ToolTip StatusNotifierItem::toolTip() const
{
    return {QString(), {}, title(), toolTipText_};
}

void StatusNotifierItem::setToolTipText(const QString& text)
{
    // Equal text returns early, so no NewToolTip is emitted and panels are not asked to fetch the
    // tooltip again.
    if (text == toolTipText_)
        return;
    toolTipText_ = text;
    Q_EMIT NewToolTip();
}

void StatusNotifierItem::Activate(int x, int y)
{
    if (activated)
        activated(x, y);
}

void StatusNotifierItem::SecondaryActivate(int x, int y)
{
    if (secondaryActivated)
        secondaryActivated(x, y);
}

void StatusNotifierItem::ContextMenu(int x, int y)
{
    if (contextMenuRequested)
        contextMenuRequested(x, y);
}

// Only "horizontal", in any letter case, maps to Qt::Horizontal; every other string counts as
// vertical.
void StatusNotifierItem::Scroll(int delta, const QString& orientation)
{
    if (scrolled)
        scrolled(delta, orientation.compare(QLatin1String("horizontal"), Qt::CaseInsensitive) == 0
                            ? Qt::Horizontal
                            : Qt::Vertical);
}
