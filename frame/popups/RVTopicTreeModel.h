// The hyperlink editor's outline of one sheet's topics: a model read straight from the
// topic tree, making nothing per topic, so that a sheet of many thousand topics shows at
// once and only the rows on screen are asked for. Beyond the last sheet it lists the
// sheets themselves.
#pragma once

#include <QAbstractItemModel>

#include "frame/popups/RVTopicTree.h"

class RVTopicTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit RVTopicTreeModel(QObject* parent = nullptr);

    // Shows the tree (none: nothing) from the sheet at the index.
    void setTree(const RVTopicTree* tree, int sheetIndex);
    const RVTopicTree* tree() const { return m_tree; }
    // The tree node of a row; none for an invalid index.
    std::optional<int> nodeOf(const QModelIndex& index) const;
    QModelIndex indexOfNode(int node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The nodes listed at the top: the sheet's topics, or the sheets.
    const std::vector<int>* RootRows() const;
    const std::vector<int>* RowsOf(const QModelIndex& parent) const;
    int RootNode() const;

    const RVTopicTree* m_tree = nullptr;
    int m_sheetIndex = 0;
};
