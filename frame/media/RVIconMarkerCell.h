// A row of the icon-marker outline: the marker's picture in front of its text, laid out
// as an outline row with an icon (16 points square, 3 points in, 3 points before the
// text), the text drawn 4 points lower in a frame 10 points shorter. A press counts as on
// the row's content when it falls in the picture's square aligned with the row's top,
// or, moved 8 points up, in the text's frame. Rows are as much taller as the text's frame
// is shorter, so that the text shows whole.
#pragma once

#include "frame/media/ImageAndTextCell.h"

class RVIconMarkerCell : public ImageAndTextCell {
    Q_OBJECT
public:
    static constexpr int kTextDrop = 4;
    static constexpr int kTextShortening = 10;
    static constexpr int kHitLift = 8;

    explicit RVIconMarkerCell(QObject* parent = nullptr) : ImageAndTextCell(parent) {}

    static QRect titleRect(const QRect& cell, bool hasIcon);
    // The picture's square for presses: aligned with the row's top; empty without one.
    static QRect pictureHitRect(const QRect& cell, bool hasIcon);
    static bool hitsContent(const QRect& cell, const QPoint& point, bool hasIcon);

    // A row tall enough that its shortened text frame still holds a whole line.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QRect textFrame(const QRect& cell, bool hasIcon) const override { return titleRect(cell, hasIcon); }
};
