/*
 * Keeps groups and their markers as nested vectors and presents them to a view as a two-level
 * tree. An index holds no pointer into the data: nodeOf turns its row and internal id into a Node,
 * and indexOf, index and parent build indexes by the same encoding, so these must change together.
 * setGroups replaces the rows and setCurrent the set of checked GUIDs. An edit goes from setData
 * to the handler without touching the rows, and shows after a later setGroups or setCurrent.
 */
#include "frame/properties/textmarker/RVTextMarkerModel.h"

#include "frame/properties/controls/RVSignSections.h"

namespace {

// A group row's internal id is 0; a marker row's is its group's row plus one.
constexpr quintptr kGroupRow = 0;
// The built-in text-marker group.
constexpr uint32_t kTextMarkerGroup = 702;

}  // namespace

RVTextMarkerModel::RVTextMarkerModel(EditHandler edit, QObject* parent)
    : QAbstractItemModel(parent), m_edit(std::move(edit))
{
}

bool RVTextMarkerModel::isReservedGroup(const QString& guid)
{
    return guid == RVSignSections::reservedGuid(RVSignSections::kResourceGroup) ||
           guid == RVSignSections::reservedGuid(kTextMarkerGroup);
}

void RVTextMarkerModel::setGroups(std::vector<Group> groups)
{
    beginResetModel();
    m_groups = std::move(groups);
    endResetModel();
}

void RVTextMarkerModel::setCurrent(const QStringList& guids)
{
    m_current = guids;
    m_currentSet = QSet<QString>(guids.begin(), guids.end());
    // Groups are notified one by one because a dataChanged range has to lie under one parent. An
    // empty group is skipped: its last marker would be -1, which indexOf takes for the group row.
    for (int group = 0; group < static_cast<int>(m_groups.size()); ++group) {
        const int markers = static_cast<int>(m_groups[group].markers.size());
        if (markers > 0)
            Q_EMIT dataChanged(indexOf({group, 0}, kCheck), indexOf({group, markers - 1}, kCheck),
                               {Qt::CheckStateRole});
    }
}

QModelIndex RVTextMarkerModel::appendNewMarker(int group, const QString& guid)
{
    // The group must be an existing row. The parent index is in column 0, the column under which
    // rowCount reports children.
    const QModelIndex parent = indexOf({group, -1}, kCheck);
    const int row = static_cast<int>(m_groups[group].markers.size());
    beginInsertRows(parent, row, row);
    m_groups[group].markers.push_back({guid, QString()});
    endInsertRows();
    return indexOf({group, row}, kName);
}

QModelIndex RVTextMarkerModel::appendNewGroup(const QString& guid)
{
    const int row = static_cast<int>(m_groups.size());
    beginInsertRows({}, row, row);
    m_groups.push_back({guid, QString(), {}});
    endInsertRows();
    return indexOf({row, -1}, kName);
}

// Reverses the encoding used with createIndex: row 4 with id 0 is group 4, and row 4 with id 3 is
// marker 4 of group 2. An invalid index gives {-1, -1}, for which isGroup() is true, so a caller
// that needs a real group has to test group as well.
RVTextMarkerModel::Node RVTextMarkerModel::nodeOf(const QModelIndex& index)
{
    if (!index.isValid())
        return {};
    if (index.internalId() == kGroupRow)
        return {index.row(), -1};
    return {static_cast<int>(index.internalId() - 1), index.row()};
}

// Returns an empty string for a node outside the present rows, such as the default Node that
// findNode gives for no match.
QString RVTextMarkerModel::guidOf(Node node) const
{
    if (node.group < 0 || node.group >= static_cast<int>(m_groups.size()))
        return {};
    const Group& group = m_groups[node.group];
    if (node.isGroup())
        return group.guid;
    return node.marker < static_cast<int>(group.markers.size()) ? group.markers[node.marker].guid : QString();
}

QString RVTextMarkerModel::nameOf(Node node) const
{
    if (node.group < 0 || node.group >= static_cast<int>(m_groups.size()))
        return {};
    const Group& group = m_groups[node.group];
    if (node.isGroup())
        return group.name;
    return node.marker < static_cast<int>(group.markers.size()) ? group.markers[node.marker].name : QString();
}

