// The pull-down face of a toolbar item: its picture sits left of centre and the pop-up
// mark is drawn, pointing down, just right of the picture.
#include "frame/window/RVToolbarPopupCell.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>

namespace {

bool IsDark(const QImage& image, QPointF at)
{
    return qGray(image.pixel(at.toPoint())) < 80;
}

TEST(RVToolbarPopupCellTest, TheMarkPointsDownRightOfThePictureMovedLeft)
{
    RVToolbarPopupCell cell;
    cell.setFixedSize(50, 50);
    cell.setIconSize(QSize(24, 24));
    const QRect image = cell.imageRectForBounds(cell.rect());
    EXPECT_EQ(image.center().x(), cell.rect().center().x() - RVToolbarPopupCell::kImageShift);
    EXPECT_EQ(image.center().y(), cell.rect().center().y());

    const QImage drawn = cell.grab().toImage();
    const QPolygonF mark = RVToolbarPopupCell::markForImageRect(image);
    const QPointF base = (mark[0] + mark[1]) / 2;
    const QPointF apex = mark[2];
    EXPECT_GT(apex.y(), base.y()) << "the apex lies below its base";
    EXPECT_TRUE(IsDark(drawn, (base + apex) / 2)) << "the mark is filled";
    EXPECT_GE(base.x(), image.right()) << "the mark starts at the picture's right edge";
    EXPECT_FALSE(IsDark(drawn, apex + QPointF(0, 3))) << "nothing below the apex";
}

}  // namespace
