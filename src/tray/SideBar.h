#pragma once
#include <QColor>
#include <QPixmap>

#include <cstdint>

class QPainter;

// The strip beside the tray menu's top level: the product's name and version reading from
// bottom to top, white on dark blue, at the top of a surface as tall as the column.
class SideBar
{
  public:
    static inline const QColor kBackColor{0, 102, 153};

    SideBar();
    int32_t width() const { return picture_.width(); }
    int32_t pictureHeight() const { return picture_.height(); }
    // Makes the surface `height` pixels tall; never shorter than the picture.
    void setHeight(int32_t height);
    int32_t height() const { return surface_.height(); }
    // Copies the slice of the surface from `sourceTop` down, `height` pixels, to (x, y).
    // Below the surface's end the back colour continues.
    void drawSlice(QPainter& painter, int32_t x, int32_t y, int32_t height,
                   int32_t sourceTop) const;

  private:
    QPixmap picture_;
    QPixmap surface_;
};