QModelIndex RVTextMarkerModel::indexOf(Node node, int column) const
{
    if (node.group < 0 || node.group >= static_cast<int>(m_groups.size()))
        return {};
    if (node.isGroup())
        return createIndex(node.group, column, kGroupRow);
    // Adding one keeps the markers of group 0 apart from group rows, whose id is 0.
    return createIndex(node.marker, column, static_cast<quintptr>(node.group) + 1);
}

RVTextMarkerModel::Node RVTextMarkerModel::findNode(const QString& guid) const
{
    // A group is tested before its own markers, so the first match in outline order wins.
    for (int group = 0; group < static_cast<int>(m_groups.size()); ++group) {
        if (m_groups[group].guid == guid)
            return {group, -1};
        const std::vector<Marker>& markers = m_groups[group].markers;
        for (int marker = 0; marker < static_cast<int>(markers.size()); ++marker)
            if (markers[marker].guid == guid)
                return {group, marker};
    }
    return {};
}

int RVTextMarkerModel::findGroup(const QString& guid) const
{
    for (int group = 0; group < static_cast<int>(m_groups.size()); ++group)
        if (m_groups[group].guid == guid)
            return group;
    return -1;
}

QModelIndex RVTextMarkerModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= kColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < static_cast<int>(m_groups.size()) ? createIndex(row, column, kGroupRow) : QModelIndex();
    const Node group = nodeOf(parent);
    // Markers have no children, so a marker as parent gives an invalid index.
    if (!group.isGroup() || row >= static_cast<int>(m_groups[group.group].markers.size()))
        return {};
    return createIndex(row, column, static_cast<quintptr>(group.group) + 1);
}

QModelIndex RVTextMarkerModel::parent(const QModelIndex& child) const
{
    const Node node = nodeOf(child);
    // An invalid child also takes the first branch, since its node counts as a group.
    return node.isGroup() ? QModelIndex() : createIndex(node.group, 0, kGroupRow);
}

int RVTextMarkerModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_groups.size());
    const Node node = nodeOf(parent);
    // Children hang under column 0 alone, in step with parent(), which answers with an index in
    // column 0.
    return node.isGroup() && parent.column() == 0 ? static_cast<int>(m_groups[node.group].markers.size()) : 0;
}

int RVTextMarkerModel::columnCount(const QModelIndex&) const
{
    return kColumnCount;
}

QVariant RVTextMarkerModel::data(const QModelIndex& index, int role) const
{
    const Node node = nodeOf(index);
    switch (index.column()) {
        case kCheck:
            if (role == Qt::CheckStateRole && !node.isGroup())
                return m_currentSet.contains(guidOf(node)) ? Qt::Checked : Qt::Unchecked;
            return {};
        case kName:
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return nameOf(node);
            if (role == Qt::ToolTipRole && !node.isGroup() && nameOf(node).isEmpty())
                return m_placeholder;
            return {};
        case kContext: return role == Qt::DecorationRole ? QVariant(m_contextIcon) : QVariant();
        default: return {};
    }
}

bool RVTextMarkerModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Node node = nodeOf(index);
    const bool nameEdit = index.column() == kName && role == Qt::EditRole;
    const bool checkEdit = index.column() == kCheck && !node.isGroup() && role == Qt::CheckStateRole;
    if (!index.isValid() || !(nameEdit || checkEdit))
        return false;
    // The handler gets the node by value, so it can act later without holding an index that a
    // reset would make invalid.
    return m_edit(node, nameEdit ? kName : kCheck, value);
}

Qt::ItemFlags RVTextMarkerModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Node node = nodeOf(index);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (node.isGroup()) {
        // A reserved group stays selectable, so it can still be chosen as the place for a new
        // marker; its name and its context cell are closed to the user.
        const bool reserved = isReservedGroup(guidOf(node));
        if (index.column() == kName && !reserved)
            flags |= Qt::ItemIsEditable;
        if (index.column() == kContext && reserved)
            flags &= ~Qt::ItemIsEnabled;
        return flags;
    }
    if (index.column() == kCheck)
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == kName)
        flags |= Qt::ItemIsEditable;
    return flags;
}
