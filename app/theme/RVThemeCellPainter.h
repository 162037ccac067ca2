// The painter of the chooser's previews: the highlight of the selected one and the
// backdrop of a decoded one, the picture kept in proportion above its title, and the
// title in white, centred and cut short at its end.
#pragma once

#include <QFont>
#include <QStyledItemDelegate>

class RVThemeCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleSize = 14;

    explicit RVThemeCellPainter(QObject* parent = nullptr);

    void setCellSize(QSize size) { m_cellSize = size; }
    QSize cellSize() const { return m_cellSize; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The cell's frame within the grid's rectangle for the item: centred across, at its top.
    QRectF cellFrame(const QRect& itemRect) const;

private:
    QSize m_cellSize;
    QFont m_titleFont;
};
