/*
 * Paints one preview of a grid from what the model's roles give: the layers behind it first, then
 * the picture if there is one, then the title cut to the width of its frame. The controller sets
 * the cell size, and paint and sizeHint both work from that one size.
 */
#include "app/theme/RVThemeCellPainter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "frame/views/RVThemeBrowserCell.h"

RVThemeCellPainter::RVThemeCellPainter(QObject* parent) : QStyledItemDelegate(parent), m_titleFont(QApplication::font())
{
    m_titleFont.setPointSize(kTitleSize);
}

QRectF RVThemeCellPainter::cellFrame(const QRect& itemRect) const
{
    // An item rectangle 235 wide with a cell 205 wide puts the frame 15 in from the left; the
    // spare height stays below.
    const double x = itemRect.x() + (itemRect.width() - m_cellSize.width()) / 2.0;
    return QRectF(x, itemRect.y(), m_cellSize.width(), m_cellSize.height());
}

void RVThemeCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRectF frame = cellFrame(option.rect);
    const QImage image = index.data(Qt::DecorationRole).value<QImage>();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    RVThemeBrowserCell::paintLayers(*painter, frame, selected, !image.isNull());
    painter->save();
    // The previews are drawn at twice the cell's size: filtered down, they stay sharp.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image.isNull())
        painter->drawImage(RVThemeBrowserCell::imageFrame(frame), image);
    const QFontMetrics metrics(m_titleFont);
    const QString title = index.data(Qt::DisplayRole).toString();
    // QRectF's bottom is exactly y plus height, so this one-line strip ends on the frame's lower
    // edge.
    const QRectF standard(frame.x(), frame.bottom() - metrics.height(), frame.width(), metrics.height());
    const QRectF titleFrame = RVThemeBrowserCell::titleFrame(frame, standard);
    painter->setFont(m_titleFont);
    painter->setPen(Qt::white);
    painter->drawText(titleFrame, Qt::AlignHCenter | Qt::AlignVCenter,
                      metrics.elidedText(title, Qt::ElideRight, static_cast<int>(titleFrame.width())));
    painter->restore();
}

QSize RVThemeCellPainter::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_cellSize;
}
