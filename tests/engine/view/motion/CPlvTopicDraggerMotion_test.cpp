// The topic dragger's state between pointer events: the invalid-target cursor and mark, the topics a drag takes, the
// drop target under the pointer and the way back to idle.
#include "engine/view/motion/CPlvTopicDraggerMotion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"

namespace {

using testing::ElementsAre;

// Puts drag state into the dragger through its setters, calls one step directly and reads the
// outcome back through getters. The coordinates in the tests rest on the starting layout: A, B and
// C are children of head with left edges at x 12000 and offsets of -6000, 0 and 6000 in y.
class TopicDraggerTest : public DefaultMotionTest {
protected:
    // The motion has to be bound before it is fetched, because draggerHit points at the dragger's
    // own present motion. The cast is unchecked and relies on the binding yielding a
    // ScriptedMotion. Tests set shift and command on it and read back its handled flag.
    TopicDraggerTest()
    {
        dragger._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        dragger._SetPresentView(view);
        draggerHit = static_cast<ScriptedMotion*>(dragger.GetPresentMotion());
    }
    // Every topic but the refused one lies on a map.
    static CPlvNerve* Validate(const CPlvNervePos& position, IPlvMarkerCore*, int32_t*, int32_t*)
    {
        return position._GetNeuron() != s_refused ? position._GetNerve() : nullptr;
    }
    // A callout topic of the central topic whose callout item the holder keeps, tied to
    // the holder's boundary or (with a relationship id) to its relationship.
    CPlvNeuron* AddCallout(CPlvNeuron* holder, uint32_t relationshipID = 0)
    {
        // The callout topic is a child of head, not of the holder. Only the item made by Link ties
        // it to the holder, so a walk up the parents would not find the connection.
        CPlvRootNerve* root = world.Root();
        CPlvNeuron* topic = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_CALLOUT, nullptr);
        root->_UpdateLink();
        Link(holder, topic, relationshipID);
        return topic;
    }
    // Hangs a callout item under the holder and ties the two topics together by their UUIDs. A
    // relationship id of 0 selects the boundary connection; another value selects the relationship
    // whose item id has to match, as 77 does in the callout chain test.
    void Link(CPlvNeuron* holder, CPlvNeuron* calloutTopic, uint32_t relationshipID = 0)
    {
        CPlvRootNerve* root = world.Root();
        auto* item = new CPlvSomaCallout;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), holder, nullptr, item);
        item->_SetCalloutUUID(calloutTopic->_GetInstUUID());
        item->_SetConnectNeuronUUID(holder->_GetInstUUID());
        item->_SetConnectType(relationshipID != 0 ? PLVCALLOUT_CONNECT_RELATIONSHIP : PLVCALLOUT_CONNECT_BOUNDARY);
        item->_SetConnectSomaInstID(relationshipID);
    }
    // Replaces the dragged topics on every call, so cases do not inherit a list from the one
    // before. The call also refreshes the preview-duplicate flag, which callers read afterwards.
    bool Invalid(std::vector<CPlvNeuron*> dragged, CPlvNeuron* target)
    {
        dragger._SetDragTopics(std::move(dragged));
        return dragger._IsInvalidDropTarget(target);
    }
    // Looks at the topic's first diagram only, the same one the selection test flags on the
    // canvas.
    bool Marked(CPlvNeuron* topic) { return Canvas()->IsDiagramMarked(topic->_GetDiagrams()->_GetDiagram(0)); }

    // Static because Validate is handed over as a plain function pointer and has no fixture to
    // look at. It therefore outlives a test, and whoever sets it has to put it back to null.
    inline static CPlvNeuron* s_refused = nullptr;
    // Declared ahead of the dragger, so it is constructed before the dragger and destroyed after
    // it.
    PlvNervePosValidator::Scoped validator{&Validate};
    CPlvTopicDraggerMotion dragger;
    ScriptedMotion* draggerHit = nullptr;
};

TEST_F(TopicDraggerTest, TopicPointsFollowThePointerAndSnapToTheGrid)
{
    CPlvGridInfo* grid = view->_GetPlvViewHandle()->GetGridInfo();
    grid->_SetShow(0);
    grid->_SetNeuronAlign(0);
    dragger._SetMoveMode(1);
    dragger._SetDragTopics({a, c});
    dragger._SetStartTarget(a);
    // The press point lies 100 units inside A's corner, yet the expected points are the pointer's
    // own page position. With snapping off, neither the grab offset nor the distance between A and
    // C shows up in them.
    dragger._SetPressPoint(CKwzPoint(Box(a).left + 100, Box(a).top + 100));
    const tagPOINT pointer = Pixel(20000, 3000);
    tagPOINT expected = pointer;
    // The conversion writes its result back into the same point, so the pixel position is kept
    // separately in pointer.
    ASSERT_TRUE(view->PixelToPagePos(expected));
    dragger._TrackTopicPoints(pointer);
    EXPECT_THAT(dragger._GetTopicPoints(),
                ElementsAre(CKwzPoint(expected.x, expected.y), CKwzPoint(expected.x, expected.y)));

    // A shown grid that snaps takes nearby pointer positions to the same place, and a
    // position a whole span further one span further.
    grid->_SetShow(1);
    // With the nearest method and a span of 2000, a position is pulled by no more than half a span
    // per axis, so moving back towards the snapped place cannot change the answer.
    grid->_SetMethod(PLVGRID_SNAP_NEAREST);
    grid->_SetHorzSpan(2000);
    grid->_SetVertSpan(2000);
    const auto track = [&](int64_t x, int64_t y) {
        dragger._TrackTopicPoints(Pixel(x, y));
        return dragger._GetTopicPoints()[0];
    };
    // The snapped place is measured, not written down, so the test does not depend on where the
    // grid has its origin.
    const CKwzPoint snapped = track(20000, 3000);
    // Halfway from the pointer towards where it snapped is still the same place.
    const int64_t towardsX = 20000 - (expected.x - snapped.x) / 2;
    // Half the pull is taken off the pointer position. Were x 20000 to snap to 19600, the second
    // probe would be at 19800 and still have to land on 19600.
    const int64_t towardsY = 3000 - (expected.y - snapped.y) / 2;
    EXPECT_EQ(track(towardsX, towardsY), snapped);
    // Moving by exactly one span keeps the position within its grid cell, so the snapped x grows
    // by the same 2000 while y stays.
    EXPECT_EQ(track(20000 + 2000, 3000), CKwzPoint(snapped.x + 2000, snapped.y));
    EXPECT_NE(snapped, CKwzPoint(expected.x, expected.y)) << "the pointer lies off the grid";
}

