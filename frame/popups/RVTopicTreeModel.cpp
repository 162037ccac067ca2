/*
 * Presents the topic tree to a Qt item view without copying it. Every index carries its tree
 * node's number as internal id, so rows, parents and names are looked up in the tree on demand.
 * The chosen sheet is the hidden root: its topics are the top rows.
 */
#include "frame/popups/RVTopicTreeModel.h"

RVTopicTreeModel::RVTopicTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// The tree is not copied, so it must stay alive and unchanged until another is set. The reset
// makes views drop indexes that carry node numbers of the old tree.
void RVTopicTreeModel::setTree(const RVTopicTree* tree, int sheetIndex)
{
    beginResetModel();
    m_tree = tree;
    m_sheetIndex = sheetIndex;
    endResetModel();
}

std::optional<int> RVTopicTreeModel::nodeOf(const QModelIndex& index) const
{
    if (m_tree == nullptr || !index.isValid() || index.model() != this)
        return std::nullopt;
    return static_cast<int>(index.internalId());
}

// The hidden root and the -1 of a missing parent both give the invalid index, which Qt takes as
// the top level. With sheet 0 shown, its topic 1 therefore has no parent row, while a child of
// topic 1 has topic 1.
QModelIndex RVTopicTreeModel::indexOfNode(int node) const
{
    if (m_tree == nullptr || node < 0 || node == RootNode())
        return {};
    return createIndex(m_tree->node(node).row, 0, static_cast<quintptr>(node));
}

QModelIndex RVTopicTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::vector<int>* rows = RowsOf(parent);
    if (rows == nullptr || column != 0 || row < 0 || static_cast<size_t>(row) >= rows->size())
        return {};
    return createIndex(row, 0, static_cast<quintptr>((*rows)[static_cast<size_t>(row)]));
}

QModelIndex RVTopicTreeModel::parent(const QModelIndex& child) const
{
    const std::optional<int> node = nodeOf(child);
    return node ? indexOfNode(m_tree->node(*node).parentIndex) : QModelIndex();
}

int RVTopicTreeModel::rowCount(const QModelIndex& parent) const
{
    const std::vector<int>* rows = RowsOf(parent);
    // An invalid parent has column -1 and still counts the top rows.
    return rows != nullptr && parent.column() <= 0 ? static_cast<int>(rows->size()) : 0;
}

int RVTopicTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant RVTopicTreeModel::data(const QModelIndex& index, int role) const
{
    const std::optional<int> node = nodeOf(index);
    if (!node || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return m_tree->node(*node).name;
}

const std::vector<int>* RVTopicTreeModel::RootRows() const
{
    if (m_tree == nullptr)
        return nullptr;
    const int root = RootNode();
    return root >= 0 ? &m_tree->node(root).topics : &m_tree->maps();
}

const std::vector<int>* RVTopicTreeModel::RowsOf(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return RootRows();
    const std::optional<int> node = nodeOf(parent);
    return node ? &m_tree->node(*node).topics : nullptr;
}

// A sheet index out of range gives -1, which makes RootRows list the sheets.
int RVTopicTreeModel::RootNode() const
{
    if (m_tree == nullptr || m_sheetIndex < 0 || static_cast<size_t>(m_sheetIndex) >= m_tree->maps().size())
        return -1;
    return m_tree->maps()[static_cast<size_t>(m_sheetIndex)];
}
