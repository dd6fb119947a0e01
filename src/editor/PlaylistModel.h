#pragma once
#include "core/Playlist.h"
#include "core/StreamNames.h"

#include <QAbstractTableModel>
#include <QIcon>

// The playlist as two columns: the entry number with the "play" image on the current entry
// and "file" on the others, and the entry's full path, or a stream's name (its URL as the
// tip). Rows are pulled on demand and
// follow the playlist's announcements range by range, so a one-row change costs one row
// whether the playlist holds ten entries or a hundred thousand.
class PlaylistModel final : public QAbstractTableModel
{
    Q_OBJECT
  public:
    enum Column { IndexColumn = 0, FileColumn = 1 };

    PlaylistModel(const Playlist& playlist, const StreamNames& streamNames,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    void onInserted(int32_t first, int32_t last);
    void onRemoved(int32_t first, int32_t last);
    void onSwapped(int32_t a, int32_t b);
    void onReplaced();
    void onCurrentChanged(int32_t oldIndex, int32_t newIndex);
    void onNamesChanged();
    void entryChanged(int32_t n, int role);
    // The rows from `first` to the last get their numbers again.
    void renumberFrom(int32_t first);
    // The entry a row shows, 0 for one the playlist no longer has.
    int32_t entryAt(int row) const;

    const Playlist& playlist_;
    const StreamNames& streamNames_;
    // The rows views were told of. The playlist announces a change after it took effect, so
    // until the model has passed it on, views must keep seeing the old count.
    int rows_ = 0;
    // While an insert or a removal is passed on, the entries from `first` on stand `shift`
    // places from where the views still count them; the removed ones are gone.
    struct Pending {
        int32_t first = 0;
        int32_t last = 0;
        int32_t shift = 0;
    };
    Pending pending_;
    QIcon play_;
    QIcon file_;
    Signal<int32_t, int32_t>::Connection inserted_;
    Signal<int32_t, int32_t>::Connection removed_;
    Signal<int32_t, int32_t>::Connection swapped_;
    Signal<>::Connection replaced_;
    Signal<int32_t, int32_t>::Connection currentChanged_;
    Signal<>::Connection namesChanged_;
};