TEST_F(TopicDraggerTest, GrabbedTopicAlignsWithItsSiblingsUnlessShiftTurnsItOff)
{
    CPlvGridInfo* grid = view->_GetPlvViewHandle()->GetGridInfo();
    grid->_SetShow(0);
    // The grid is hidden and alignment is on, so a change in the point can only come from the
    // siblings.
    grid->_SetNeuronAlign(1);
    // The children of the central topic grow to its right.
    for (CPlvNeuron* child : {a, b, c})
        child->_SetMappingGrowthSide(2);
    dragger._SetMoveMode(1);
    dragger._SetDragTopics({a, c});
    dragger._SetStartTarget(a);
    const CKwzPoint at = a->_GetMappingOffset(0);
    // The start target is A, which makes it the grabbed topic; C is dragged along and serves as
    // the control that must not align.
    dragger._SetPressPoint(at);
    // A's left edge 300 units right of its siblings' edges, between B and C.
    const tagPOINT pointer = Pixel(at.x + 300, Box(b).bottom + 1000);
    tagPOINT plain = pointer;
    ASSERT_TRUE(view->PixelToPagePos(plain));
    dragger._TrackTopicPoints(pointer);
    EXPECT_EQ(dragger._GetTopicPoints()[0].x, Box(b).left) << "lined up with the siblings";
    EXPECT_EQ(dragger._GetTopicPoints()[1], CKwzPoint(plain.x, plain.y)) << "only the grabbed topic aligns";
    EXPECT_NE(dragger._GetTouchSnapping(), 0) << "the placement found is kept";

    // The same pointer is tracked again, so the missing pull can only be due to shift.
    draggerHit->shift = true;
    dragger._TrackTopicPoints(pointer);
    EXPECT_EQ(dragger._GetTopicPoints()[0], CKwzPoint(plain.x, plain.y));
}

TEST_F(TopicDraggerTest, ChildAtAPointFollowsTheSideTheChildrenGrowTo)
{
    // A, B and C in a column to the right of H, 6000 units apart; H grows to the right.
    head->_SetGrowthDir(0x0102);
    for (CPlvNeuron* child : {a, b, c})
        child->_SetMappingGrowthSide(2);
    const int64_t x = Box(a).left;
    struct Case {
        const char* name;
        int64_t y;
        CPlvNeuron* child;
        bool beforeFirst;
    };
    // The child chosen is the last one whose top is at or above the point. At 100 above B's top
    // that is still A, and at A's top exactly it is A already. Above A there is none, which is
    // reported as null with beforeFirst set.
    const Case cases[] = {
        {"above the first", Box(a).top - 100, nullptr, true},
        {"on the first's top", Box(a).top, a, false},
        {"between the first two", Box(b).top - 100, a, false},
        {"below the last", Box(c).bottom + 5000, c, false},
    };
    for (const Case& test : cases) {
        // Both flags start at the opposite of the expected value, so the checks fail if the call
        // leaves them unwritten.
        bool beforeFirst = !test.beforeFirst;
        bool noChildren = true;
        EXPECT_EQ(dragger._FindChildAt(head, CKwzPoint(x, test.y), nullptr, false, &beforeFirst, &noChildren),
                  test.child)
            << test.name;
        EXPECT_EQ(beforeFirst, test.beforeFirst) << test.name;
        EXPECT_FALSE(noChildren) << test.name;
    }

    // A dragged topic is skipped when asked; a floating child always is.
    dragger._SetDragTopics({b});
    // The point is just above C, where B would be the answer. With skipping on, the dragged B is
    // passed over and the search falls back to A; with skipping off, B is returned although it is
    // dragged.
    EXPECT_EQ(dragger._FindChildAt(head, CKwzPoint(x, Box(c).top - 100), nullptr, true, nullptr, nullptr), a);
    EXPECT_EQ(dragger._FindChildAt(head, CKwzPoint(x, Box(c).top - 100), nullptr, false, nullptr, nullptr), b);
    c->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(dragger._FindChildAt(head, CKwzPoint(x, Box(c).bottom + 5000), nullptr, false, nullptr, nullptr), b);

    bool noChildren = false;
    // A has no children, which noChildren tells apart from a point above the first child: both
    // return null. The flags and the split answer are optional and may be passed as null.
    EXPECT_EQ(dragger._FindChildAt(a, CKwzPoint(x, 0), nullptr, false, nullptr, &noChildren), nullptr);
    EXPECT_TRUE(noChildren);
    EXPECT_EQ(dragger._FindChildAt(nullptr, CKwzPoint(x, 0), nullptr, false, nullptr, nullptr), nullptr);
}

// In the growth word used here a low byte of 0 splits the children over both sides and 2 sends
// them to the right. The children's own sides are 1 for left and 2 for right.
TEST_F(TopicDraggerTest, SplitTopicTakesTheChildrenOfThePointsSide)
{
    // H splits its children: A on its left, B and C on its right.
    head->_SetGrowthDir(0x0100);
    a->_SetMappingGrowthSide(1);
    // A has to stand left of head as well as carry side 1, so that the left-hand probe at x -20000
    // meets it.
    a->_GetMappingData(0)->m_horzOffset = -12000;
    b->_SetMappingGrowthSide(2);
    c->_SetMappingGrowthSide(2);
    const int64_t right = Box(b).left;
    EXPECT_EQ(dragger._FindChildAt(head, CKwzPoint(right, Box(c).top - 100), nullptr, false, nullptr, nullptr), b);
    EXPECT_EQ(dragger._FindChildAt(head, CKwzPoint(right, Box(c).bottom + 100), nullptr, false, nullptr, nullptr), c);
    bool beforeFirst = false;
    // A's top is 6000 above B's and so also above this point. It would be the answer if the sides
    // were not kept apart; on the right no child qualifies and the place is before the first.
    EXPECT_EQ(dragger._FindChildAt(head, CKwzPoint(right, Box(b).top - 100), nullptr, false, &beforeFirst, nullptr),
              nullptr);
    EXPECT_TRUE(beforeFirst) << "before the first child on the right";
    // On the left, the left child below the point's top is taken, and a new child there
    // splits from the right-hand ones.
    bool split = false;
    EXPECT_EQ(dragger._FindChildAt(head, CKwzPoint(-20000, Box(a).top + 10), &split, false, nullptr, nullptr), a);
    EXPECT_TRUE(split);
    // The return value was covered above; this call is only about split, which is still true from
    // the previous one and has to be written back to false.
    dragger._FindChildAt(head, CKwzPoint(right, Box(c).top - 100), &split, false, nullptr, nullptr);
    EXPECT_FALSE(split);
    // A topic that does not split answers no split on either side.
    head->_SetGrowthDir(0x0102);
    split = true;
    dragger._FindChildAt(head, CKwzPoint(-20000, Box(a).top + 10), &split, false, nullptr, nullptr);
    EXPECT_FALSE(split);
}

