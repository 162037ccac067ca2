/*
 * Backs the resource table with the records of the last reload and draws the check column from a
 * separate set of assigned GUIDs. setResources and setSelectedResources each fill one half, and
 * data() joins them by GUID. Edits enter through setData, which passes them to the handler given
 * at construction; the check marks change when the assigned GUIDs are next replaced.
 */
#include "frame/properties/task/RVTaskResourceModel.h"

namespace {

const QString kGuidKey = QStringLiteral("SIGN_MARKER_KEY_GUID");
const QString kNameKey = QStringLiteral("SIGN_MARKER_KEY_NAME");

}  // namespace

RVTaskResourceModel::RVTaskResourceModel(EditHandler edit, QObject* parent)
    : QAbstractTableModel(parent), m_edit(std::move(edit))
{
}

void RVTaskResourceModel::setResources(const QVariantList& resources)
{
    beginResetModel();
    m_resources = resources;
    endResetModel();
}

void RVTaskResourceModel::setSelectedResources(const QStringList& guids)
{
    beginResetModel();
    m_selected = guids;
    // The list keeps the order it was given in, while the set serves the lookup that data() makes
    // for a check cell.
    m_selectedSet = QSet<QString>(guids.begin(), guids.end());
    endResetModel();
}

QString RVTaskResourceModel::guidAt(int row) const
{
    // A row outside the list, or a record lacking the key, yields an empty string, since value()
    // falls back to a default at each step.
    return m_resources.value(row).toMap().value(kGuidKey).toString();
}

QString RVTaskResourceModel::nameAt(int row) const
{
    return m_resources.value(row).toMap().value(kNameKey).toString();
}

void RVTaskResourceModel::appendNewRow(const QString& guid)
{
    // With three rows the new one is row 3; beginInsertRows needs that number before the list
    // grows.
    const int row = static_cast<int>(m_resources.size());
    beginInsertRows({}, row, row);
    m_resources.append(QVariantMap{{kGuidKey, guid}, {kNameKey, QString()}});
    endInsertRows();
}

int RVTaskResourceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_resources.size());
}

int RVTaskResourceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant RVTaskResourceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (index.column()) {
        case kCheck:
            if (role == Qt::CheckStateRole)
                return m_selectedSet.contains(guidAt(index.row())) ? Qt::Checked : Qt::Unchecked;
            return {};
        case kName:
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return nameAt(index.row());
            if (role == Qt::ToolTipRole && nameAt(index.row()).isEmpty())
                return m_placeholder;
            return {};
        case kContext: return role == Qt::DecorationRole ? QVariant(m_contextIcon) : QVariant();
        default: return {};
    }
}

bool RVTaskResourceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (index.column() == kName && role == Qt::EditRole) {
        // The map comes out of the QVariant as a copy, so it has to be written back. The typed
        // name shows at once, before the handler answers.
        QVariantMap row = m_resources[index.row()].toMap();
        row.insert(kNameKey, value.toString());
        m_resources[index.row()] = row;
        Q_EMIT dataChanged(index, index);
    } else if (!(index.column() == kCheck && role == Qt::CheckStateRole)) {
        return false;
    }
    // A check click leaves m_selectedSet as it is, so the old mark stays until
    // setSelectedResources runs.
    return m_edit(index.row(), index.column(), value);
}

Qt::ItemFlags RVTaskResourceModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kCheck)
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == kName)
        flags |= Qt::ItemIsEditable;
    return flags;
}
