/*
 * Lays out the text and the hit areas of an icon-marker row on top of the base class's rectangles.
 */
#include "frame/media/RVIconMarkerCell.h"

QRect RVIconMarkerCell::titleRect(const QRect& cell, bool hasIcon)
{
    // The top moves down 4 and the bottom up 6: a row 30 high gives a frame from 4 to 24, 20 high.
    return textRect(cell, hasIcon).adjusted(0, kTextDrop, 0, kTextDrop - kTextShortening);
}

QRect RVIconMarkerCell::pictureHitRect(const QRect& cell, bool hasIcon)
{
    return hasIcon ? QRect(cell.x() + kInset, cell.y(), kIconSide, kIconSide) : QRect();
}

bool RVIconMarkerCell::hitsContent(const QRect& cell, const QPoint& point, bool hasIcon)
{
    return pictureHitRect(cell, hasIcon).contains(point) ||
           titleRect(cell, hasIcon).contains(point - QPoint(0, kHitLift));
}

QSize RVIconMarkerCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return ImageAndTextCell::sizeHint(option, index) + QSize(0, kTextShortening);
}