// Without bands the edges give before or after, the inside gives child and a point outside gives
// self. With bands the box is halved into before and after with no child zone, and a narrow strip
// outside still counts: 100 above the map topic is before, while 300 below is free. Org charts use
// the left and right edges where maps use top and bottom.
TEST_F(TopicDraggerTest, DropZonesOfPointsAroundOneTopicPerFamily)
{
    const CKwzRect r = Box(b);
    const int64_t midX = (r.left + r.right) / 2;
    const int64_t midY = (r.top + r.bottom) / 2;
    struct Case {
        const char* name;
        uint32_t growth;  // the target's growth direction word
        CKwzPoint point;
        bool bandMode;
        int32_t zone;
    };
    const Case cases[] = {
        {"map: inside", 0, CKwzPoint(midX, midY), false, PLVDRAGSIDE_CHILD},
        {"map: on the top edge", 0, CKwzPoint(midX, r.top), false, PLVDRAGSIDE_BEFORE},
        {"map: on the bottom edge", 0, CKwzPoint(midX, r.bottom), false, PLVDRAGSIDE_AFTER},
        {"map: just above", 0, CKwzPoint(midX, r.top - 100), false, PLVDRAGSIDE_SELF},
        {"map bands: just above", 0, CKwzPoint(midX, r.top - 100), true, PLVDRAGSIDE_BEFORE},
        {"map bands: upper half", 0, CKwzPoint(midX, midY - 10), true, PLVDRAGSIDE_BEFORE},
        {"map bands: lower half", 0, CKwzPoint(midX, midY + 10), true, PLVDRAGSIDE_AFTER},
        {"map bands: 300 below", 0, CKwzPoint(midX, r.bottom + 300), true, PLVDRAGSIDE_FREE},
        {"map bands: beside", 0, CKwzPoint(r.right + 100, midY), true, PLVDRAGSIDE_FREE},
        {"org chart: left edge", 0x0405, CKwzPoint(r.left, midY), false, PLVDRAGSIDE_BEFORE},
        {"org chart: top edge", 0x0405, CKwzPoint(midX, r.top), false, PLVDRAGSIDE_CHILD},
        {"org chart bands: left half", 0x0405, CKwzPoint(midX - 10, midY), true, PLVDRAGSIDE_BEFORE},
        {"org chart bands: right of it", 0x0405, CKwzPoint(r.right + 150, midY), true, PLVDRAGSIDE_AFTER},
    };
    for (const Case& test : cases) {
        b->_SetGrowthDir(test.growth);
        EXPECT_EQ(CPlvTopicDraggerMotion::_ClassifyDropZone(test.point, b, head, 0, test.bandMode), test.zone)
            << test.name;
    }
    // The loop ends on the org chart growth, so the word is cleared before the remaining checks,
    // which expect the map answers.
    b->_SetGrowthDir(0);
    // A floating topic of the central topic takes no new parent; a callout is a child.
    b->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    // This is the same middle point that gave child for the plain topic in the first row, so only
    // the kind of topic changes the answer.
    EXPECT_EQ(CPlvTopicDraggerMotion::_ClassifyDropZone(CKwzPoint(midX, midY), b, head, 0, false), PLVDRAGSIDE_SELF);
    b->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
    EXPECT_EQ(CPlvTopicDraggerMotion::_ClassifyDropZone(CKwzPoint(midX, midY), b, head, 0, false), PLVDRAGSIDE_CHILD);

    // The pressed topic: its box, edges included.
    EXPECT_EQ(CPlvTopicDraggerMotion::_HitPressedTopic(CKwzPoint(r.right, r.bottom), b, 0), PLVDRAGSIDE_SELF);
    // One unit past the right edge is already outside. The answer outside is the child zone, not a
    // free one.
    EXPECT_EQ(CPlvTopicDraggerMotion::_HitPressedTopic(CKwzPoint(r.right + 1, midY), b, 0), PLVDRAGSIDE_CHILD);
}

