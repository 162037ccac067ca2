// The panels' backdrop: a colour fills the view; a picture repeats from its top-left.
#include "frame/views/RVThemeBackgroundView.h"

#include <gtest/gtest.h>

namespace {

// Allows a difference of 2 in each colour channel, for rounding while painting. Alpha is not
// compared.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

TEST(RVThemeBackgroundViewTest, AColourOrARepeatedPictureFillsTheView)
{
    RVThemeBackgroundView view;
    view.resize(40, 30);
    view.setColor(QColor(200, 30, 60));
    QImage shown = view.grab().toImage();
    EXPECT_TRUE(Near(shown.pixelColor(0, 0), QColor(200, 30, 60)));
    EXPECT_TRUE(Near(shown.pixelColor(39, 29), QColor(200, 30, 60)));

    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(Qt::white);
    // A single black pixel marks where each repeat begins, so black is expected wherever both
    // coordinates are multiples of 10.
    tile.setPixelColor(0, 0, Qt::black);
    view.setImage(tile);
    shown = view.grab().toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(10, 0), QPoint(20, 20), QPoint(30, 10)})
        EXPECT_TRUE(Near(shown.pixelColor(corner), Qt::black)) << corner.x() << "," << corner.y();
    // A point between the marks must be white, or a view painted black all over would pass the
    // loop above.
    EXPECT_TRUE(Near(shown.pixelColor(5, 5), Qt::white));
}

}  // namespace
