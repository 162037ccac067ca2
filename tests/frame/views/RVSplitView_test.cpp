// The split view's divider: the bounds constrain every position, whether the owner sets
// it or the person drags it, and the position it keeps comes back when the view grows
// again after a resize squeezed the panes.
#include "frame/views/RVSplitView.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

struct Split {
    explicit Split(Qt::Orientation orientation) : view(orientation)
    {
        // The splitter becomes the parent of both panes and deletes them with itself.
        view.addWidget(new QWidget);
        view.addWidget(new QWidget);
        view.setHandleWidth(1);
        // Without this a divider near an end could collapse a pane to zero, which would blur the
        // bounds under test.
        view.setChildrenCollapsible(false);
        // A shown view hears its resizes at once.
        view.show();
    }
    // The first pane's extent, which is the divider's position.
    int First() const { return view.sizes().at(0); }
    // Sets the length the two panes share, so the handle is added on top: Resize(600) makes the
    // view 601 long with its handle of 1.
    void Resize(int extent)
    {
        if (view.orientation() == Qt::Vertical)
            view.resize(100, extent + view.handleWidth());
        else
            view.resize(extent + view.handleWidth(), 100);
    }

    RVSplitView view;
};

TEST(RVSplitViewTest, TheBoundsConstrainTheDividerByOrientation)
{
    // Bounds on the second pane count from the far end of the 600: a smallest bottom of 50 allows
    // at most 550, a largest bottom of 100 needs at least 500. Where the bounds conflict, the
    // smallest top of 200 wins over the largest of 100. A horizontal view goes by the widths and
    // ignores the heights, so 60 becomes 120.
    const struct {
        const char* what;
        Qt::Orientation orientation;
        RVSplitView::Bounds bounds;
        int proposed;
        int placed;
    } rows[] = {
        {"within the bounds", Qt::Vertical, {.minTopHeight = 21}, 400, 400},
        {"above the smallest top", Qt::Vertical, {.minTopHeight = 21}, 5, 21},
        {"into the smallest bottom", Qt::Vertical, {.minBottomHeight = 50}, 580, 550},
        {"past the largest top", Qt::Vertical, {.maxTopHeight = 300}, 450, 300},
        {"past the largest bottom", Qt::Vertical, {.maxBottomHeight = 100}, 200, 500},
        {"widths for a horizontal view", Qt::Horizontal, {.maxTopHeight = 100, .minLeftWidth = 120}, 60, 120},
        {"right widths", Qt::Horizontal, {.minRightWidth = 200}, 500, 400},
        {"bounds that cannot all hold", Qt::Vertical, {.maxTopHeight = 100, .minTopHeight = 200}, 50, 200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Split split(row.orientation);
        split.view.bounds() = row.bounds;
        split.Resize(600);
        split.view.setDividerPosition(row.proposed);
        EXPECT_EQ(split.First(), row.placed);
        // Placing and keeping are separate: 5 is placed at 21, yet 5 is what the view reports and
        // would use again after a resize.
        EXPECT_EQ(split.view.dividerPosition(), row.proposed) << "the view keeps what it was given";
    }
}

TEST(RVSplitViewTest, TheKeptPositionComesBackWhenTheViewGrowsAgain)
{
    Split split(Qt::Vertical);
    split.view.bounds().minTopHeight = 21;
    // Set before the first Resize, so the position has to survive until the view has room for it.
    split.view.setDividerPosition(400);
    split.Resize(600);
    EXPECT_EQ(split.First(), 400) << "a position set while the view was small holds once it is large";
    split.Resize(250);
    // A position of 400 cannot fit in 250, so only the limit is checked here; the squeezed place
    // must not replace the kept one.
    EXPECT_LE(split.First(), 250);
    split.Resize(700);
    EXPECT_EQ(split.First(), 400);
    split.view.setDividerPosition(21);
    split.Resize(650);
    EXPECT_EQ(split.First(), 21) << "a folded pane stays folded";
}

TEST(RVSplitViewTest, ADraggedDividerStaysWithinTheBoundsAndIsKept)
{
    Split split(Qt::Vertical);
    split.view.bounds().minTopHeight = 21;
    split.view.bounds().minBottomHeight = 40;
    split.Resize(600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&split.view));
    split.view.setDividerPosition(300);
    // QSplitter numbers a handle by the widget after it, and handle 0 is hidden, so the divider
    // between the two panes is handle 1.
    QSplitterHandle* handle = split.view.handle(1);
    const auto drag = [&](int to) {
        const QPoint grip(handle->width() / 2, 0);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(0, to - split.First()));
        // The handle moves under the pointer and its coordinates move with it, so the distance is
        // worked out anew after the move. For drag(5) from 300 the move is -295; the divider stops
        // at 21, and the release is at 5 - 21 = -16.
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, to - split.First()));
    };
    drag(5);
    EXPECT_EQ(split.First(), 21);
    drag(590);
    // The smallest bottom of 40 leaves 600 - 40 = 560 for the first pane.
    EXPECT_EQ(split.First(), 560);
    EXPECT_EQ(split.view.dividerPosition(), 560);
    // At 200 the position of 560 cannot be held, so growing back to 600 shows whether the drag was
    // stored and not just applied.
    split.Resize(200);
    split.Resize(600);
    EXPECT_EQ(split.First(), 560) << "the dragged position is the one kept";
}

}  // namespace
