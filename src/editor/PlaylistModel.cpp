/*
 * Presents the playlist to Qt views as a two-column table: the row number with a play or file
 * icon, and the path or stream name. It keeps its own row count, rows_, and follows the playlist's
 * signals, which arrive after the playlist has already changed. Each handler brackets the change
 * with Qt's begin and end calls. While the views still count the old rows, pending_ lets entryAt
 * find the entry that an old row now stands for.
 */
#include "editor/PlaylistModel.h"

#include "core/FilePaths.h"
#include "core/StreamUrl.h"
#include "platform/Artwork.h"

#include <algorithm>

PlaylistModel::PlaylistModel(const Playlist& playlist, const StreamNames& streamNames,
                             QObject* parent)
    : QAbstractTableModel(parent), playlist_(playlist), streamNames_(streamNames),
      rows_(std::max(0, playlist.count())),
      play_(artworkIcon(QStringLiteral("editor"), QStringLiteral("play"))),
      file_(artworkIcon(QStringLiteral("editor"), QStringLiteral("file"))),
      inserted_(playlist.inserted.connect(
          [this](int32_t first, int32_t last) { onInserted(first, last); })),
      removed_(playlist.removed.connect(
          [this](int32_t first, int32_t last) { onRemoved(first, last); })),
      swapped_(playlist.swapped.connect([this](int32_t a, int32_t b) { onSwapped(a, b); })),
      replaced_(playlist.replaced.connect([this] { onReplaced(); })),
      currentChanged_(playlist.currentChanged.connect(
          [this](int32_t oldIndex, int32_t newIndex) { onCurrentChanged(oldIndex, newIndex); })),
      namesChanged_(streamNames.changed.connect([this] { onNamesChanged(); }))
{
}

void PlaylistModel::onInserted(int32_t first, int32_t last)
{
    // Old rows from first onward now hold entry n + count. For example, with 5 entries and entries
    // 3 to 4 inserted, the shift is 2, so old row 3 reads entry 5.
    pending_ = {first, first - 1, last - first + 1};
    beginInsertRows(QModelIndex(), first - 1, last - 1);
    rows_ += last - first + 1;
    // Cleared before endInsertRows, because from then on the views count the new rows, which match
    // the playlist's entries one to one.
    pending_ = {};
    endInsertRows();
    renumberFrom(last + 1);
}

void PlaylistModel::onRemoved(int32_t first, int32_t last)
{
    // Removed rows read as entry 0, which isEntry refuses; later rows map back by the count. With
    // 6 entries and entries 2 to 3 removed, old row 5 reads entry 3.
    pending_ = {first, last, -(last - first + 1)};
    beginRemoveRows(QModelIndex(), first - 1, last - 1);
    rows_ -= last - first + 1;
    pending_ = {};
    endRemoveRows();
    renumberFrom(first);
}

void PlaylistModel::onSwapped(int32_t a, int32_t b)
{
    // Entry a moves to b's place and b to a's: for the views one row moves past the other,
    // and a selected entry stays selected where it went.
    const int32_t low = std::min(a, b);
    const int32_t high = std::max(a, b);
    // Qt moves the row to just before the target row. With a = 2 and b = 5, row 1 goes before row
    // 5, to index 4; then row 3 (formerly entry 5) goes to index 1. For neighbours such as 2 and
    // 3, the first move alone swaps them.
    beginMoveRows(QModelIndex(), low - 1, low - 1, QModelIndex(), high);
    endMoveRows();
    if (high - low > 1) {
        beginMoveRows(QModelIndex(), high - 2, high - 2, QModelIndex(), low - 1);
        endMoveRows();
    }
}

void PlaylistModel::onReplaced()
{
    beginResetModel();
    rows_ = std::max(0, playlist_.count());
    endResetModel();
}

void PlaylistModel::onCurrentChanged(int32_t oldIndex, int32_t newIndex)
{
    // Only the icons change; entryChanged skips 0 and any number outside the list.
    entryChanged(oldIndex, Qt::DecorationRole);
    entryChanged(newIndex, Qt::DecorationRole);
}

void PlaylistModel::onNamesChanged()
{
    // Names change seldom (a station names itself once it answers): the views repaint only
    // the rows they show.
    if (rows_ > 0)
        Q_EMIT dataChanged(index(0, FileColumn), index(rows_ - 1, FileColumn),
                           {Qt::DisplayRole, Qt::ToolTipRole});
}

void PlaylistModel::entryChanged(int32_t n, int role)
{
    if (n < 1 || n > rows_)
        return;
    const QModelIndex at = index(n - 1, IndexColumn);
    Q_EMIT dataChanged(at, at, {role});
}

void PlaylistModel::renumberFrom(int32_t first)
{
    if (first < 1 || first > rows_)
        return;
    Q_EMIT dataChanged(index(first - 1, IndexColumn), index(rows_ - 1, IndexColumn),
                       {Qt::DisplayRole});
}

int32_t PlaylistModel::entryAt(int row) const
{
    const int32_t n = row + 1;
    // With no change in progress, row n maps to entry n.
    if (pending_.shift == 0 || n < pending_.first)
        return n;
    if (n <= pending_.last)
        return 0;
    return n + pending_.shift;
}

int PlaylistModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int PlaylistModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const
{
    // The row check uses rows_, the count the views go by, not the playlist's own count.
    if (!index.isValid() || index.row() >= rows_)
        return QVariant();
    const int32_t entry = entryAt(index.row());
    if (!playlist_.isEntry(entry))
        return QVariant();
    if (index.column() == IndexColumn) {
        // The number of the row: the one the views count while a change is passed on.
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole)
            return entry == playlist_.currentIndex() ? play_ : file_;
    } else if (index.column() == FileColumn) {
        const std::string& path = playlist_.entry(entry);
        // A stream shows its name in the list, while its tooltip still shows the URL.
        if (role == Qt::DisplayRole && isStreamUrl(path))
            return QString::fromStdString(displayName(streamNames_.name(path)));
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return QString::fromStdString(displayName(path));
    }
    return QVariant();
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The number column has no header text.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == FileColumn ? QStringLiteral("File") : QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PlaylistModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
