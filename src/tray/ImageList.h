#pragma once
#include "tray/MenuImage.h"

#include <QIcon>

#include <map>

// The menu's pictures, by what they show.
class ImageList
{
  public:
    void add(MenuImage image, const QIcon& icon) { icons_[image] = icon; }
    // A null icon for MenuImage::None and for a picture never added.
    QIcon icon(MenuImage image) const;

  private:
    std::map<MenuImage, QIcon> icons_;
};
