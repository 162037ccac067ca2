// One item of an icon grid: the record it stands for, shown by the grid's model. When the
// grid's selection takes an item in, the item posts
// "NotificationCollectionViewSelectionChanged" with the grid as object and its record as
// user information; an item leaving the selection posts nothing.
#pragma once

#include <QPointer>
#include <QStandardItem>
#include <QVariantMap>

class QAbstractItemView;

class RVCollectionViewItem : public QStandardItem {
public:
    static constexpr const char* kSelectionChanged = "NotificationCollectionViewSelectionChanged";
    // The model role under which the item keeps its record.
    static constexpr int kRepresentedObjectRole = Qt::UserRole + 1;

    explicit RVCollectionViewItem(const QVariantMap& representedObject);

    QVariantMap representedObject() const;
    // Null until a grid that follows its selection has shown the item.
    QAbstractItemView* collectionView() const { return m_collectionView; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setCollectionView_(QAbstractItemView* grid) { m_collectionView = grid; }

    // Makes the selection of a grid over a standard item model reach its items: each item
    // that enters or leaves the selection, by code or by the pointer, is told so.
    static void followSelection(QAbstractItemView* grid);

private:
    QPointer<QAbstractItemView> m_collectionView;
    bool m_selected = false;
};
