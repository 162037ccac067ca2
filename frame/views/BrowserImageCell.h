// The standard painter of a thumbnail grid's items: the thumbnail fitted in the item and
// centred, a light placeholder until it arrives, and a highlight behind a selected one.
// No title is drawn.
#pragma once

#include <QStyledItemDelegate>

class BrowserImageCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kMargin = 4;

    explicit BrowserImageCell(QSize cellSize, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setCellSize(QSize size) { m_cellSize = size; }

    // Where a thumbnail of that size is drawn in an item's rectangle: fitted inside the
    // margin, never enlarged, centred.
    static QRectF imageRect(const QRectF& item, QSizeF image);

private:
    QSize m_cellSize;
};
