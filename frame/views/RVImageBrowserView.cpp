/*
 * Sets up an icon-mode list as a fixed grid and turns selection and mouse events into row numbers
 * for the owner. Rows are those of the model column under the root index, both when the selection
 * is read and when it is set. The cell size lives in the member, the grid and the view's own
 * painter, and setCellSize changes them together.
 */
#include "frame/views/RVImageBrowserView.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

#include <algorithm>

#include "frame/views/BrowserImageCell.h"

// m_cellSize is declared before m_ownCell, so it already holds its default when the painter is
// built from it.
RVImageBrowserView::RVImageBrowserView(QWidget* parent)
    : QListView(parent), m_ownCell(new BrowserImageCell(m_cellSize, this))
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setGridSize(m_cellSize);
    setItemDelegate(m_ownCell);
}

void RVImageBrowserView::setCellDelegate(QAbstractItemDelegate* delegate)
{
    // Qt takes no ownership of a delegate, so the caller keeps its own alive while it is set here.
    setItemDelegate(delegate ? delegate : m_ownCell);
}

void RVImageBrowserView::setCellSize(QSize size)
{
    m_cellSize = size;
    setGridSize(size);
    m_ownCell->setCellSize(size);
}

QList<int> RVImageBrowserView::selectionIndexes() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    // A selected row can appear once per column; the column test keeps it from being listed twice.
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (index.column() == modelColumn())
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void RVImageBrowserView::setSelectionIndexes(const QList<int>& rows, bool extendSelection)
{
    if (!model() || !selectionModel())
        return;
    QItemSelection selection;
    for (int row : rows) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        // Rows outside the model are skipped. An empty list without extendSelection therefore
        // clears the selection.
        if (index.isValid())
            selection.select(index, index);
    }
    selectionModel()->select(selection,
                             extendSelection ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    Q_EMIT imageBrowserSelectionDidChange(this);
}

void RVImageBrowserView::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT imageBrowserSelectionDidChange(this);
    QListView::mousePressEvent(event);
    // Looked up after the base class has handled the press, so a right click is reported with the
    // selection already updated.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton && index.isValid())
        Q_EMIT cellWasRightClickedAtIndex(index.row(), event->globalPosition().toPoint());
}

void RVImageBrowserView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        Q_EMIT cellWasDoubleClickedAtIndex(index.row());
}
