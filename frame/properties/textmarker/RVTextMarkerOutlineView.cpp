/*
 * Lets the name of a top-level row use the space of its empty check cell. The delegate paints the
 * name and places its editor through groupNameFrame, and frameOfCellAtColumn reports the same
 * frame, so text, editor and reported cell agree. Marker rows pass through with the tree's own
 * geometry.
 */
#include "frame/properties/textmarker/RVTextMarkerOutlineView.h"

#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Paints and edits a group row's name in its widened frame, and nothing in its check cell.
class GroupRowDelegate final : public QStyledItemDelegate {
public:
    explicit GroupRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!RVTextMarkerOutlineView::isGroupRow(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        if (index.column() == 0)
            return;
        QStyleOptionViewItem widened(option);
        widened.rect = Widened(option, index);
        QStyledItemDelegate::paint(painter, widened, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        QStyleOptionViewItem widened(option);
        widened.rect = Widened(option, index);
        QStyledItemDelegate::updateEditorGeometry(editor, widened, index);
    }

private:
    static QRect Widened(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        // The view is reached through the option's widget; with any other widget the cell stays as
        // it is.
        const auto* view = qobject_cast<const RVTextMarkerOutlineView*>(option.widget);
        if (view == nullptr || !RVTextMarkerOutlineView::isGroupRow(index) || index.column() != 1)
            return option.rect;
        return view->groupNameFrame(option.rect, index);
    }
};

}  // namespace

RVTextMarkerOutlineView::RVTextMarkerOutlineView(QWidget* parent) : QTreeView(parent)
{
    setItemDelegate(new GroupRowDelegate(this));
}

QRect RVTextMarkerOutlineView::frameOfCellAtColumn(int column, const QModelIndex& row) const
{
    const QRect frame = visualRect(row.siblingAtColumn(column));
    if (!isGroupRow(row))
        return frame;
    if (column == 0)
        return {};
    return column == 1 ? groupNameFrame(frame, row) : frame;
}

QRect RVTextMarkerOutlineView::groupNameFrame(const QRect& nameCell, const QModelIndex& row) const
{
    const int rowStart = visualRect(row.siblingAtColumn(0)).left();
    // Moves the left edge and keeps the right one. With the row starting at 20, a name cell at 80
    // is 60 away and moves 34, to 46; one at 45 moves 25, to 20. The lower bound 0 keeps a cell
    // that lies left of the row's start from shrinking.
    return nameCell.adjusted(-std::clamp(nameCell.left() - rowStart, 0, kGroupNameShift), 0, 0, 0);
}
