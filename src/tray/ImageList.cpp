#include "tray/ImageList.h"

void ImageList::add(const QString& key, const QIcon& icon)
{
    keys_.push_back(key);
    icons_.push_back(icon);
}

QIcon ImageList::icon(int32_t index) const
{
    if (index < 0 || index >= count())
        return QIcon();
    return icons_[static_cast<size_t>(index)];
}

int32_t ImageList::indexOf(const QString& key) const
{
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return static_cast<int32_t>(i);
    return -1;
}
