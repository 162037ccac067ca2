#include "engine/view/motion/CPlvSomaRelationshipRetouchMotion.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/IPresentShapeCtx.h"
#include "drawing/facade/PresentCanvas.h"
#include "drawing/gesture/OverlayBoxes.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "tests/engine/view/support/RelationshipMotionWorld.h"

namespace {

// Editing handler statuses of the drawing library.
constexpr uint8_t kNothing = 1;
constexpr uint8_t kControlPoint = 2;
constexpr uint8_t kTracing = 3;
constexpr uint8_t kTraced = 4;
constexpr uint8_t kEnd = 6;

class RetouchTest : public RelationshipMotionTest {
protected:
    RetouchTest()
    {
        motion._BindPresentMotion(PLVMOTION_HANDLER_EDITOR);
        fallback._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        CPlvMotionHelper::_Get().SetGestureMotion(&fallback, true);
        hit = static_cast<ScriptedMotion*>(motion.GetPresentMotion());
    }
    void SetUp() override
    {
        RelationshipMotionTest::SetUp();
        ASSERT_NE(hit, nullptr);
        designer.sites = {CKwzPoint(1600, 0), CKwzPoint(3200, 800), CKwzPoint(1600, 1600), CKwzPoint(0, 800)};
        const int32_t sites[2] = {1, 4};
        relationship->_SetConnectSite(sites);
        Start();
    }
    void Start()
    {
        ASSERT_TRUE(motion._Begin(view, At(a), relationship));
        CPlvMotionHelper::_Get().SetGestureMotion(&motion, false);
    }
    // The handler's status for the next event, with the grabbed handle.
    void Status(uint8_t status, int32_t handle = -1)
    {
        hit->handlerStatus = status;
        hit->index = handle;
        hit->handled = false;
    }
    // An end drag: the press on the end handle, a move to the pixel point, the release.
    void DragEnd(int32_t handle, const tagPOINT& from, const tagPOINT& to)
    {
        Status(kEnd, handle);
        motion.OnAfterPressDown(from);
        Status(kTracing, handle);
        motion.OnAfterPressMove(to);
        Status(kTraced, handle);
        motion.OnAfterPressUp(to);
    }
    bool IsCurrent() { return CPlvMotionHelper::_Get().GetGestureMotion() == &motion; }
    bool IsHovered(CPlvSomaRelationship* item)
    {
        IPresentObject* diagram = item->_GetDiagrams()->_GetDiagram(0);
        return diagram != nullptr && Canvas()->IsHovered(diagram);
    }
    Present::Drawing::RelatingBox& Preview()
    {
        return dynamic_cast<PresentCanvas*>(Canvas())->GetDrawingCanvas().GetPreview().GetRelatingBox();
    }
    std::vector<CPlvSomaCallout*> Callouts(CPlvNeuron* topic)
    {
        std::vector<CPlvSomaCallout*> found;
        int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_CALLOUT);
        while (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_CALLOUT))
            found.push_back(dynamic_cast<CPlvSomaCallout*>(item));
        return found;
    }
    int32_t Site(int end)
    {
        int32_t sites[2];
        relationship->_GetConnectSite(sites);
        return sites[end];
    }

    CPlvSomaRelationshipRetouchMotion motion;
    CPlvDefaultMotion fallback;
    ScriptedMotion* hit = nullptr;
};

TEST_F(RetouchTest, TheDropTargetHitFindsTheTopicUnderThePointer)
{
    ASSERT_EQ(callout->_GetConnectSomaInstID(), relationship->GetInstID());
    CPlvTopicPos2 position;
    ASSERT_TRUE(motion._HitTestNeuron(At(c), &position));
    EXPECT_EQ(position._GetNervePos()._GetNeuron(), c);
    EXPECT_FALSE(motion._HitTestNeuron(Pixel(30000, 20000), &position));
}

