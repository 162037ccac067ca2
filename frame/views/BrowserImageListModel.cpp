/*
 * Keeps the item list and fills in its thumbnails as the loader answers. Setting a list asks the
 * loader for each missing image; a cached one comes back at once, and the others arrive later
 * through the ready or failed signal. Those answers are matched to rows by thumbnail path, not by
 * row number, since rows can leave the list in between.
 */
#include "frame/views/BrowserImageListModel.h"

#include "frame/views/BrowserThumbnailLoader.h"

BrowserImageListModel::BrowserImageListModel(int thumbnailSide, QObject* parent)
    : QAbstractTableModel(parent), m_loader(new BrowserThumbnailLoader(thumbnailSide, this))
{
    connect(m_loader, &BrowserThumbnailLoader::thumbnailReady, this, &BrowserImageListModel::onThumbnailReady);
    connect(m_loader, &BrowserThumbnailLoader::thumbnailFailed, this, &BrowserImageListModel::onThumbnailFailed);
}

void BrowserImageListModel::setMediaList(std::vector<BrowserImageObject> items, bool keepUndecodable)
{
    // Must come before the requests below: dropping afterwards would discard the new list's
    // decodes as well.
    m_loader->dropPending();
    beginResetModel();
    m_items = std::move(items);
    m_keepUndecodable = keepUndecodable;
    for (BrowserImageObject& item : m_items)
        if (item.image().isNull())
            item.setImage(m_loader->request(item.thumbPath()));
    endResetModel();
    Q_EMIT countChanged(int(m_items.size()));
}

int BrowserImageListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent, which is a cell, has no rows under it.
    return parent.isValid() ? 0 : int(m_items.size());
}

int BrowserImageListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BrowserImageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const BrowserImageObject& item = m_items[size_t(index.row())];
    // Answered before the column is looked at, so both columns give the path.
    if (role == PathRole)
        return item.path();
    if (index.column() == ImageColumn && role == Qt::DecorationRole && !item.image().isNull())
        return item.image();
    if (index.column() == TitleColumn && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return item.title();
    return {};
}

// Never editable.
Qt::ItemFlags BrowserImageListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void BrowserImageListModel::onThumbnailReady(const QString& path, const QImage& image)
{
    // The search goes on after a match, because several items may share one thumbnail file and the
    // loader answers once per pending path.
    for (size_t row = 0; row < m_items.size(); ++row)
        if (m_items[row].thumbPath() == path && m_items[row].image().isNull()) {
            m_items[row].setImage(image);
            const QModelIndex changed = index(int(row), ImageColumn);
            Q_EMIT dataChanged(changed, changed, {Qt::DecorationRole});
        }
}

void BrowserImageListModel::onThumbnailFailed(const QString& path)
{
    if (m_keepUndecodable)
        return;
    bool removed = false;
    // Runs from the last row down, so that an erased row does not shift those still to be checked:
    // with rows 1 and 3 failing, 3 goes first and 1 keeps its number.
    for (size_t row = m_items.size(); row-- > 0;)
        if (m_items[row].thumbPath() == path && m_items[row].image().isNull()) {
            beginRemoveRows({}, int(row), int(row));
            m_items.erase(m_items.begin() + std::ptrdiff_t(row));
            endRemoveRows();
            removed = true;
        }
    // Sent once, after the last removal, so listeners get the final count.
    if (removed)
        Q_EMIT countChanged(int(m_items.size()));
}