// The centre line belongs to the second half: cx - 1 chooses 1 (left) and cx chooses 2 (right),
// and likewise cy - 1 chooses 4 (above) and cy chooses 5 (below). When the side changes, the
// offset moves by the topic's own width or height towards the new side; when it stays, the offset
// is left at zero.
TEST_F(TopicDraggerTest, SplitSidesFollowThePointAgainstTheParentsCentre)
{
    const CKwzRect centre = Box(head);
    const int64_t cx = (centre.left + centre.right) / 2;
    const int64_t cy = (centre.top + centre.bottom) / 2;
    const int64_t width = Box(a).Width();
    const int64_t height = Box(a).Height();
    struct Case {
        uint8_t parentSide;
        uint32_t side;
        CKwzPoint point;
        uint32_t chosen;
        CKwzPoint moved;
    };
    // Parent side 0 splits left and right, 3 splits above and below. The last row has a parent
    // that grows to the right only: the side passed in comes back unchanged, even the unset 0.
    const Case cases[] = {
        {0, 2, CKwzPoint(cx - 1, cy), 1, CKwzPoint(-width, 0)},  {0, 0, CKwzPoint(cx, cy), 2, CKwzPoint(width, 0)},
        {0, 1, CKwzPoint(cx - 1, cy), 1, CKwzPoint(0, 0)},       {0, 2, CKwzPoint(cx + 1, cy), 2, CKwzPoint(0, 0)},
        {3, 5, CKwzPoint(cx, cy - 1), 4, CKwzPoint(0, -height)}, {3, 4, CKwzPoint(cx, cy), 5, CKwzPoint(0, height)},
        {2, 0, CKwzPoint(cx - 1, cy), 0, CKwzPoint(0, 0)},
    };
    // The central topic's growth direction: the map family and a side.
    for (const Case& test : cases) {
        head->_SetGrowthDir(0x0100u | test.parentSide);
        CKwzPoint offset(0, 0);
        EXPECT_EQ(_ChooseSplitSide(0, head, a, test.side, test.point, &offset), test.chosen)
            << int{test.parentSide} << " " << test.side;
        EXPECT_EQ(offset, test.moved) << int{test.parentSide} << " " << test.side;
    }

    // The first half of a split parent, by the point or by the topic's branch end.
    head->_SetGrowthDir(0x0100);
    EXPECT_TRUE(CPlvTopicDraggerMotion::_IsInFirstSplitHalf(head, 0, true, CKwzPoint(cx - 1, cy)));
    EXPECT_FALSE(CPlvTopicDraggerMotion::_IsInFirstSplitHalf(head, 0, true, CKwzPoint(cx, cy)));
    // Only the fourth point carries a position, the branch end 500 units right of the centre.
    CKwzPoint fiber[4] = {CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(cx + 500, cy)};
    a->_GetMappingData(0)->SetFiberPt(fiber);
    EXPECT_FALSE(CPlvTopicDraggerMotion::_IsInFirstSplitHalf(a, 0, false, CKwzPoint(0, 0)));
    // The point acts as a displacement of the branch end here: cx + 500 - 1000 is 500 left of
    // head's centre, which is the first half.
    EXPECT_TRUE(CPlvTopicDraggerMotion::_IsInFirstSplitHalf(a, 0, false, CKwzPoint(-1000, 0)));
    head->_SetGrowthDir(0x0102);
    EXPECT_FALSE(CPlvTopicDraggerMotion::_IsInFirstSplitHalf(head, 0, true, CKwzPoint(cx - 1, cy)))
        << "a parent growing to one side has no halves";
}

TEST_F(TopicDraggerTest, ReleaseHelpersFindSiblingsExpandAndRun)
{
    // The plain sibling staying in front of the dragged block.
    dragger._SetDragTopics({b, c});
    EXPECT_EQ(dragger._GetPrevStaySibling(c), a);
    EXPECT_EQ(dragger._GetPrevStaySibling(a), nullptr) << "no previous sibling";
    dragger._SetDragTopics({});
    EXPECT_EQ(dragger._GetPrevStaySibling(c), b);

    // Loose children stand before the plain ones.
    CPlvRootNerve* root = world.Root();
    CPlvNeuron* floating = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_FLOATING, nullptr);
    root->_UpdateLink();
    bool notFound = true;
    // With the last flag set the floating topic counts. With it cleared the floating topic is
    // passed over, and as head has no callout the answer is null with notFound set.
    EXPECT_EQ(CPlvTopicDraggerMotion::_GetLastLooseChild(head, true, true, &notFound), floating);
    EXPECT_FALSE(notFound);
    EXPECT_EQ(CPlvTopicDraggerMotion::_GetLastLooseChild(head, true, false, &notFound), nullptr) << "no callout";
    EXPECT_TRUE(notFound);
    EXPECT_EQ(CPlvTopicDraggerMotion::_GetLastLooseChild(a, true, true, &notFound), nullptr);
    EXPECT_TRUE(notFound);

    // A collapsed target is expanded through the controller, an open one left alone.
    a->_SetCollapse(true);
    EXPECT_TRUE(CPlvTopicDraggerMotion::_ExpandTarget(&marker, a));
    EXPECT_FALSE(a->_GetCollapse());
    EXPECT_EQ(marker.applied, 1);
    EXPECT_TRUE(CPlvTopicDraggerMotion::_ExpandTarget(&marker, a));
    EXPECT_EQ(marker.applied, 1);

    // A command runs its execute step with the set.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    EXPECT_EQ(CPlvTopicDraggerMotion::_RunAxon(&marker, 0x8101, set.GetInterface()), 1);
    // Comparing whole vectors also proves that the command ran exactly once, and the pointer
    // comparison proves that it received this very set and not a copy.
    EXPECT_EQ(axons.ran, std::vector<uint32_t>{0x8101});
    EXPECT_EQ(axons.sets, std::vector<IKwzParameterSet*>{set.GetInterface()});
    EXPECT_EQ(axons.lastSteps, AXON_STEP_EXECUTE);
}

TEST_F(TopicDraggerTest, CopiedFloatingTopicsLandAtTheReleasePoint)
{
    CPlvRootNerve* root = world.Root();
    CPlvNeuron* floating = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_FLOATING, nullptr);
    root->_UpdateLink();
    // The floating topic starts away from the release point, so the final position can only come
    // from the move.
    floating->_GetMappingData(0)->m_horzOffset = -5000;
    floating->_GetMappingData(0)->m_vertOffset = 3000;
    const CKwzPoint plainBefore = b->_GetOffset(0);
    EXPECT_TRUE(CPlvTopicDraggerMotion::_MoveCopiedFloatings(CKwzPoint(1000, 1000), &marker, {floating, b}, 0));
    EXPECT_EQ(floating->_GetOffset(0), CKwzPoint(1000, 1000));
    EXPECT_EQ(b->_GetOffset(0), plainBefore) << "only floating copies move";
    // Two topics are passed in but a single change is applied, since the plain one is left out.
    EXPECT_EQ(marker.applied, 1);
}

