// The view container: iteration by cursor, lookups, creation with its failure and the
// off-screen view, and which layout results go when views are released.
#include "engine/view/container/CPlvViewContainer.h"

#include <gtest/gtest.h>

#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

// Every test starts from a world of its own whose sheet has no views yet. The set-up stops a test
// early when the container or the drawing library did not come up, since the lookups below would
// then say nothing.
class ViewContainerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.initialised && world.views != nullptr && world.drawing.started); }

    ViewWorld world;
    // Members are built in the order they are declared, so world has to stay above this reference,
    // which is bound from world.views.
    CPlvViewContainer& views = *world.views;
};

TEST_F(ViewContainerTest, EmptyContainerHasNothingToVisitOrRelease)
{
    EXPECT_EQ(views.GetViewCount(), 0);
    int32_t cursor = views.HasView();
    EXPECT_EQ(cursor, 0);
    // Cursor 0 is answered with null, so a caller that does not check HasView first gets no view.
    EXPECT_EQ(views.GetNextView(cursor), nullptr);
    // The id -1 stands for every view, and with nothing to release the call changes nothing.
    views.ReleaseViews(-1);
    EXPECT_EQ(views.GetViewCount(), 0);
}

TEST_F(ViewContainerTest, CursorWalksTheViewsFrontToBackAndEndsAtZero)
{
    CPlvView* first = world.NewView(1);
    CPlvView* second = world.NewView(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Case {
        int32_t cursor;
        IPlvMapView* view;
        int32_t next;
    };
    // Cursors count from one. Cursor 1 gives the first view and becomes 2; cursor 2 gives the last
    // view and becomes 0, which ends the walk. Past the end (3) and at the end mark (0) the answer
    // is null and the cursor is left at 0.
    for (const Case& c : {Case{1, first, 2}, Case{2, second, 0}, Case{3, nullptr, 0}, Case{0, nullptr, 0}}) {
        int32_t cursor = c.cursor;
        EXPECT_EQ(views.GetNextView(cursor), c.view) << c.cursor;
        EXPECT_EQ(cursor, c.next) << c.cursor;
    }
    std::vector<IPlvMapView*> visited;
    // The loop has no step of its own because GetNextView moves the cursor it is given: with two
    // views it goes 1, 2, 0.
    for (int32_t cursor = views.HasView(); cursor != 0;)
        visited.push_back(views.GetNextView(cursor));
    EXPECT_EQ(visited, (std::vector<IPlvMapView*>{first, second}));
}

TEST_F(ViewContainerTest, LookupsGoByIdAndWindowAndKnowOnlyTheirOwnViews)
{
    // The counter holds the id the next view gets, so the two views become 40 and 41. Starting at
    // 40 keeps ids apart from the window ids 7 and 8 and from the indices 0 and 1, so a lookup by
    // the wrong number fails.
    world.engine.lastViewID = 40;
    CPlvView* first = world.NewView(7);
    CPlvView* second = world.NewView(8);
    EXPECT_EQ(first->GetViewID(), 40u);
    EXPECT_EQ(second->GetViewID(), 41u);
    EXPECT_EQ(views.GetViewByID(41), second);
    // 1 is the index of the second view but nobody's id, so an id lookup that fell back on
    // positions would be caught here.
    EXPECT_EQ(views.GetViewByID(1), nullptr);
    EXPECT_EQ(views.GetViewByWndID(7), first);
    EXPECT_EQ(views.GetViewByWndID(9), nullptr);
    // Indices count from zero, unlike cursors: the second view has index 1 but is reached with
    // cursor 2.
    EXPECT_EQ(views.GetViewIndex(second), 1);

    // A second sheet with a container of its own. Its view has index 0 there and -1 here, so an
    // index means something only together with the container that gave it.
    BaseComObject<CPlvSheet> other;
    ASSERT_TRUE(other._Init(nullptr));
    other._SetSheetContainer(&world.sheets);
    IPlvMapView* foreign = other._GetViewContainer()->CreateView(3, nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(views.GetViewIndex(foreign), -1);
    EXPECT_EQ(other._GetViewContainer()->GetViewIndex(foreign), 0);
}

TEST_F(ViewContainerTest, AViewWithoutControllerIsNotKept)
{
    // The engine double hands out madeMarker as the controller of a new view, so null makes this
    // one step of the creation fail.
    world.engine.madeMarker = nullptr;
    EXPECT_EQ(views.CreateView(1, nullptr), nullptr);
    EXPECT_EQ(views.GetViewCount(), 0);
    // The controller was asked for exactly once: the creation did get that far, and it did not try
    // again.
    EXPECT_EQ(world.engine.newMarkers, 1);
}

TEST_F(ViewContainerTest, NewViewIsBoundToItsWindowControllerAndCanvas)
{
    CPlvView* view = world.NewView(5);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_GetWndID(), 5);
    EXPECT_EQ(view->GetMarker(), &world.marker);
    ASSERT_NE(view->GetCanvas(), nullptr);
    // The canvas keeps the view as one of its base classes, so the cast names that base to compare
    // like with like.
    EXPECT_EQ(view->GetCanvas()->GetPresentView(), static_cast<Present::Util::View*>(view));
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(0, 0));
    // Its geometry placed the map under the page, and the window followed.
    ASSERT_EQ(world.host.scrolls.size(), 1u);
    EXPECT_EQ(world.host.scrolls[0][0], 5);
}

