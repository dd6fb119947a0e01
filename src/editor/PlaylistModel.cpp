#include "editor/PlaylistModel.h"

#include "platform/Artwork.h"

#include <QFile>

#include <algorithm>

PlaylistModel::PlaylistModel(const PlaylistState& state, QObject* parent)
    : QAbstractTableModel(parent),
      state_(state),
      rows_(std::max(0, state.count())),
      play_(artworkIcon(QStringLiteral("editor"), QStringLiteral("play"))),
      file_(artworkIcon(QStringLiteral("editor"), QStringLiteral("file")))
{
}

void PlaylistModel::refresh()
{
    beginResetModel();
    rows_ = std::max(0, state_.count());
    endResetModel();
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
    const int entry = index.row() + 1;
    if (!index.isValid() || !state_.isEntry(entry))
        return QVariant();
    if (index.column() == IndexColumn) {
        if (role == Qt::DisplayRole)
            return QString::number(entry);
        if (role == Qt::DecorationRole)
            return entry == state_.currentIndex ? play_ : file_;
    } else if (index.column() == FileColumn) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return QFile::decodeName(QByteArray::fromStdString(state_.playlist[size_t(entry)]));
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