// The correction is added to the offset passed in, and the height used is that of the lower topic:
// B's when A is above it, C's when C is below B. C starts from 100, so its result is 100 + 6000 /
// 2 plus its height.
TEST_F(TopicDraggerTest, ReorderOffsetIsCorrectedByTheExtentBetweenTheTopics)
{
    const int64_t heightB = Box(b).Height();
    const int64_t heightC = Box(c).Height();
    // A lies 6000 above B: half the distance, less B's height.
    CKwzPoint offset(0, 0);
    CPlvTopicDraggerMotion::_AdjustReorderOffset(a, b, 0, offset);
    EXPECT_EQ(offset, CKwzPoint(0, -3000 - heightB));
    // C lies 6000 below B: half the distance, plus C's height.
    offset = CKwzPoint(100, 100);
    CPlvTopicDraggerMotion::_AdjustReorderOffset(c, b, 0, offset);
    EXPECT_EQ(offset, CKwzPoint(100, 100 + 3000 + heightC));
    // Side by side: half the distance only.
    offset = CKwzPoint(0, 0);
    // A is put level with B and 100 units to its right. The vertical distance is then 0, so no
    // height is applied, and half of 100 leaves 50.
    a->_GetMappingData(0)->m_vertOffset = 0;
    a->_GetMappingData(0)->m_horzOffset = 12000 + 100;
    CPlvTopicDraggerMotion::_AdjustReorderOffset(a, b, 0, offset);
    EXPECT_EQ(offset, CKwzPoint(50, 0));
}

TEST_F(TopicDraggerTest, InvalidCursorMarksTheTargetWhileItLasts)
{
    // The target has to be set before the cursor, because changing the cursor to invalid marks
    // whatever target is held at that moment.
    dragger._SetTarget(a);
    dragger._SetCursorType(PLVCURSOR_DRAG_VALID);
    EXPECT_FALSE(Marked(a));
    dragger._SetCursorType(PLVCURSOR_DRAG_INVALID);
    EXPECT_TRUE(Marked(a));
    EXPECT_EQ(dragger._GetCursorType(), PLVCURSOR_DRAG_INVALID);
    dragger._SetCursorType(PLVCURSOR_DRAG_COPY);
    EXPECT_FALSE(Marked(a));
    EXPECT_EQ(dragger._GetCursorType(), PLVCURSOR_DRAG_COPY);
}

TEST_F(TopicDraggerTest, DefaultCursorFollowsTheModeAndTheCommandKey)
{
    struct Case {
        uint8_t moveMode;
        bool command;
        int32_t cursor;
        int32_t expected;
    };
    // In move mode command wins over the cursor passed in, and a cursor of 0 falls back to
    // invalid. New-topic mode ignores the command key.
    const Case cases[] = {
        {1, false, 0, PLVCURSOR_DRAG_INVALID},
        {0, false, 0, PLVCURSOR_NEW_TOPIC},
        {1, false, PLVCURSOR_DRAG_VALID, PLVCURSOR_DRAG_VALID},
        {1, true, PLVCURSOR_DRAG_VALID, PLVCURSOR_DRAG_COPY},
        {1, true, 0, PLVCURSOR_DRAG_COPY},
        {0, true, 0, PLVCURSOR_NEW_TOPIC},
    };
    for (const Case& test : cases) {
        dragger._SetMoveMode(test.moveMode);
        draggerHit->command = test.command;
        EXPECT_EQ(dragger._GetDefaultCursor(Centre(a), test.cursor), test.expected)
            << int{test.moveMode} << test.command << test.cursor;
    }
    // The invalid-target flag is refreshed with the default.
    dragger._SetMoveMode(1);
    draggerHit->command = false;
    dragger._SetDragTopics({a});
    dragger._SetTarget(b);
    // The flag is set to 1 although dropping A on B is allowed, so finding 0 afterwards shows that
    // the call worked it out again.
    dragger._SetPreviewDuplicateTarget(1);
    dragger._GetDefaultCursor(Centre(b), 0);
    EXPECT_EQ(dragger._GetPreviewDuplicateTarget(), 0);
}

TEST_F(TopicDraggerTest, CancelAndASecondPressEndTheDragAndRestoreTheDefaultMotion)
{
    for (bool cancel : {true, false}) {
        CPlvMotionHelper::_Get().SetGestureMotion(&dragger, false);
        dragger._SetMoveMode(1);
        dragger._SetStartTarget(a);
        dragger._SetTarget(b);
        dragger._SetDragSide(PLVDRAGSIDE_AFTER);
        // The idle value of this flag is 1, unlike the other fields, so 0 is the value that makes
        // the reset visible.
        dragger._SetPreviewDuplicateTarget(0);
        // Comes after the target is set, so that the mark lands on B and ending the drag has
        // something to take off.
        dragger._SetCursorType(PLVCURSOR_DRAG_INVALID);
        dragger._SetDragTopics({a});
        dragger._GetTopicPoints() = {CKwzPoint(1, 2)};
        ASSERT_TRUE(Marked(b));
        // Drops the requests made while setting up, so the timer count below covers only what
        // ending the drag sends.
        world.host.requests.clear();
        draggerHit->handled = false;

        if (cancel)
            dragger.OnCancel();
        else
            dragger.OnAfterPressDown(Centre(c));
        EXPECT_TRUE(draggerHit->handled);
        EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &motion);
        EXPECT_FALSE(Marked(b));
        EXPECT_EQ(dragger._GetMoveMode(), 0);
        EXPECT_EQ(dragger._GetStartTarget(), nullptr);
        EXPECT_EQ(dragger._GetTarget(), nullptr);
        EXPECT_EQ(dragger._GetDragSide(), PLVDRAGSIDE_FREE);
        EXPECT_EQ(dragger._GetPreviewDuplicateTarget(), 1);
        EXPECT_EQ(dragger._GetCursorType(), 0);
        EXPECT_TRUE(dragger._GetDragTopics().empty());
        EXPECT_TRUE(dragger._GetTopicPoints().empty());
        const auto timers = world.host.Of(PLV_FRAMEAPI_TIMER);
        // Stops the test when the count is wrong, before the first element is read from a list
        // that may be empty.
        ASSERT_EQ(timers.size(), 1u) << "the capture is released";
        EXPECT_EQ(timers[0].timer.enable, 0);
    }
}

