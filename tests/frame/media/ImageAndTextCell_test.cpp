// The outline row with an icon: the icon's and the text's places in the row, the row
// widened for the icon, and both drawn where they belong, the icon once.
#include "frame/media/ImageAndTextCell.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QStandardItemModel>

namespace {

// Fixed rectangles check the geometry functions first, then a row is painted into an image and its
// pixels are read back. The painted test takes the icon's place from iconRect(), so it relies on
// the numbers checked here. Without an icon the text has the whole cell.
TEST(ImageAndTextCell, TheIconSitsThreePointsInAndTheTextAfterIt)
{
    // With an icon the text starts 22 in: 10 + 22 = 32, and 200 - 22 = 178 stay for it. A 10 wide
    // cell gives width 0, not -12. Halves round up when centring: (21 - 16) / 2 = 2.5 puts the
    // icon 3 down, and (11 - 16) / 2 = -2.5 puts it at -2.
    struct Case {
        QRect cell;
        bool icon;
        QRect iconRect, textRect;
    } cases[] = {
        {{10, 20, 200, 21}, true, {13, 23, 16, 16}, {32, 20, 178, 21}},
        {{0, 0, 100, 16}, true, {3, 0, 16, 16}, {22, 0, 78, 16}},
        {{0, 0, 100, 20}, false, {}, {0, 0, 100, 20}},
        {{0, 0, 10, 16}, true, {3, 0, 16, 16}, {22, 0, 0, 16}},
        {{0, 0, 100, 11}, true, {3, -2, 16, 16}, {22, 0, 78, 11}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageAndTextCell::iconRect(c.cell, c.icon), c.iconRect);
        EXPECT_EQ(ImageAndTextCell::textRect(c.cell, c.icon), c.textRect);
    }
}

TEST(ImageAndTextCell, ARowWithAnIconIsWiderAndDrawsTheIconInItsPlace)
{
    QStandardItemModel model;
    auto* plain = new QStandardItem(QStringLiteral("Folder"));
    auto* withIcon = new QStandardItem(QStringLiteral("Folder"));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    withIcon->setIcon(QIcon(red));
    model.appendRow(plain);
    model.appendRow(withIcon);
    ImageAndTextCell cell;
    QStyleOptionViewItem option;
    option.rect = {0, 0, 120, 22};
    option.decorationSize = {16, 16};  // as an outline view hands it
    // Both rows have the same text, so the difference of 16 comes from the icon alone.
    EXPECT_EQ(cell.sizeHint(option, model.index(1, 0)).width(), cell.sizeHint(option, model.index(0, 0)).width() + 16);

    QImage row(120, 22, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::white);
    QPainter painter(&row);
    cell.paint(&painter, option, model.index(1, 0));
    painter.end();
    EXPECT_EQ(row.pixelColor(ImageAndTextCell::iconRect(option.rect, true).center()), QColor(Qt::red));
    // Column 1 lies in the 3 point margin before the icon.
    EXPECT_EQ(row.pixelColor(1, 11), QColor(Qt::white));
    int redPixels = 0;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x)
            redPixels += row.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    EXPECT_EQ(redPixels, 16 * 16) << "the icon is drawn once, in its place";
}

}  // namespace
