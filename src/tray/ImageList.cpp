/*
 * Looks up a menu picture; a null icon when never added.
 */
#include "tray/ImageList.h"

QIcon ImageList::icon(MenuImage image) const
{
    const auto it = icons_.find(image);
    return it == icons_.end() ? QIcon() : it->second;
}
