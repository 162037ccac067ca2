// The icon-marker row: the picture centred in the row but hit at the row's top, the text
// lower and shorter after the picture, presses tested 8 points up, and rows tall enough
// for their text.
#include "frame/media/RVIconMarkerCell.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace {

// Three rectangles of one row are compared: where the picture is drawn, where it is hit, and where
// the text goes. The row starts at y = 100 rather than 0, so a rectangle that forgets the row's
// own offset fails. The second test feeds the cell's size hint back into titleRect() to see that
// the two agree.
TEST(RVIconMarkerCell, ThePictureIsDrawnCentredButHitAtTheTop)
{
    const QRect row(0, 100, 200, 20);
    EXPECT_EQ(RVIconMarkerCell::iconRect(row, true), QRect(3, 102, 16, 16));
    EXPECT_EQ(RVIconMarkerCell::pictureHitRect(row, true), QRect(3, 100, 16, 16));
    EXPECT_EQ(RVIconMarkerCell::titleRect(row, true), QRect(22, 104, 178, 10));
    EXPECT_EQ(RVIconMarkerCell::titleRect(row, false), QRect(0, 104, 200, 10));
    EXPECT_TRUE(RVIconMarkerCell::pictureHitRect(row, false).isEmpty());

    // The hit square covers y 100 to 115, so 117 misses it. The title covers y 104 to 113: a press
    // at 115 is tested at 107 and hits, one at 105 is tested at 97 and misses.
    struct Case {
        const char* name;
        QPoint point;
        bool hasIcon, hits;
    } cases[] = {
        {"the picture's top row", {5, 100}, true, true},
        {"below the picture's hit square", {5, 117}, true, false},
        {"the text, tested 8 points up", {50, 115}, true, true},
        {"the text's own top, 8 points above what is tested", {50, 105}, true, false},
        {"where a picture would be, without one", {5, 100}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RVIconMarkerCell::hitsContent(row, c.point, c.hasIcon), c.hits) << c.name;
}

TEST(RVIconMarkerCell, ARowHoldsItsTextWholeWithOrWithoutAPicture)
{
    QStandardItemModel model;
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    model.appendRow(new QStandardItem(QIcon(picture), QStringLiteral("Priority 1")));
    model.appendRow(new QStandardItem(QStringLiteral("Priority")));
    QTreeView outline;
    RVIconMarkerCell cell;
    outline.setModel(&model);
    outline.setItemDelegate(&cell);
    QStyleOptionViewItem option;
    // The option takes the view's font, the one the title's height is measured against below.
    option.initFrom(&outline);
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = model.index(row, 0);
        // The row is made exactly as large as the hint asks. The title rectangle is lower than its
        // row, 10 of 20 in the test above, so a hint of just the text's height would cut the text.
        const QRect cellRect(QPoint(0, 0), cell.sizeHint(option, index));
        const bool hasIcon = !model.item(row)->icon().isNull();
        EXPECT_GE(RVIconMarkerCell::titleRect(cellRect, hasIcon).height(), QFontMetrics(option.font).height());
    }
}

}  // namespace
