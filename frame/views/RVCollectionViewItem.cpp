/*
 * Carries a grid's selection changes to the items of its standard model. The grid's selection
 * signal reaches Tell, which gives each item its grid and its new state, and an item told that it
 * is selected posts the notification with its record.
 */
#include "frame/views/RVCollectionViewItem.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStandardItemModel>

#include "platform/ui/CNotificationCenter.h"

namespace {

// Tells each item of the indexes its new state, through the grid that shows it.
void Tell(QAbstractItemView* grid, const QItemSelection& selection, bool selected)
{
    auto* model = qobject_cast<QStandardItemModel*>(grid->model());
    // A grid over another kind of model, such as a proxy, tells its items nothing.
    if (model == nullptr)
        return;
    for (const QModelIndex& index : selection.indexes()) {
        auto* item = dynamic_cast<RVCollectionViewItem*>(model->itemFromIndex(index));
        if (item == nullptr)
            continue;
        // Set before the state, because setSelected posts with this grid as the object.
        item->setCollectionView_(grid);
        item->setSelected(selected);
    }
}

}  // namespace

RVCollectionViewItem::RVCollectionViewItem(const QVariantMap& representedObject)
{
    setData(representedObject, kRepresentedObjectRole);
    setEditable(false);
}

QVariantMap RVCollectionViewItem::representedObject() const
{
    return data(kRepresentedObjectRole).toMap();
}

void RVCollectionViewItem::setSelected(bool selected)
{
    m_selected = selected;
    if (selected)
        CNotificationCenter::Default().Post(QString::fromLatin1(kSelectionChanged), m_collectionView.data(),
                                            representedObject());
}

void RVCollectionViewItem::followSelection(QAbstractItemView* grid)
{
    // Bound to the selection model the grid has now; setting another model on the grid replaces
    // it, so call this after the model is set.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, grid,
                     [grid](const QItemSelection& selected, const QItemSelection& deselected) {
                         // Leaving items are told first, so a listener to the post already finds
                         // them unselected.
                         Tell(grid, deselected, false);
                         Tell(grid, selected, true);
                     });
}