// A target is invalid when it is a dragged topic, lies below one, or is tied to one through a
// callout. The list with C ahead of A shows that the search goes on past the first dragged topic,
// and a null target counts as valid.
TEST_F(TopicDraggerTest, TargetsInsideOrTiedToTheDraggedTopicsAreInvalid)
{
    CPlvNeuron* a1 = world.Root()->_InsertNewNeuron(a, 2, nullptr);
    CPlvNeuron* onA = AddCallout(a);
    struct Case {
        const char* name;
        std::vector<CPlvNeuron*> dragged;
        CPlvNeuron* target;
        bool invalid;
    };
    const Case cases[] = {
        {"itself", {a}, a, true},
        {"its child", {a}, a1, true},
        {"a sibling", {a}, b, false},
        {"its parent", {a}, head, false},
        {"nothing", {a}, nullptr, false},
        {"the second dragged topic's child", {c, a}, a1, true},
        {"a callout of its boundary", {a}, onA, true},
        {"a callout of another topic", {b}, onA, false},
        {"the central topic under a dragged callout", {onA}, head, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Invalid(test.dragged, test.target), test.invalid) << test.name;
        // Invalid and valid rows follow one another, so the flag has to be cleared as well as set.
        EXPECT_EQ(dragger._GetPreviewDuplicateTarget(), test.invalid ? 1 : 0) << test.name;
    }
}

TEST_F(TopicDraggerTest, CalloutChainsReachThroughRelationshipsAndEndInACircle)
{
    // The callout comments on B's relationship to C: C is reached through its end.
    CPlvRootNerve* root = world.Root();
    auto* relationship = new CPlvSomaRelationship;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), b, nullptr, relationship);
    relationship->_SetEndNeuronUUID(c->_GetInstUUID());
    // The callout below names its relationship by this number; the id is what leads from the
    // callout to B's relationship and on to its end C.
    relationship->_SetItemID(77);
    CPlvNeuron* onRelation = AddCallout(b, 77);
    EXPECT_TRUE(Invalid({c}, onRelation));
    EXPECT_TRUE(Invalid({b}, onRelation));
    EXPECT_FALSE(Invalid({a}, onRelation));

    // Two callouts each held by the other: a damaged map, answered all the same.
    CPlvNeuron* first = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_CALLOUT, nullptr);
    CPlvNeuron* second = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_CALLOUT, nullptr);
    root->_UpdateLink();
    // First is held by second and second by first, so following the holders leads back to the
    // start. The walk has to notice this by itself; otherwise the test would hang instead of
    // failing.
    Link(second, first);
    Link(first, second);
    EXPECT_FALSE(Invalid({a}, first));
    EXPECT_FALSE(_IsLinkedToDragged(second, a));
    // A direct link inside the circle is still found, so ending the walk early must not lose real
    // connections.
    EXPECT_TRUE(_IsLinkedToDragged(first, second));
}

TEST_F(TopicDraggerTest, DragTakesTheSelectedTopicsButNeverTheCentralOne)
{
    std::vector<CPlvNeuron*> list;
    dragger._SetMoveMode(1);
    Range()._SetEditMode(1);
    Range()._SelectNeuron(false, a);
    // The central topic is selected between the other two, so it has to be left out without ending
    // the collection.
    Range()._SelectNeuron(false, head);
    Range()._SelectNeuron(false, c);
    dragger._SetTarget(a);
    ASSERT_TRUE(dragger._CollectDragTopics(&Range(), list));
    EXPECT_THAT(list, testing::UnorderedElementsAre(a, c));

    // One topic refused by its map ends the collection.
    s_refused = c;
    EXPECT_FALSE(dragger._CollectDragTopics(&Range(), list));
    // The list still held A and C from the first call. Failure has to empty it, so that no caller
    // works on an outdated or partial selection.
    EXPECT_TRUE(list.empty());
    // The variable is static, so a leftover address would carry over into later tests.
    s_refused = nullptr;

    // Without a selection the caret topic is taken, with command the topic grabbed.
    Range()._CancelSelection(true);
    Caret(b);
    // Caret, start target and target are three different topics here (B, C and A), which makes it
    // clear which one was taken.
    dragger._SetStartTarget(c);
    ASSERT_TRUE(dragger._CollectDragTopics(&Range(), list));
    EXPECT_THAT(list, ElementsAre(b));
    draggerHit->command = true;
    ASSERT_TRUE(dragger._CollectDragTopics(&Range(), list));
    EXPECT_THAT(list, ElementsAre(c));
    draggerHit->command = false;

    // A new topic is drawn out of the target alone.
    dragger._SetMoveMode(0);
    dragger._SetTarget(b);
    ASSERT_TRUE(dragger._CollectDragTopics(&Range(), list));
    EXPECT_THAT(list, ElementsAre(b));
    // With no selection used and no target held, new-topic mode has nothing to draw from and
    // reports failure.
    dragger._SetTarget(nullptr);
    EXPECT_FALSE(dragger._CollectDragTopics(&Range(), list));
}

TEST_F(TopicDraggerTest, AnUnselectedTargetTakesTheCaret)
{
    std::vector<CPlvNeuron*> list;
    dragger._SetMoveMode(1);
    Range()._SetEditMode(1);
    Caret(a);
    dragger._SetTarget(c);
    ASSERT_TRUE(dragger._CollectDragTopics(&Range(), list));
    // The list holds A while the caret ends up on C: the topics are gathered before the caret
    // moves. In the reverse order the drag would take the target instead of the topic the caret
    // was on.
    EXPECT_THAT(list, ElementsAre(a));
    EXPECT_EQ(Range()._GetTopicPos()->_GetNervePos()._GetNeuron(), c);

    // A selected target leaves the caret where it is.
    Caret(a);
    Canvas()->SetSelected(c->_GetDiagrams()->_GetDiagram(0), true);
    ASSERT_TRUE(dragger._CollectDragTopics(&Range(), list));
    EXPECT_EQ(Range()._GetTopicPos()->_GetNervePos()._GetNeuron(), a);
}

