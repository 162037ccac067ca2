// The text-marker outline: a tree whose group rows have no check box, their name running
// over the check column (34 points further left than a marker's name, never further than
// the check column reaches); marker rows keep all three columns.
#pragma once

#include <QTreeView>

class RVTextMarkerOutlineView : public QTreeView {
    Q_OBJECT
public:
    static constexpr int kGroupNameShift = 34;

    explicit RVTextMarkerOutlineView(QWidget* parent = nullptr);

    // Whether the row is a group row: a top-level row of the outline.
    static bool isGroupRow(const QModelIndex& index) { return index.isValid() && !index.parent().isValid(); }
    // The cell's frame: a group row's check cell is empty and its name cell is widened to
    // the left; any other cell is where the tree puts it.
    QRect frameOfCellAtColumn(int column, const QModelIndex& row) const;
    // A group row's name cell widened over its check cell: the check column is as narrow
    // as its content, so with no marker shown the name must not run past the row's start.
    QRect groupNameFrame(const QRect& nameCell, const QModelIndex& row) const;
};
