// What one of the chooser's preview grids shows: the themes of one group, each with its
// preview and its display name. The group is the chooser's; the source only reads it.
#pragma once

#include <QAbstractListModel>

class RVThemeGroup;
class RVThemeItem;

class RVThemeBrowserSource : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RVThemeBrowserSource(QObject* parent = nullptr);

    // Shows the group's themes from now on; null shows none.
    void setGroup(const RVThemeGroup* group);
    const RVThemeGroup* group() const { return m_group; }
    // Null past the end.
    const RVThemeItem* itemAtIndex(int index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const RVThemeGroup* m_group = nullptr;
};
