/*
 * Draws a row in two passes: the standard delegate paints the text in the frame that textFrame
 * gives, then the icon, if there is one, is painted at the cell's left. Subclasses move the text
 * by overriding textFrame, while the icon's place is fixed by iconRect.
 */
#include "frame/media/ImageAndTextCell.h"

#include <QIcon>
#include <QPainter>

#include <cmath>

namespace {

bool HasIcon(const QModelIndex& index)
{
    return !index.data(Qt::DecorationRole).value<QIcon>().isNull();
}

}  // namespace

QRect ImageAndTextCell::iconRect(const QRect& cell, bool hasIcon)
{
    if (!hasIcon)
        return {};
    // In a cell 25 high, (25 - 16) / 2 = 4.5 puts the icon 5 below the top.
    const int top = cell.y() + int(std::ceil((cell.height() - kIconSide) / 2.0));
    return {cell.x() + kInset, top, kIconSide, kIconSide};
}

QRect ImageAndTextCell::textRect(const QRect& cell, bool hasIcon)
{
    if (!hasIcon)
        return cell;
    const int left = cell.x() + kInset + kIconSide + kInset;
    // QRect::right() is one less than the true edge, hence the + 1: a cell at 0, 100 wide, gives a
    // left of 22 and a width of 78. A cell too narrow for the icon gives a width of 0.
    return {left, cell.y(), qMax(cell.right() + 1 - left, 0), cell.height()};
}

void ImageAndTextCell::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::HasDecoration;
    option->icon = QIcon();
}

void ImageAndTextCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool hasIcon = HasIcon(index);
    QStyleOptionViewItem text = option;
    initStyleOption(&text, index);
    text.textElideMode = Qt::ElideRight;
    text.rect = textFrame(option.rect, hasIcon);
    QStyledItemDelegate::paint(painter, text, index);
    if (hasIcon)
        index.data(Qt::DecorationRole).value<QIcon>().paint(painter, iconRect(option.rect, true));
}

QSize ImageAndTextCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem text = option;
    initStyleOption(&text, index);
    const QSize standard = QStyledItemDelegate::sizeHint(text, index);
    return {standard.width() + (HasIcon(index) ? kIconSide : 0) + kInset, qMax(standard.height(), kIconSide)};
}