// A drag of A over the laid-out map: every topic drawn, their move zones far away unless
// a test puts one under the pointer, and the caret on A as a drag begin leaves it.
class DropTargetTest : public TopicDraggerTest {
protected:
    DropTargetTest()
    {
        for (CPlvNeuron* topic : {head, a, b, c}) {
            // Topics need the sketch flag to count as drawn for the hit test; AddChild sets it for
            // the children added later.
            topic->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
            topic->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-50000, -50000));
        }
        Caret(a);
        dragger._SetMoveMode(1);
        dragger._SetStartTarget(a);
        dragger._SetTarget(a);
        dragger._SetDragTopics({a});
    }
    // Adds a plain child, places it and gives it the same drawn flag and faraway move zone as the
    // fixture's topics. Probes on a topic use its place plus 1500 and 700, so a child at (20000,
    // 0) is hit at (21500, 700).
    CPlvNeuron* AddChild(CPlvNeuron* parent, int32_t x, int32_t y)
    {
        CPlvRootNerve* root = world.Root();
        CPlvNeuron* child = root->_InsertNewNeuron(parent, 2, nullptr);
        root->_UpdateLink();
        Place(child, x, y);
        child->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
        child->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-50000, -50000));
        return child;
    }
    // Folds a failed hit test and the topic found into one value, so null means that nothing was
    // hit. The side is not looked at.
    CPlvNeuron* HitAt(int64_t x, int64_t y, bool start)
    {
        CPlvNeuron* topic = nullptr;
        int32_t side = -1;
        return dragger._HitTestDropTarget(Pixel(x, y), &topic, &side, start) ? topic : nullptr;
    }
    std::vector<uint32_t> CursorsShown()
    {
        std::vector<uint32_t> shown;
        for (const auto& request : world.host.Of(PLV_FRAMEAPI_CURSOR))
            shown.push_back(request.value);
        return shown;
    }
};

TEST_F(DropTargetTest, TheFirstMoveTakesTheDraggedBranchLaterOnesPassOverIt)
{
    CPlvNeuron* b1 = AddChild(b, 20000, 0);
    // B takes over as the dragged topic, with its child B1 as the probe: the start flag decides
    // whether a topic below the dragged one may be hit.
    Caret(b);
    dragger._SetStartTarget(b);
    dragger._SetDragTopics({b});
    EXPECT_EQ(HitAt(21500, 700, true), b1) << "the start only touches";
    EXPECT_NE(HitAt(21500, 700, false), b1) << "B may not drop under itself";

    // Far from every topic the nearest one answers, unless a floating topic is dragged,
    // which looks only near where it is.
    Caret(a);
    dragger._SetStartTarget(a);
    dragger._SetDragTopics({a});
    EXPECT_NE(HitAt(50000, 50000, false), nullptr);
    // Only the kind of A changes between the two probes. The point is equally far from everything,
    // so the fallback to the nearest topic is what a floating drag does without.
    a->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(HitAt(50000, 50000, false), nullptr);
}

TEST_F(DropTargetTest, TargetSideAndCursorFollowThePointer)
{
    CPlvNeuron* b1 = AddChild(b, 20000, 0);
    // B1 is the dragged topic here, so its parent B can be a target as well as C.
    Caret(b1);
    struct Case {
        const char* where;
        int64_t x;
        int64_t y;
        uint8_t parentGrowth;
        CPlvNeuron* target;
        int32_t side;
        int32_t cursor;
    };
    const Case cases[] = {
        // Inside another topic's box the move preview makes it a child there.
        {"on C", 13500, 6700, 2, c, PLVDRAGSIDE_CHILD, PLVCURSOR_DRAG_VALID},
        {"below C", 13500, 7500, 2, c, PLVDRAGSIDE_AFTER, PLVCURSOR_DRAG_VALID},
        {"on itself", 21500, 700, 2, b1, PLVDRAGSIDE_SELF, PLVCURSOR_DRAG_INVALID},
        {"below its parent", 13500, 1500, 2, b, PLVDRAGSIDE_AFTER, PLVCURSOR_DRAG_VALID},
        // A split parent keeps its child where it is.
        {"below its split parent", 13500, 1500, 0, b1, PLVDRAGSIDE_SELF, PLVCURSOR_DRAG_INVALID},
    };
    for (const Case& test : cases) {
        // The last two rows use the same pointer below B and differ only in this side. With 2, B1
        // may become B's next sibling; with 0 it stays where it is and the cursor turns invalid.
        b->_SetMappingGrowthSide(test.parentGrowth);
        dragger._SetStartTarget(b1);
        // Tracking overwrites the target, so the drag is set up again for each row.
        dragger._SetTarget(b1);
        dragger._SetDragTopics({b1});
        EXPECT_EQ(dragger._TrackDropTarget(Pixel(test.x, test.y)), 2) << test.where;
        EXPECT_EQ(dragger._GetTarget(), test.target) << test.where;
        EXPECT_EQ(dragger._GetDragSide(), test.side) << test.where;
        EXPECT_EQ(dragger._GetCursorType(), test.cursor) << test.where;
        EXPECT_EQ(dragger._GetPreviewDuplicateTarget(), test.cursor == PLVCURSOR_DRAG_INVALID ? 1 : 0) << test.where;
    }
}

TEST_F(DropTargetTest, ModesDecideBeforeThePointerDoes)
{
    // New-topic mode takes no drop test: over the middle of another topic the new topic
    // goes under that topic, never at the pointer over it.
    dragger._SetMoveMode(0);
    dragger._SetPreviewDuplicateTarget(1);
    EXPECT_EQ(dragger._TrackDropTarget(Centre(c)), 2);
    EXPECT_EQ(dragger._GetTarget(), c);
    EXPECT_EQ(dragger._GetDragSide(), PLVDRAGSIDE_CHILD);
    EXPECT_EQ(dragger._GetCursorType(), PLVCURSOR_NEW_TOPIC_SIDE);
    EXPECT_EQ(dragger._GetPreviewDuplicateTarget(), 0);

    // Command with shift detaches: the target becomes the starting target, no side.
    dragger._SetMoveMode(1);
    dragger._SetTarget(c);
    draggerHit->command = true;
    draggerHit->shift = true;
    // The pointer is over B, yet C remains the target and also replaces A as the start target, so
    // the drop test was not consulted.
    EXPECT_EQ(dragger._TrackDropTarget(Pixel(13500, 700)), 2);
    EXPECT_EQ(dragger._GetStartTarget(), c);
    EXPECT_EQ(dragger._GetTarget(), c);
    EXPECT_EQ(dragger._GetDragSide(), PLVDRAGSIDE_FREE);
    EXPECT_EQ(dragger._GetCursorType(), PLVCURSOR_DRAG_COPY);

    // A callout only moves about its topic.
    draggerHit->command = false;
    draggerHit->shift = false;
    // The callout is tied to B and the pointer is over C. The target stays the callout itself,
    // which counts as an invalid drop.
    CPlvNeuron* callout = AddCallout(b);
    dragger._SetStartTarget(callout);
    dragger._SetDragTopics({callout});
    EXPECT_EQ(dragger._TrackDropTarget(Pixel(13500, 6700)), 2);
    EXPECT_EQ(dragger._GetTarget(), callout);
    EXPECT_EQ(dragger._GetDragSide(), PLVDRAGSIDE_SELF);
    EXPECT_EQ(dragger._GetCursorType(), PLVCURSOR_DRAG_INVALID);
}

