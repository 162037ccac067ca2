// A grid of thumbnails. Its items are painted by the cell painter set on it (its own
// BrowserImageCell unless one is set); a change of selection made through
// setSelectionIndexes, and every press of the mouse (before the press is handled), tells
// the owner through imageBrowserSelectionDidChange. The data group is an untyped,
// unowned tag the owner reads back.
#pragma once

#include <QList>
#include <QListView>

class BrowserImageCell;
class QAbstractItemDelegate;

class RVImageBrowserView : public QListView {
    Q_OBJECT
public:
    static constexpr int kDefaultCellSide = 104;

    explicit RVImageBrowserView(QWidget* parent = nullptr);

    // The painter of the items; none restores the view's own.
    void setCellDelegate(QAbstractItemDelegate* delegate);
    void setCellSize(QSize size);
    QSize cellSize() const { return m_cellSize; }

    // The rows selected, in increasing order.
    QList<int> selectionIndexes() const;
    void setSelectionIndexes(const QList<int>& rows, bool extendSelection);

    const void* datagroup() const { return m_datagroup; }
    void setDatagroup(const void* group) { m_datagroup = group; }

Q_SIGNALS:
    void imageBrowserSelectionDidChange(RVImageBrowserView* view);
    void cellWasDoubleClickedAtIndex(int index);
    void cellWasRightClickedAtIndex(int index, const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QSize m_cellSize{kDefaultCellSide, kDefaultCellSide};
    BrowserImageCell* m_ownCell;
    const void* m_datagroup = nullptr;
};
