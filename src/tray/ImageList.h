#pragma once
#include <QIcon>
#include <QString>

#include <cstdint>
#include <vector>

// The menu's pictures, numbered from 0 in the order they were added.
class ImageList
{
  public:
    void add(const QString& key, const QIcon& icon);
    int32_t count() const { return static_cast<int32_t>(icons_.size()); }
    // The picture numbered `index`; a null icon for -1 or any number out of range.
    QIcon icon(int32_t index) const;
    // The number of the picture with that key; -1 when there is none.
    int32_t indexOf(const QString& key) const;

  private:
    std::vector<QString> keys_;
    std::vector<QIcon> icons_;
};
