#pragma once
#include "core/Playlist.h"

#include <QAbstractTableModel>
#include <QIcon>

// The playlist as two columns: the entry number with the "play" image on the current entry
// and "file" on the others, and the entry's full path. Rows are pulled on demand, so a
// refresh costs the same for ten entries as for a hundred thousand.
class PlaylistModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { IndexColumn = 0, FileColumn = 1 };

    explicit PlaylistModel(const PlaylistState& state, QObject* parent = nullptr);

    // Takes the playlist as it is now; views lose their selection.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const PlaylistState& state_;
    // The row count as of the last refresh: the playlist may grow or shrink before the next
    // one, and a view must never hear of rows it was not told about.
    int rows_ = 0;
    QIcon play_;
    QIcon file_;
};