// Hovering shows the adjust cursor over a handle and the arrow elsewhere or outside the
// view; moving off every diagram ends the motion and takes the hover mark away.
TEST_F(RetouchTest, HoveringFollowsTheHandlesAndEndsOffTheDiagrams)
{
    EXPECT_TRUE(IsHovered(relationship));
    struct Case {
        const char* name;
        uint8_t cursor;
        tagPOINT point;
        uint32_t shown;
    };
    const Case cases[] = {
        {"on a handle", 7, At(a), 18},
        {"elsewhere", 0, At(a), 0},
        {"on a handle outside the view", 7, tagPOINT{5000, 5000}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Status(5);
        hit->handlerCursor = test.cursor;
        motion.OnAfterMouseMove(test.point);
        EXPECT_EQ(Cursors().back(), test.shown);
        EXPECT_TRUE(hit->handled);
        EXPECT_TRUE(IsCurrent());
    }
    Status(kNothing);
    motion.OnAfterMouseMove(At(c));
    EXPECT_FALSE(IsCurrent());
    EXPECT_FALSE(IsHovered(relationship));
    EXPECT_EQ(motion._GetRelationship(), nullptr);
}

// A released control-point drag moves that control point by the pointer's displacement
// as one undo step; without displacement, or without a moved handle, nothing is
// recorded.
TEST_F(RetouchTest, AControlPointDragMovesItsOffset)
{
    struct Case {
        const char* name;
        uint8_t kind;
        int32_t handle;
        int64_t dx;
        int64_t dy;
        // Which offset moves: 0 none, 1 the begin's, 2 the end's.
        int moved;
    };
    const Case cases[] = {
        {"begin control point", 2, 1, 700, -300, 1},
        {"end control point", 2, 2, -1000, 500, 2},
        {"no displacement", 2, 1, 0, 0, 0},
        {"no handle moved", 0, 1, 700, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const CKwzPoint zero[2] = {CKwzPoint(0, 0), CKwzPoint(0, 0)};
        relationship->_SetAdjustHandlerPoint(zero);
        Start();
        const int32_t steps = UndoCount();
        const CKwzPoint from = a->_GetOffset(0);
        Status(kControlPoint, test.handle);
        motion.OnAfterPressDown(Pixel(from.x + 1000, from.y + 1000));
        EXPECT_TRUE(motion._GetTrace());
        const tagPOINT to = Pixel(from.x + 1000 + test.dx, from.y + 1000 + test.dy);
        Status(kTracing, test.handle);
        hit->modify = PresentModify{test.kind, 1000, 1000, test.handle, 0, 0};
        hit->traced = true;
        motion.OnAfterPressMove(to);
        EXPECT_TRUE(Preview().IsShown());
        // The host's cursor stays as it was while the handle is dragged.
        const size_t cursors = Cursors().size();
        Status(kTraced, test.handle);
        motion.OnAfterPressUp(to);
        EXPECT_EQ(Cursors().size(), cursors);
        // The displacement between the map points of the two pixels.
        tagPOINT press = Pixel(from.x + 1000, from.y + 1000);
        tagPOINT release = to;
        ASSERT_TRUE(view->PixelToPagePos(press) && view->PixelToPagePos(release));
        const CKwzPoint moved(release.x - press.x, release.y - press.y);
        CKwzPoint offsets[2];
        relationship->_GetAdjustHandlerPoint(offsets);
        EXPECT_EQ(offsets[0], test.moved == 1 ? moved : CKwzPoint(0, 0));
        EXPECT_EQ(offsets[1], test.moved == 2 ? moved : CKwzPoint(0, 0));
        EXPECT_EQ(UndoCount(), steps + (test.moved != 0 ? 1 : 0));
        EXPECT_FALSE(IsCurrent());
        EXPECT_FALSE(Preview().IsShown());
        hit->traced = false;
    }
}

// With the view's grid snapping, the dragged control point lands on the grid.
TEST_F(RetouchTest, AControlPointLandsOnTheGrid)
{
    CPlvGridInfo* grid = view->_GetPlvViewHandle()->GetGridInfo();
    ASSERT_NE(grid, nullptr);
    grid->_SetShow(1);
    grid->_SetMethod(1);
    const CKwzPoint from = a->_GetOffset(0);
    const tagPOINT to = Pixel(from.x + 3333, from.y + 1111);
    motion._UpdateCurrentPoint(to);
    CKwzPoint snapped = motion._GetCurrentPoint();
    CKwzPoint again = snapped;
    ASSERT_TRUE(grid->_SnapToGrid(view, again));
    EXPECT_EQ(again, snapped) << "a point on the grid stays";
    tagPOINT raw = to;
    ASSERT_TRUE(view->PixelToPagePos(raw));
    EXPECT_NE(snapped, CKwzPoint(raw.x, raw.y));
}

// An end released over its own topic takes the site nearest to the pointer: the stored
// site changes nothing and records nothing, another site is one undo step.
TEST_F(RetouchTest, AnEndBackOnItsOwnTopicTakesTheNearestSite)
{
    const int32_t steps = UndoCount();
    DragEnd(0, At(a, 1600, 100), At(a, 1600, 100));
    EXPECT_EQ(Site(0), 1);
    EXPECT_EQ(UndoCount(), steps);

    Start();
    DragEnd(0, At(a, 1600, 100), At(a, 1600, 1500));
    EXPECT_EQ(Site(0), 3);
    EXPECT_EQ(Site(1), 4);
    EXPECT_EQ(UndoCount(), steps + 1);
    ASSERT_TRUE(Undo()->UndoSteps(marker, 1));
    EXPECT_EQ(Site(0), 1);
}

TEST_F(RetouchTest, TheEndEndMovesToAnotherTopic)
{
    const int32_t steps = UndoCount();
    DragEnd(3, At(b), At(c, 1600, 1500));
    EXPECT_EQ(relationship->_GetEndNeuron(), c);
    EXPECT_EQ(Site(1), 3);
    EXPECT_EQ(Relationships(a).size(), 1u);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_FALSE(IsCurrent());
}

// The dragged end may not go onto the other end's topic nor onto a callout that hangs off
// the relationship: the release applies nothing.
TEST_F(RetouchTest, AnEndOnAnInvalidTopicAppliesNothing)
{
    struct Case {
        const char* name;
        int32_t handle;
        CPlvNeuron* target;
    };
    const Case cases[] = {
        {"end end on the owner", 3, nullptr},
        {"begin end on the end topic", 0, nullptr},
        {"end end on a callout of the relationship", 3, nullptr},
    };
    CPlvNeuron* targets[] = {a, b, k};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        Start();
        const int32_t steps = UndoCount();
        Status(kEnd, cases[i].handle);
        motion.OnAfterPressDown(At(cases[i].handle == 0 ? a : b));
        Status(kTracing, cases[i].handle);
        motion.OnAfterPressMove(At(targets[i]));
        EXPECT_EQ(motion._GetCurrentNeuron(), targets[i]);
        // The cursor of a drag move is the one of the topic the move before found.
        motion.OnAfterPressMove(At(targets[i]));
        EXPECT_EQ(motion._GetCursorType(), 7);
        Status(kTraced, cases[i].handle);
        motion.OnAfterPressUp(At(targets[i]));
        EXPECT_EQ(UndoCount(), steps);
        EXPECT_EQ(relationship->_GetParentNeuron(), a);
        EXPECT_EQ(relationship->_GetEndNeuron(), b);
    }
}

// Moving the begin end re-creates the relationship on the new topic with its callouts,
// the old item and callouts gone, all in one undo step that undo takes back whole.
TEST_F(RetouchTest, TheBeginEndMovesTheRelationshipWithItsCallouts)
{
    const int32_t steps = UndoCount();
    const uint32_t oldID = relationship->GetInstID();
    DragEnd(0, At(a), At(c, 1600, 1500));
    ASSERT_TRUE(Relationships(a).empty());
    ASSERT_TRUE(Callouts(a).empty());
    ASSERT_EQ(Relationships(c).size(), 1u);
    CPlvSomaRelationship* moved = Relationships(c)[0];
    EXPECT_NE(moved->GetInstID(), oldID);
    EXPECT_EQ(moved->_GetEndNeuron(), b);
    int32_t sites[2];
    moved->_GetConnectSite(sites);
    EXPECT_EQ(sites[0], 3);
    EXPECT_EQ(sites[1], 4);
    const std::vector<CPlvSomaCallout*> callouts = Callouts(c);
    ASSERT_EQ(callouts.size(), 1u);
    EXPECT_EQ(callouts[0]->_GetCalloutNeuron(), k);
    EXPECT_EQ(callouts[0]->_GetConnectSomaInstID(), moved->GetInstID());
    EXPECT_EQ(UndoCount(), steps + 1);

    ASSERT_TRUE(Undo()->UndoSteps(marker, 1));
    EXPECT_TRUE(Relationships(c).empty());
    EXPECT_TRUE(Callouts(c).empty());
    ASSERT_EQ(Relationships(a).size(), 1u);
    ASSERT_EQ(Callouts(a).size(), 1u);
}

// A callout that cannot be moved stops the move before the old relationship is deleted,
// so that no callout is left tied to a deleted item.
TEST_F(RetouchTest, AFailedCalloutMoveKeepsTheOldRelationship)
{
    callout->_SetCalloutUUID(_GUID{7, 7, 7, {7}});
    DragEnd(0, At(a), At(c));
    EXPECT_EQ(Relationships(a).size(), 1u);
    EXPECT_EQ(Relationships(a)[0], relationship);
    EXPECT_EQ(Callouts(a).size(), 1u);
}

// Callout links that form a circle, as a damaged document may hold them, still give an
// answer.
TEST_F(RetouchTest, ACircleOfCalloutLinksEndsTheCalloutTests)
{
    CPlvRootNerve* root = world.Root();
    CPlvNeuron* first = root->_InsertNewNeuron(head, 2, nullptr);
    CPlvNeuron* second = root->_InsertNewNeuron(head, 2, nullptr);
    first->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
    second->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
    root->_UpdateLink();
    CPlvSomaCallout* onSecond = AddCallout(second, first, relationship);
    CPlvSomaCallout* onFirst = AddCallout(first, second, relationship);
    ASSERT_NE(onSecond, nullptr);
    ASSERT_NE(onFirst, nullptr);
    first->_SetRootCalloutLink(onSecond);
    second->_SetRootCalloutLink(onFirst);
    EXPECT_FALSE(motion._IsCalloutOfRelationship(first));
    EXPECT_FALSE(motion._IsInCalloutOfRelationship(second));
    EXPECT_TRUE(motion._IsCalloutOfRelationship(k));
}

TEST_F(RetouchTest, ClicksOnTheRelationshipAndElsewhere)
{
    // On the relationship, by either button, hovered or selected: it is the one selected,
    // with the caret on it, and the motion stays. The menu is the right button's own, not
    // the engine's: a left click that opened it would swallow a double click's second.
    Hit(hit, relationship, -1, 2);
    for (const bool right : {false, true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        Caret(c);
        right ? motion.OnAfterRightClick(At(a)) : motion.OnAfterClick(At(a));
        EXPECT_EQ(Range()._GetSelectedSoma(-1), static_cast<IPlvSoma*>(relationship));
        EXPECT_EQ(Range()._GetSelCount(), 1);
        EXPECT_EQ(Range()._GetCaretSoma(), static_cast<IPlvSoma*>(relationship));
        EXPECT_TRUE(IsCurrent());
        EXPECT_TRUE(hit->handled);
    }
    EXPECT_TRUE(world.host.contextMenus.empty());

    // On a topic: the default motion's click selects it.
    PlvBindDefaultMotion(view);
    Hit(hit, c, 0, 2);
    motion.OnAfterClick(At(c));
    EXPECT_FALSE(IsCurrent());
    EXPECT_EQ(Range()._GetTopicPos()->_GetNervePos()._GetNeuron(), c);

    // On nothing: the selection goes.
    Start();
    ASSERT_TRUE(Range()._SelectRelationship(relationship));
    Hit(hit, nullptr);
    motion.OnAfterClick(Pixel(30000, 20000));
    EXPECT_EQ(Range()._GetSelectionMode(), 0u);
    EXPECT_EQ(Range()._GetEditMode(), 0u) << "the view lost its focus";
    EXPECT_EQ(Range()._GetNeuron(), world.Root()->_GetHeadNeuron()) << "the caret waits on the central topic";
    EXPECT_FALSE(IsCurrent());
    EXPECT_TRUE(hit->handled);

    // A right click on a topic goes to the default motion too.
    Start();
    PlvBindDefaultMotion(view);
    Hit(hit, c, 0, 2);
    motion.OnAfterRightClick(At(c));
    EXPECT_FALSE(IsCurrent());
    EXPECT_EQ(Range()._GetTopicPos()->_GetNervePos()._GetNeuron(), c);
}

// A double click ends the motion and asks the host for the text box over the
// relationship's title (the callout K), with the relationship selected. Its first click
// kept the motion, so it was on the relationship, whatever the handler's last hit test,
// which a double click does not run again, says.
TEST_F(RetouchTest, ADoubleClickOnTheRelationshipOpensItsTitle)
{
    Caret(c);
    Hit(hit, c, 0, 2);
    motion.OnAfterDoubleClick(At(a));
    EXPECT_FALSE(IsCurrent());
    ASSERT_EQ(world.host.textBoxes.size(), 1u);
    EXPECT_EQ(Range()._GetSelectedSoma(-1), static_cast<IPlvSoma*>(relationship));
    EXPECT_EQ(Range()._GetCaretSoma(), static_cast<IPlvSoma*>(relationship));
    // The box is the one the title topic's own edit would get.
    ASSERT_TRUE(PlvGetDefaultMotion()->_ShowTopicTextBox(view, k));
    ASSERT_EQ(world.host.textBoxes.size(), 2u);
    EXPECT_EQ(world.host.textBoxes[0], world.host.textBoxes[1]);
}

// Event 0x100B1 ends the motion with the selection cancelled, unless a handle was just
// pressed.
TEST_F(RetouchTest, Event100B1EndsTheMotionUnlessAHandleIsPressed)
{
    ASSERT_TRUE(Range()._SelectRelationship(relationship));
    for (uint8_t pressed : {kControlPoint, kEnd}) {
        Status(pressed);
        motion.OnAfterEvent100B1(At(a));
        EXPECT_TRUE(IsCurrent());
        EXPECT_FALSE(hit->handled);
    }
    Status(kTracing);
    motion.OnAfterEvent100B1(At(a));
    EXPECT_FALSE(IsCurrent());
    EXPECT_EQ(Range()._GetSelectionMode(), 0u);
    EXPECT_TRUE(hit->handled);
}

// When the selection record of the step cannot be made, nothing is applied and the
// history stays (it used to be cleared).
TEST_F(RetouchTest, AStepWithoutItsSelectionRecordKeepsTheHistory)
{
    DragEnd(0, At(a, 1600, 100), At(a, 1600, 1500));
    const int32_t steps = UndoCount();
    ASSERT_GT(steps, 0);
    PlvSelectionUndoMaker::Scoped none{PLVSELECTIONUNDOMAKER{}};
    Start();
    DragEnd(0, At(a, 1600, 1500), At(a, 1600, 100));
    EXPECT_EQ(Site(0), 3);
    EXPECT_EQ(UndoCount(), steps);
}

// A relationship deleted between two events ends the motion without an edit.
TEST_F(RetouchTest, ARelationshipDeletedBetweenEventsEndsTheMotion)
{
    Status(kEnd, 3);
    motion.OnAfterPressDown(At(b));
    Caret(a);
    ASSERT_TRUE(marker->_DeleteCtrl(0, relationship));
    const int32_t steps = UndoCount();
    Status(kTraced, 3);
    motion.OnAfterPressUp(At(c));
    EXPECT_FALSE(IsCurrent());
    EXPECT_EQ(motion._GetRelationship(), nullptr);
    EXPECT_EQ(UndoCount(), steps);
}

// The default motion's click on a relationship hands over to the real retouch motion.
TEST_F(RetouchTest, TheDefaultMotionHandsARelationshipOver)
{
    CPlvMotionHelper::_Get().Restore();
    CPlvDefaultMotion* byDefault = PlvGetDefaultMotion();
    ASSERT_NE(byDefault, nullptr);
    byDefault->_SetPresentView(view);
    byDefault->_OnObjectClick(At(a), relationship, false);
    CPlvSomaRelationshipRetouchMotion* retouch = PlvGetSomaRelationshipRetouchMotion();
    ASSERT_NE(retouch, nullptr);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), retouch);
    EXPECT_EQ(retouch->_GetRelationship(), relationship);
    retouch->OnCancel();
}

}  // namespace
