// The theme chooser's item geometry: the picture keeps the area's proportions above the
// title strip, the title keeps its margin, and the highlight surrounds the picture.
#include "frame/views/RVThemeBrowserCell.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

TEST(RVThemeBrowserCellTest, ThePictureKeepsTheAreasProportions)
{
    struct Case {
        const char* name;
        QRectF frame;
        QRectF picture;
    };
    const Case cases[] = {
        // Container 124 x 153 from (10, 16), inset to 122 x 151 from (11, 17).
        {"a square area: full width, one point below the top", {10, 20, 120, 150}, {11, 18, 122, 121}},
        {"a wide area: full width too", {0, 4, 300, 130}, {1, 2, 302, 100}},
        {"a tall narrow area: full height, centred", {0, 4, 10, 200}, {1, 1, 12, 201}},
        {"no area above the title strip", {0, 0, 120, 30}, {}},
    };
    // The last case expects an empty rectangle: a frame 30 high has no room left for a picture,
    // and that must not give a negative size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RVThemeBrowserCell::imageFrame(c.frame), c.picture);
    }
    // The highlight is the picture's frame grown by 5 on each side: 11 - 5 = 6, 18 - 5 = 13, 122 +
    // 10 = 132 and 121 + 10 = 131.
    EXPECT_EQ(RVThemeBrowserCell::selectionFrame({10, 20, 120, 150}), QRectF(6, 13, 132, 131));
}

TEST(RVThemeBrowserCellTest, TheTitleSitsAboveTheBottomEdgeAndKeepsItsMargin)
{
    const QRectF frame(0, 0, 120, 150);
    // The left edge moves from 2 to 7 and the width drops from 116 to 106. The top becomes 133, so
    // the title ends at 147, 3 above the bottom edge of 150.
    EXPECT_EQ(RVThemeBrowserCell::titleFrame(frame, {2, 130, 116, 14}), QRectF(7, 133, 106, 14))
        << "2 points from the edge: narrowed by 5 on each side";
    // At 10 points from the edge the title keeps its left and width; only its top changes.
    EXPECT_EQ(RVThemeBrowserCell::titleFrame(frame, {10, 130, 100, 14}), QRectF(10, 133, 100, 14));
}

TEST(RVThemeBrowserCellTest, OnlyASelectedItemIsHighlighted)
{
    const QRectF frame(10, 20, 120, 150);
    // Each call paints on a fresh transparent picture, so an alpha of 0 afterwards means that
    // nothing was drawn at that pixel.
    const auto paint = [&frame](bool selected) {
        QImage picture(160, 200, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        RVThemeBrowserCell::paintLayers(painter, frame, selected, false);
        return picture;
    };
    const QColor centre = paint(true).pixelColor(RVThemeBrowserCell::selectionFrame(frame).center().toPoint());
    EXPECT_NEAR(centre.redF(), 1.0, 0.02);
    EXPECT_NEAR(centre.greenF(), 163 / 255.0, 0.02);
    EXPECT_EQ(paint(false).pixelColor(70, 80).alpha(), 0) << "no backdrop before the preview is ready";
}

}  // namespace
