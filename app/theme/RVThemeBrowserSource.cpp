/*
 * Answers a Qt view's questions by looking up the current group at the moment of the call, so
 * nothing is cached and a group must stay alive until setGroup replaces it.
 */
#include "app/theme/RVThemeBrowserSource.h"

#include "app/theme/RVThemeGroup.h"

RVThemeBrowserSource::RVThemeBrowserSource(QObject* parent) : QAbstractListModel(parent) {}

void RVThemeBrowserSource::setGroup(const RVThemeGroup* group)
{
    // The swap happens inside a reset so that attached views drop their indexes and selection,
    // which would otherwise refer to rows of the previous group.
    beginResetModel();
    m_group = group;
    endResetModel();
}

const RVThemeItem* RVThemeBrowserSource::itemAtIndex(int index) const
{
    return m_group != nullptr ? m_group->themeAt(index) : nullptr;
}

int RVThemeBrowserSource::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_group == nullptr)
        return 0;
    return static_cast<int>(m_group->themes().size());
}

QVariant RVThemeBrowserSource::data(const QModelIndex& index, int role) const
{
    const RVThemeItem* item = index.isValid() ? itemAtIndex(index.row()) : nullptr;
    if (item == nullptr)
        return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return item->imageTitle();
        case Qt::DecorationRole: return item->image();
        default: return {};
    }
}

Qt::ItemFlags RVThemeBrowserSource::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
