// The items a thumbnail grid and its two-column list show: column 0 the thumbnail (no
// title under it in the grid), column 1 the title. Thumbnails arrive from the model's own
// loader; the grid paints a placeholder until then. Unless the list is set to keep them,
// an item whose picture does not decode leaves the list when its decode answers.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "frame/views/BrowserImageObject.h"

class BrowserThumbnailLoader;

class BrowserImageListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ImageColumn, TitleColumn, ColumnCount };
    // The item's picture path, on either column.
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit BrowserImageListModel(int thumbnailSide, QObject* parent = nullptr);

    // Replaces the items; the pending decodes of the old ones are dropped. Items that
    // carry an image keep it.
    void setMediaList(std::vector<BrowserImageObject> items, bool keepUndecodable = false);
    const std::vector<BrowserImageObject>& mediaList() const { return m_items; }
    BrowserThumbnailLoader& loader() const { return *m_loader; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // The number of items changed: a new list, or items that did not decode left.
    void countChanged(int count);

private:
    void onThumbnailReady(const QString& path, const QImage& image);
    void onThumbnailFailed(const QString& path);

    BrowserThumbnailLoader* m_loader;
    std::vector<BrowserImageObject> m_items;
    bool m_keepUndecodable = false;
};