TEST_F(ViewContainerTest, PreviewViewIsPlacedForSavingAndThenLeftNormal)
{
    CPlvView* view = world.NewView(PLVVIEW_PREVIEW_WINDOW);
    ASSERT_NE(view, nullptr);
    // Placed in save-preview mode: no window is asked to follow.
    EXPECT_TRUE(world.host.scrolls.empty());
    // A moved offset shows that the map really was placed; the empty scroll list alone would also
    // pass if nothing had been done.
    EXPECT_NE(view->_GetViewOffset(), CKwzPoint(0, 0));
    EXPECT_FALSE(view->_IsSavePreviewMode());
}

TEST_F(ViewContainerTest, ReleasingKeepsTheFirstIndexResultsAndDropsHigherOnes)
{
    CPlvView* first = world.NewView(1);
    CPlvView* second = world.NewView(2);
    CPlvNeuron* head = world.Root()->_GetHeadNeuron();
    // Each view has its own layout result in a topic, kept under the view's index, so two views
    // leave two results.
    ASSERT_NE(head->_GetMappingData(0), nullptr);
    ASSERT_NE(head->_GetMappingData(1), nullptr);
    ASSERT_EQ(head->_GetMappingDataCount(), 2);

    views.ReleaseViews(static_cast<int32_t>(second->GetViewID()));
    EXPECT_EQ(views.GetViewCount(), 1);
    EXPECT_EQ(head->_GetMappingDataCount(), 1);

    // An id that belongs to no view releases nothing.
    views.ReleaseViews(12345);
    EXPECT_EQ(views.GetViewCount(), 1);

    views.ReleaseViews(static_cast<int32_t>(first->GetViewID()));
    EXPECT_EQ(views.GetViewCount(), 0);
    // The result of index 0 stays even when the last view is gone.
    EXPECT_EQ(head->_GetMappingDataCount(), 1);
}

TEST_F(ViewContainerTest, TheSheetReachesItsRealViews)
{
    CPlvSheet* sheet = world.sheet;
    EXPECT_EQ(sheet->_GetActiveMarker(), nullptr);
    CPlvView* first = world.NewView(1);
    CPlvView* second = world.NewView(2);
    EXPECT_EQ(sheet->_GetActiveMarker(), &world.marker);
    EXPECT_EQ(sheet->_GetView(0), first);
    // Having views is not enough for a working view: the first one is reached by index, yet none
    // is the working view until one is activated.
    EXPECT_EQ(sheet->GetWorkingView(0), nullptr);
    second->ActivateWorkingView();
    EXPECT_EQ(sheet->GetWorkingView(0), second);

    // Laying the views out again cuts their pages.
    ASSERT_NE(first->_GetViewLayout(0), nullptr);
    EXPECT_TRUE(sheet->_ResetViews());
    EXPECT_EQ(first->_GetLayoutTable().GetSize(), 0);
    sheet->DeleteView(static_cast<int32_t>(first->GetViewID()));
    EXPECT_EQ(views.GetViewCount(), 1);
}

TEST_F(ViewContainerTest, ReleasingEveryViewEmptiesTheList)
{
    world.NewView(1);
    world.NewView(2);
    world.NewView(3);
    // One call with -1 takes all three views, and HasView then answers 0 again, as in a new
    // container.
    views.ReleaseViews(-1);
    EXPECT_EQ(views.GetViewCount(), 0);
    EXPECT_EQ(views.HasView(), 0);
}

}  // namespace
