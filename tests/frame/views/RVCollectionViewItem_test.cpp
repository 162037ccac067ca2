// The icon grid's pieces on a real list view: an item entering the selection posts its
// record with the grid, by code or by a click (also a click on an item's box, which lets
// it through); leaving the selection posts nothing; and the context-menu button draws
// only its picture, and nothing while disabled.
#include "frame/views/RVCollectionViewItem.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include "app/core/Config.h"
#include "frame/views/IconViewBox.h"
#include "frame/views/RVImagePopupButtonCell.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

class IconGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid.setViewMode(QListView::IconMode);
        grid.setGridSize(QSize(40, 40));
        grid.setModel(&model);
        for (const char* key : {"alpha", "beta", "gamma"}) {
            auto* item = new RVCollectionViewItem({{QStringLiteral("KEY"), QString::fromLatin1(key)}});
            item->setText(QString::fromLatin1(key));
            model.appendRow(item);
        }
        RVCollectionViewItem::followSelection(&grid);
        CNotificationCenter::Default().AddObserver(
            &grid, QString::fromLatin1(RVCollectionViewItem::kSelectionChanged), &grid,
            [this](const PlvNotification& note) {
                posted.append(note.userInfo.value(QStringLiteral("KEY")).toString());
            });
        grid.resize(200, 80);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    void TearDown() override { CNotificationCenter::Default().RemoveObservers(&grid); }

    RVCollectionViewItem* Item(int row) const { return static_cast<RVCollectionViewItem*>(model.item(row)); }
    QPoint CentreOf(int row) const { return grid.visualRect(model.index(row, 0)).center(); }

    QStandardItemModel model;
    QListView grid;
    QStringList posted;
};

TEST_F(IconGridTest, EnteringTheSelectionPostsTheRecordLeavingItPostsNothing)
{
    grid.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(posted, QStringList{QStringLiteral("beta")});
    EXPECT_TRUE(Item(1)->isSelected());
    EXPECT_EQ(Item(1)->collectionView(), &grid);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(2));
    EXPECT_EQ(posted, (QStringList{QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_FALSE(Item(1)->isSelected());

    grid.clearSelection();
    EXPECT_EQ(posted.size(), 2) << "a deselection posts nothing";
    EXPECT_FALSE(Item(2)->isSelected());
}

TEST_F(IconGridTest, AClickOnAnItemsBoxReachesTheGrid)
{
    // Each box shows a control that would take a click of its own.
    const auto boxAt = [this](int row, QFrame* box) {
        auto* picture = new QPushButton(QStringLiteral("picture"), box);
        picture->resize(30, 30);
        grid.setIndexWidget(model.index(row, 0), box);
        return picture;
    };
    QPushButton* inBox = boxAt(0, new IconViewBox);
    QPushButton* inFrame = boxAt(1, new QFrame);
    // The grid places its index widgets on a later turn: each picture then lies under the
    // point its click goes to.
    PlvWaitUntil([&] {
        return grid.childAt(inBox->mapTo(&grid, QPoint(5, 5))) == inBox &&
               grid.childAt(inFrame->mapTo(&grid, QPoint(5, 5))) == inFrame;
    });

    // Through the window, as the platform delivers a click, so that it finds its widget.
    const auto click = [this](QWidget* on) {
        QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, {}, on->mapTo(&grid, QPoint(5, 5)));
    };
    click(inBox);
    EXPECT_EQ(posted, QStringList{QStringLiteral("alpha")}) << "the box and its contents let the click through";

    click(inFrame);
    EXPECT_EQ(posted.size(), 1) << "a plain frame's control keeps the click (the control case)";
}

TEST(RVImagePopupButtonCellTest, DrawsOnlyItsPictureAndNothingWhileDisabled)
{
    const Config config(AppWorld::TestPlaces());
    ASSERT_TRUE(config.frameImageWithKey(QStringLiteral("btn_table_context")).has_value());
    RVImagePopupButtonCell cell;
    cell.resize(30, 18);
    EXPECT_EQ(RVImagePopupButtonCell::pictureRect(cell.rect()), QRect(6, 1, 14, 14));

    const auto inked = [&cell](const QRect& area) {
        const QImage image = cell.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) < 160)
                    count += area.contains(x, y) ? 1 : -1000;
        return count;
    };
    EXPECT_GT(inked(QRect(6, 1, 14, 14)), 10) << "the picture, and no ink outside it";
    cell.setEnabled(false);
    EXPECT_EQ(inked(cell.rect()), 0);
}

}  // namespace
