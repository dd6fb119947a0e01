/*
 * Draws a picture once: the product's name in bold and its version, both turned to read upwards on
 * a transparent strip 30 pixels wide. setHeight copies the picture to the top of a surface filled
 * with the back colour, and drawSlice paints any band of that surface, so the strip can be drawn
 * in pieces beside a column of any height.
 */
#include "tray/SideBar.h"

#include "core/Version.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace
{

constexpr int kWidth = 30;
constexpr int kPictureHeight = 135;

// The picture: transparent, with the white text turned to read from bottom to top.
QPixmap makePicture()
{
    QPixmap picture(kWidth, kPictureHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    // The translation followed by a -90 degree rotation makes x run upwards from the bottom edge
    // and y run across the strip.
    painter.translate(0, kPictureHeight);
    painter.rotate(-90);
    // The text starts 6 pixels above the bottom and stops 2 pixels short of the top.
    const QRect area(6, 0, kPictureHeight - 8, kWidth); // rotated: x runs upwards
    QFont name;
    name.setBold(true);
    name.setPixelSize(17);
    painter.setFont(name);
    const QFontMetrics nameMetrics(name);
    const QString product = QStringLiteral("Tamboro");
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, product);
    QFont version = name;
    version.setBold(false);
    version.setPixelSize(13);
    painter.setFont(version);
    // The version starts 5 pixels past the name's advance and is moved 1 pixel across the strip.
    painter.drawText(area.adjusted(nameMetrics.horizontalAdvance(product) + 5, 1, 0, 1),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(kVersion));
    return picture;
}

} // namespace

SideBar::SideBar() : picture_(makePicture())
{
    setHeight(kPictureHeight);
}

void SideBar::setHeight(int32_t height)
{
    // setHeight(100) still makes a surface 135 pixels tall.
    surface_ = QPixmap(kWidth, std::max<int32_t>(height, kPictureHeight));
    surface_.fill(kBackColor);
    QPainter painter(&surface_);
    painter.drawPixmap(0, 0, picture_);
}

void SideBar::drawSlice(QPainter& painter, int32_t x, int32_t y, int32_t height,
                        int32_t sourceTop) const
{
    // Filled first, so whatever part of the slice lies past the surface's end shows the back
    // colour.
    painter.fillRect(QRect(x, y, width(), height), kBackColor);
    // With a 135-pixel surface, sourceTop 120 and height 40, 15 pixels are copied and 25 stay
    // filled; a negative sourceTop copies nothing.
    const int32_t available = std::min(height, surface_.height() - sourceTop);
    if (available > 0 && sourceTop >= 0)
        painter.drawPixmap(x, y, surface_, 0, sourceTop, width(), available);
}