TEST_F(DropTargetTest, WithoutAPlaceToGoNothingChanges)
{
    // The central topic may drop nowhere: without a target the answer is 0, and over
    // itself the side and cursor stay.
    Caret(head);
    dragger._SetStartTarget(head);
    dragger._SetTarget(nullptr);
    dragger._SetDragTopics({head});
    dragger._SetDragSide(PLVDRAGSIDE_AFTER);
    // The pointer is over B, which would be a possible target for other topics. The answer 0, as
    // opposed to the 2 of a tracked move, tells that nothing was decided.
    EXPECT_EQ(dragger._TrackDropTarget(Pixel(13500, 700)), 0);
    dragger._SetTarget(head);
    EXPECT_EQ(dragger._TrackDropTarget(Pixel(13500, 700)), 0);
    EXPECT_EQ(dragger._GetDragSide(), PLVDRAGSIDE_AFTER);
    EXPECT_EQ(dragger._GetCursorType(), 0);
    // No cursor request at all was sent, so the pointer's look stays as it was too.
    EXPECT_TRUE(CursorsShown().empty());
}

TEST_F(DropTargetTest, EachCursorChangeIsShownOnceAndMarksAnInvalidTarget)
{
    dragger._TrackDropTarget(Pixel(13500, 6700));
    // Still over C, so the target and cursor do not change and no second request may be sent.
    dragger._TrackDropTarget(Pixel(13500, 6800));
    EXPECT_FALSE(Marked(c));
    // Back over A, the dragged topic. Two moves over C and one over A give two cursor requests in
    // total.
    dragger._TrackDropTarget(Pixel(13500, -5300));
    EXPECT_EQ(dragger._GetTarget(), a);
    EXPECT_TRUE(Marked(a)) << "a topic cannot drop on itself";
    EXPECT_THAT(CursorsShown(), ElementsAre(PLVCURSOR_DRAG_VALID, PLVCURSOR_DRAG_INVALID));
}

TEST_F(DropTargetTest, AMoveTracksAndATopicDeletedBetweenMovesEndsTheDrag)
{
    CPlvMotionHelper::_Get().SetGestureMotion(&dragger, false);
    // The first move has to clear this flag, and the one topic point matches the one dragged
    // topic.
    dragger._SetFirstDraw(1);
    dragger._GetTopicPoints() = {CKwzPoint(0, 0)};
    dragger.OnAfterPressMove(Pixel(13500, 6700));
    EXPECT_EQ(dragger._GetFirstDraw(), 0);
    EXPECT_EQ(dragger._GetTarget(), c);
    EXPECT_NE(dragger._GetTopicPoints()[0], CKwzPoint(0, 0));
    // The first move must leave the drag running; if it had ended already, the second move would
    // prove nothing.
    ASSERT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &dragger);

    // A command deletes the target marked invalid between two moves: its mark is not
    // touched again and the drag ends before anything could drop on it.
    dragger._SetCursorType(PLVCURSOR_DRAG_INVALID);
    CPlvRootNerve* root = world.Root();
    // From here on the drag state still names a topic that is gone from the map. The next move has
    // to find this out before using the target, although the pointer itself is over B, which still
    // exists.
    ASSERT_TRUE(root->_DeleteNeuron(root->_GetRootNerveCtx(), c, 1, nullptr));
    draggerHit->handled = false;
    dragger.OnAfterPressMove(Pixel(13500, 700));
    EXPECT_TRUE(draggerHit->handled);
    EXPECT_EQ(dragger._GetTarget(), nullptr);
    EXPECT_EQ(dragger._GetMoveMode(), 0);
    EXPECT_TRUE(dragger._GetDragTopics().empty());
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &motion);
}

TEST_F(DropTargetTest, ACopyTakesOnlyTheTopMostSelectedTopicsWithTheirPoints)
{
    CPlvNeuron* b1 = AddChild(b, 20000, 0);
    Range()._SetEditMode(1);
    for (CPlvNeuron* topic : {b1, a, b})
        Range()._SelectNeuron(false, topic);
    // B1 is a child of B, so copying B brings it along and B1 has to leave the list. It stands
    // first, which shifts the places of the others and shows whether the points move with their
    // topics.
    dragger._SetDragTopics({b1, a, b});
    dragger._SetPressPoint(CKwzPoint(5, 5));
    // The points run parallel to the dragged topics by index: B1 has (1, 1), A has (2, 2) and B
    // has (3, 3). After the reduction (1, 1) must be gone.
    dragger._GetTopicPoints() = {CKwzPoint(1, 1), CKwzPoint(2, 2), CKwzPoint(3, 3)};
    ASSERT_TRUE(dragger._PrepareCopySelection(&marker));
    EXPECT_THAT(dragger._GetDragTopics(), testing::UnorderedElementsAre(a, b));
    ASSERT_EQ(dragger._GetTopicPoints().size(), 2u);
    // The order of the reduced list is left open, so each point is looked up by the topic at the
    // same index.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(dragger._GetTopicPoints()[i], dragger._GetDragTopics()[i] == a ? CKwzPoint(2, 2) : CKwzPoint(3, 3));
    EXPECT_EQ(Range()._GetSelCount(), 2) << "the selection is reduced too";

    // With nothing dragged there is nothing to copy, and the call reports failure.
    dragger._SetDragTopics({});
    EXPECT_FALSE(dragger._PrepareCopySelection(&marker));
}

}  // namespace
