#include "frame/properties/textmarker/RVTextMarkerOutlineView.h"

#include <QStyledItemDelegate>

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
        widened.rect = Widened(option.rect, index);
        QStyledItemDelegate::paint(painter, widened, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        QStyleOptionViewItem widened(option);
        widened.rect = Widened(option.rect, index);
        QStyledItemDelegate::updateEditorGeometry(editor, widened, index);
    }

private:
    QRect Widened(const QRect& rect, const QModelIndex& index) const
    {
        if (!RVTextMarkerOutlineView::isGroupRow(index) || index.column() != 1)
            return rect;
        return rect.adjusted(-RVTextMarkerOutlineView::kGroupNameShift, 0, 0, 0);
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
    return column == 1 ? frame.adjusted(-kGroupNameShift, 0, 0, 0) : frame;
}
