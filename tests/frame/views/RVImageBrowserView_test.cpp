// The thumbnail grid: its owner hears of selection changes made in code and of every
// press, double-clicks and right-clicks name the item, and its items paint a placeholder
// until their thumbnail arrives, then the thumbnail centred.
#include "frame/views/RVImageBrowserView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include "frame/views/BrowserImageCell.h"

namespace {

// Three items, the second with a red thumbnail.
class GridFixture {
public:
    // Only row 1 gets data under the decoration role. Rows 0 and 2 have none, which is the state
    // in which an item paints its placeholder.
    GridFixture()
    {
        QImage red(40, 20, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        for (int row = 0; row < 3; ++row) {
            auto* item = new QStandardItem;
            if (row == 1)
                item->setData(red, Qt::DecorationRole);
            // The model takes ownership of the item here, so nothing in the fixture deletes it.
            model.appendRow(item);
        }
        view.setModel(&model);
        view.resize(400, 200);
        view.show();
    }
    QPoint Centre(int row) const { return view.visualRect(model.index(row, 0)).center(); }

    // Declared before the view, so it is destroyed after it and the view never outlives its model.
    QStandardItemModel model;
    RVImageBrowserView view;
};

TEST(RVImageBrowserView, TheOwnerHearsOfSelectionsPressesAndActivations)
{
    GridFixture grid;
    // Created after the fixture has set the model and shown the view, so the count starts at zero
    // for the three calls below.
    QSignalSpy changed(&grid.view, &RVImageBrowserView::imageBrowserSelectionDidChange);
    grid.view.setSelectionIndexes({2}, false);
    // With true the new rows join the selection, giving 0 and 2; with false, as in the next call,
    // they replace it and leave only 1.
    grid.view.setSelectionIndexes({0}, true);
    EXPECT_EQ(grid.view.selectionIndexes(), QList<int>({0, 2}));
    grid.view.setSelectionIndexes({1}, false);
    EXPECT_EQ(grid.view.selectionIndexes(), QList<int>({1}));
    EXPECT_EQ(changed.count(), 3);

    QSignalSpy doubled(&grid.view, &RVImageBrowserView::cellWasDoubleClickedAtIndex);
    QSignalSpy right(&grid.view, &RVImageBrowserView::cellWasRightClickedAtIndex);
    // Positions from visualRect are in viewport coordinates, so the events go to the viewport and
    // not to the view around it.
    QTest::mouseDClick(grid.view.viewport(), Qt::LeftButton, {}, grid.Centre(2));
    QTest::mouseClick(grid.view.viewport(), Qt::RightButton, {}, grid.Centre(1));
    // This point is near the lower right corner of the 400 by 200 view, past the three items.
    QTest::mouseClick(grid.view.viewport(), Qt::RightButton, {}, QPoint(390, 190));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 2);
    ASSERT_EQ(right.count(), 1) << "a right-click past the items names none";
    EXPECT_EQ(right.at(0).at(0).toInt(), 1);
    // Three changes came from code, and three more at least come from the mouse, the press on
    // empty space included. The bound is a lower one because a simulated double-click holds more
    // than one press.
    EXPECT_GE(changed.count(), 3 + 3) << "every press, before it is handled";

    int tag = 0;
    grid.view.setDatagroup(&tag);
    EXPECT_EQ(grid.view.datagroup(), &tag);
}

TEST(RVImageBrowserView, ItemsPaintAPlaceholderUntilTheirThumbnailThenTheThumbnailCentred)
{
    GridFixture grid;
    const QImage shown = grid.view.viewport()->grab().toImage();
    const QRect first = grid.view.visualRect(grid.model.index(0, 0));
    const QRect second = grid.view.visualRect(grid.model.index(1, 0));
    const QRectF picture = BrowserImageCell::imageRect(second, {40, 20});
    EXPECT_EQ(picture.size(), QSizeF(40, 20)) << "never enlarged";
    EXPECT_EQ(shown.pixelColor(picture.center().toPoint()), QColor(Qt::red));
    // Three pixels above the picture is still within the test's idea of background, so red there
    // would mean a thumbnail stretched or placed too high.
    EXPECT_NE(shown.pixelColor(second.center().x(), int(picture.top()) - 3), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(first.center()), shown.pixelColor(first.topLeft() + QPoint(1, 1)))
        << "a placeholder inside the empty item";
    // The margin is 4 on each side, leaving a width of 92. The scale is 92 / 400 = 0.23, so the
    // height is 100 * 0.23 = 23 and the top is (100 - 23) / 2 = 38.5.
    EXPECT_EQ(BrowserImageCell::imageRect({0, 0, 100, 100}, {400, 100}), QRectF(4, 38.5, 92, 23));
}

}  // namespace
