// The topic dragger's drops through the real editing controller and undo manager: each
// release is one undo step that opens with the selection, and undoing it gives the map
// back; a release that must not drop changes nothing and still ends the drag.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/book/CPlvBookContainer.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/shell/clipboard/CPlvClipboard.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/CUndoElement.h"
#include "tests/engine/view/support/TopicDropWorld.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

// A test sets the target and side with Dragging, lets go with Release, and then reads the order of
// the children and the undo list. Every drop is compared with `start`, so a test that adds topics
// or changes the layout must take `start` again before it calls UndoneToStart. That call really
// performs an undo, so it may be made once per recorded step; in the table tests it also resets
// the map for the next case.
class TopicDropTest : public testing::Test, public TopicDropWorld {
protected:
    // The three topics hang under the central one at the same x and 6000 units apart, top to
    // bottom A, B, C. The tests pick their release points by these heights: y = 8000 is below C, y
    // = -12000 is above A.
    TopicDropTest()
    {
        a = Add(head, 12000, -6000);
        b = Add(head, 12000, 0);
        c = Add(head, 12000, 6000);
        start = Shape();
    }
    // These checks stand here and not in the constructor because a fatal assertion returns from
    // its function, which a constructor does not allow. When one fails, the test body is not run.
    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(world.sheet->GetUndoManager() != nullptr);
    }

    // The type codes of the newest undo step's items, oldest first.
    std::vector<std::string> NewestStep()
    {
        // Walks back from the current undo position, so steps that were already undone are not
        // read, and puts each code at the front to end up with the oldest first.
        std::vector<std::string> codes;
        for (int32_t index = Undo()._GetPosition() - 1; index >= 0; --index) {
            CUndoElement& element = Undo().ElementAt(index);
            // The code holds four characters, the first in the highest byte: 0x73656C74 gives 's',
            // 'e', 'l', 't'.
            const uint32_t code = element.GetUndoItem()->GetTypeCode();
            codes.insert(codes.begin(), std::string{static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                                                    static_cast<char>(code >> 8), static_cast<char>(code)});
            // The head is tested after its code was stored, so the step's first item is part of
            // the result. Without the break the walk would run on into older steps.
            if (CPlvUndoManager::IsStepHead(element))
                break;
        }
        return codes;
    }
    // Releases the drag at the map point; whether the drag ended and handled the event.
    bool Release(int64_t x, int64_t y)
    {
        // Cleared first, so that a true value afterwards comes from this release and not from an
        // earlier event.
        keys->handled = false;
        dragger.OnAfterPressUp(Pixel(x, y));
        // The result tells only that the gesture is over: event handled, mode back to 0, no topics
        // held, and the dragger no longer the current gesture. It does not tell whether anything
        // was dropped, so refused drops must return true as well.
        return keys->handled && dragger._GetMoveMode() == 0 && dragger._GetDragTopics().empty() &&
               CPlvMotionHelper::_Get().GetGestureMotion() != &dragger;
    }
    // Every topic drawn, with its move zone far away.
    void DrawAllWithFarMoveZones()
    {
        for (CPlvNeuron* topic : {head, a, b, c}) {
            // The zone's point is far from every place the tests move the pointer to, so that the
            // topics themselves decide the target.
            topic->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
            topic->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-50000, -50000));
        }
    }
    // Undoes the newest step; whether the map is as it started.
    bool UndoneToStart() { return Undo().UndoSteps(marker, 1) && Shape() == start; }

    // The case tables name topics by letter. 'N' gives null until a test has set `made`, and so
    // does a letter not listed here.
    CPlvNeuron* Topic(char name)
    {
        switch (name) {
            case 'H': return head;
            case 'A': return a;
            case 'B': return b;
            case 'C': return c;
            case 'N': return made;
            default: return nullptr;
        }
    }
    // The topics' names in order; N the topic made by the test.
    std::string Names(const std::vector<CPlvNeuron*>& topics)
    {
        // A topic that is none of the known ones becomes '?', so an unexpected child shows up in
        // the compared string instead of being left out. The copy tests use the same mark to
        // recognise copies.
        std::string names;
        for (CPlvNeuron* topic : topics)
            names += topic == made   ? 'N'
                     : topic == head ? 'H'
                     : topic == a    ? 'A'
                     : topic == b    ? 'B'
                     : topic == c    ? 'C'
                                     : '?';
        return names;
    }
    // Returns -1 when the set has no such item, so the tests can check with one comparison that a
    // value was not passed at all.
    static int32_t Item(const CKwzParameterSet& set, uint32_t id)
    {
        CKwzParam value;
        return set.GetItemValue(id, value) ? value.GetInt() : -1;
    }

    // `made` is null except while a test has a topic of its own to be shown as N.
    CPlvNeuron *a = nullptr, *b = nullptr, *c = nullptr, *made = nullptr;
    std::string start;
};

// Dragging sets the target and the side directly, so this covers the release alone; how a move
// finds them is tested further down.
TEST_F(TopicDropTest, ADropOnATargetIsOneUndoStepThatOpensWithTheSelection)
{
    struct Case {
        const char* name;
        const char* dragged;
        char target;
        int32_t side;
        // The central topic's children after the drop.
        const char* children;
    };
    // Several topics arrive in the order of the drag list, not in their order in the map. Dragging
    // "BA" before C therefore gives BAC, although A stood before B. "AB" after C gives CAB.
    const Case cases[] = {
        {"before C", "A", 'C', PLVDRAGSIDE_BEFORE, "BAC"},
        {"after C", "A", 'C', PLVDRAGSIDE_AFTER, "BCA"},
        {"two after C keep their order", "AB", 'C', PLVDRAGSIDE_AFTER, "CAB"},
        {"two before C keep their order", "BA", 'C', PLVDRAGSIDE_BEFORE, "BAC"},
        {"before the central topic: before its first child", "C", 'H', PLVDRAGSIDE_BEFORE, "CAB"},
        {"under B", "A", 'B', PLVDRAGSIDE_CHILD, "BC"},
    };
    for (const Case& test : cases) {
        // Read anew for each case and compared as a difference, so the check does not depend on
        // what is already in the undo list.
        const int32_t steps = Undo()._GetUndoableSteps();
        std::vector<CPlvNeuron*> dragged;
        for (const char* name = test.dragged; *name != 0; ++name)
            dragged.push_back(Topic(*name));
        Dragging(dragged, Topic(test.target), test.side);
        // The focus is taken away first, so that the check below proves the release itself brings
        // it back.
        view->_GetPlvViewHandle()->_SetFocusedTopic(false);
        // The same release point serves all cases, including the one that targets the central
        // topic: the stored target and side decide the drop, not the pointer.
        EXPECT_TRUE(Release(13500, 700)) << test.name;
        EXPECT_TRUE(view->_GetPlvViewHandle()->_IsFocusedTopic()) << test.name;
        EXPECT_EQ(Names(Children(head)), test.children) << test.name;
        EXPECT_EQ(Undo()._GetUndoableSteps(), steps + 1) << test.name;
        // A level of 0 means that every record group opened by the drop was closed again; an open
        // one would swallow the changes that follow.
        EXPECT_EQ(Undo()._GetLevel(), 0) << test.name;
        const std::vector<std::string> step = NewestStep();
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_FALSE(step.empty()) << test.name;
        EXPECT_EQ(step.front(), "selt") << test.name;
        // This item stands for a topic that was moved; a copy's step must not contain it.
        EXPECT_THAT(step, Contains("mapt")) << test.name;
        EXPECT_THAT(step, Contains("pgna")) << test.name;
        EXPECT_THAT(step, Contains("mtot")) << test.name;
        EXPECT_TRUE(UndoneToStart()) << test.name;
    }
    // The last case put A under B, so B must be without children again.
    EXPECT_THAT(Children(b), ElementsAre());

    // Two drops in a row are two steps: one undo takes back only the second.
    Dragging({a}, c, PLVDRAGSIDE_AFTER);
    Release(13500, 700);
    // The first drop turns ABC into BCA, and the second puts B after A, which gives CAB. The first
    // undo must lead back to BCA, and the second to the start.
    const std::string first = Shape();
    Dragging({b}, a, PLVDRAGSIDE_AFTER);
    Release(13500, 700);
    EXPECT_EQ(Names(Children(head)), "CAB");
    ASSERT_TRUE(Undo().UndoSteps(marker, 1));
    EXPECT_EQ(Shape(), first);
    EXPECT_TRUE(UndoneToStart());
}

// Here the move handler has to find the target and side by itself, and the release then uses what
// it stored.
TEST_F(TopicDropTest, ADragMovedBelowATopicAndReleasedPutsTheTopicAfterIt)
{
    DrawAllWithFarMoveZones();
    // The drag starts with A as its own target, so the values checked after the move can only come
    // from the move.
    Dragging({a}, a, PLVDRAGSIDE_SELF);
    // A value of 1 stands for a drag that has had no move yet, and a release in that state drops
    // nothing. The move has to clear it for the drop below to work.
    dragger._SetFirstDraw(1);
    dragger.OnAfterPressMove(Pixel(13500, 7500));
    // Target and side are fatal checks before the release, so a wrong hit is reported as such and
    // not as a wrong order of children.
    ASSERT_EQ(dragger._GetTarget(), c);
    ASSERT_EQ(dragger._GetDragSide(), PLVDRAGSIDE_AFTER);
    EXPECT_TRUE(Release(13500, 7500));
    EXPECT_EQ(Names(Children(head)), "BCA");
    EXPECT_EQ(NewestStep().front(), "selt");
    EXPECT_TRUE(UndoneToStart());
}

// The window may be scrolled anywhere: the topic under the pointer is the target.
TEST_F(TopicDropTest, ADragOverATopicOfAScrolledWindowTargetsThatTopic)
{
    DrawAllWithFarMoveZones();
    // A large scroll range gives the window room to stand at the second origin.
    view->_GetPlvViewHandle()->_SetScrollWidth(2000000);
    view->_GetPlvViewHandle()->_SetScrollHeight(2000000);
    // The map point stays the same while the window's origin changes, so the pointer sits on
    // different pixels. A handler that left out the origin would pass at (0, 0) and miss B at
    // (5000, 3000).
    for (const CKwzPoint origin : {CKwzPoint(0, 0), CKwzPoint(5000, 3000)}) {
        view->_SetViewPos(origin.x, origin.y);
        Dragging({a}, a, PLVDRAGSIDE_SELF);
        dragger._SetFirstDraw(1);
        dragger.OnAfterPressMove(Pixel(14000, 1000));
        EXPECT_EQ(dragger._GetTarget(), b) << origin.x;
        EXPECT_EQ(dragger._GetDragSide(), PLVDRAGSIDE_CHILD) << origin.x;
        // Ends the drag without a release, so nothing is dropped and the next origin starts with a
        // new gesture on the same map.
        dragger.OnFinish();
    }
}

TEST_F(TopicDropTest, ChildrenDroppedOnACollapsedTopicOpenIt)
{
    CPlvNeuron* b1 = Add(b, 20000, 0);
    b->_SetCollapse(true);
    // Taken after B was closed, so that the undo is compared with a map that has B1 in it.
    start = Shape();
    Dragging({a}, b, PLVDRAGSIDE_CHILD);
    EXPECT_TRUE(Release(21500, 700));
    // Dropped as a child, A goes behind the children B already has.
    EXPECT_THAT(Children(b), ElementsAre(b1, a));
    EXPECT_FALSE(b->_GetCollapse());
    EXPECT_TRUE(UndoneToStart());
    EXPECT_TRUE(b->_GetCollapse()) << "the same step closes it again";
}

TEST_F(TopicDropTest, ASiblingDroppedUnderATopicGrowingOutOfASplitParentPinsThatTopic)
{
    // H splits its children; A grows out to its left and holds A1.
    head->_SetMappingGrowthSide(0);
    a->_SetMappingGrowthSide(1);
    CPlvNeuron* a1 = Add(a, -20000, -6000);
    // The growth sides and A1 belong to the starting state here, so it is taken only now.
    start = Shape();
    // Position and size are read before the release because the expected place is computed from
    // where A stood. It is the middle of A's right edge, one unit further out: at (12000, -6000)
    // with a box 4000 wide and 1200 high, this would be (16001, -5400).
    const CKwzPoint at = a->_GetMappingOffset(0);
    CKwzRect box;
    a->_GetNeuronBoundRect(&box, 0);
    // The target is A1, so C becomes a child of A, while the topic that gets pinned is A, the new
    // parent.
    Dragging({c}, a1, PLVDRAGSIDE_BEFORE);
    EXPECT_TRUE(Release(13500, 700));
    EXPECT_THAT(Children(a), ElementsAre(c, a1));
    // A stays beside H where it was, split from the siblings on the right.
    EXPECT_EQ(CKwzPoint(a->_GetHorzLocalOffset(), a->_GetVertLocalOffset()),
              CKwzPoint(at.x + box.Width() + 1, at.y + box.Height() / 2));
    EXPECT_TRUE(a->_GetMappingGrowthSplit());
    const std::vector<std::string> step = NewestStep();
    // The plain target drops need this item only once or more; pinning A has to add its own to the
    // same step, so that one undo takes back both.
    EXPECT_EQ(std::count(step.begin(), step.end(), "pgna"), 2);
    EXPECT_TRUE(UndoneToStart());
    EXPECT_FALSE(a->_GetMappingGrowthSplit());
}

TEST_F(TopicDropTest, CommandAndShiftDetachTheTopicsAsFloatingOnesWhereTheyWereDropped)
{
    keys->command = true;
    keys->shift = true;
    Dragging({a, b}, c, PLVDRAGSIDE_FREE);
    // Read before the release, which ends the drag.
    const CKwzPoint press = dragger._GetPressPoint();
    const tagPOINT release = Pixel(30000, 20000);
    // The expected places come from the pixel converted back to the map, not from (30000, 20000),
    // because a whole pixel need not stand for exactly that point.
    const CKwzPoint at = Tracked(release);
    CKwzRect box;
    a->_GetNeuronBoundRect(&box, 0);
    keys->handled = false;
    dragger.OnAfterPressUp(release);
    EXPECT_THAT(Children(head), ElementsAre(a, b, c)) << "after the loose children, in drag order";
    for (CPlvNeuron* topic : {a, b})
        EXPECT_EQ(topic->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    // Only the dragged topics change their kind; C, although it is the target, stays an ordinary
    // topic.
    EXPECT_EQ(c->_GetKindNeuron(), PLVNEURON_KIND_TOPIC);
    // Each lands at its dragged place, the second one further up by the first one's
    // height and a gap of 1000.
    EXPECT_EQ(CKwzPoint(a->_GetHorzLocalOffset(), a->_GetVertLocalOffset()), at);
    const CKwzPoint offsetB = b->_GetMappingOffset(0);
    EXPECT_EQ(b->_GetHorzLocalOffset(), at.x - press.x + offsetB.x);
    // Each further topic is lifted by the height of the one before it plus the gap. If A is 1200
    // high, B lands 2200 units above the place it was dragged to.
    EXPECT_EQ(b->_GetVertLocalOffset(), at.y - press.y + offsetB.y - (box.Height() + 1000));
    EXPECT_EQ(NewestStep().front(), "selt");
    EXPECT_TRUE(UndoneToStart());
}

TEST_F(TopicDropTest, ATopicDroppedAfterAnAutoScrollLandsUnderThePointer)
{
    keys->command = true;
    keys->shift = true;
    Dragging({a}, c, PLVDRAGSIDE_FREE);
    CPlvViewiOS& platform = *view->_GetPlvViewHandle();
    platform._SetScrollWidth(2000000);
    platform._SetScrollHeight(2000000);
    platform._SetAutoScrollMode(true);
    // The pointer rests at the window's right edge: one tick scrolls the window under it,
    // the gesture replays the pointer as a move, and the button goes up there.
    world.host.mouseX = world.host.clientWidth - 5;
    world.host.mouseY = world.host.clientHeight / 2;
    const tagPOINT pointer{world.host.mouseX, world.host.mouseY};
    // The same pixel is converted before and after the scroll; the difference between the two is
    // what the drop has to take into account.
    const CKwzPoint before = Tracked(pointer);
    ASSERT_TRUE(platform.AutoScrollStep(true));
    dragger.OnAfterPressMove(pointer);
    const CKwzPoint under = Tracked(pointer);
    // Without a real scroll both points would be equal, and the last check would pass even for a
    // drop that used the old position.
    ASSERT_GT(under.x, before.x) << "the window scrolled right";
    dragger.OnAfterPressUp(pointer);
    EXPECT_EQ(a->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(CKwzPoint(a->_GetHorzLocalOffset(), a->_GetVertLocalOffset()), under);
}

// With the side SELF there is no target to go to: the topics are shifted by the drag distance, and
// their order follows from the height at which they land.
TEST_F(TopicDropTest, APlacementDropMovesTheTopicsUnderTheirParentsAndReordersThem)
{
    // A little to the right: only its offsets change.
    Dragging({a}, a, PLVDRAGSIDE_SELF);
    // The new height of -5500 is still above B at 0, so the order must stay as it is.
    const tagPOINT aside = Pixel(15000, -5500);
    // The drag distance, from the press point to the release. A starts without an offset of its
    // own, so afterwards its offset is exactly this distance.
    const CKwzPoint d(Tracked(aside).x - dragger._GetPressPoint().x, Tracked(aside).y - dragger._GetPressPoint().y);
    keys->handled = false;
    dragger.OnAfterPressUp(aside);
    EXPECT_THAT(Children(head), ElementsAre(a, b, c));
    EXPECT_EQ(CKwzPoint(a->_GetHorzLocalOffset(), a->_GetVertLocalOffset()), d);
    EXPECT_THAT(NewestStep(), testing::IsSupersetOf({std::string("selt"), std::string("mapt")}));
    EXPECT_EQ(NewestStep().front(), "selt");
    EXPECT_TRUE(UndoneToStart());

    // A child dragged with its parent goes along with it and keeps its own offsets.
    CPlvNeuron* a1 = Add(a, 20000, -6000);
    start = Shape();
    // The child stands before its parent in the list, so the drop has to look at the whole list to
    // see that A1 is carried along. Shifting both would move A1 twice.
    Dragging({a1, a}, a, PLVDRAGSIDE_SELF);
    // `d` was measured from a press on A alone. With A1 first in the list the press point is set
    // to A's position again, so that the same release gives the same distance.
    dragger._SetPressPoint(a->_GetMappingOffset(0));
    keys->handled = false;
    dragger.OnAfterPressUp(aside);
    EXPECT_EQ(CKwzPoint(a->_GetHorzLocalOffset(), a->_GetVertLocalOffset()), d);
    EXPECT_EQ(CKwzPoint(a1->_GetHorzLocalOffset(), a1->_GetVertLocalOffset()), CKwzPoint(0, 0));
    EXPECT_TRUE(UndoneToStart());

    // Below C: A goes after C in the same step.
    Dragging({a}, a, PLVDRAGSIDE_SELF);
    // The shift and the reorder must together add one step, not two.
    const int32_t steps = Undo()._GetUndoableSteps();
    EXPECT_TRUE(Release(12000, 8000));
    EXPECT_THAT(Children(head), ElementsAre(b, c, a));
    EXPECT_EQ(Undo()._GetUndoableSteps(), steps + 1);
    EXPECT_TRUE(UndoneToStart());

    // An invalid target drops in place too, whatever the side.
    Dragging({a}, c, PLVDRAGSIDE_CHILD);
    // With a valid target this side would put A under C. The mark makes the release ignore target
    // and side, and since y = 8000 is below C, A ends up last under its old parent.
    dragger._SetPreviewDuplicateTarget(1);
    EXPECT_TRUE(Release(12000, 8000));
    EXPECT_THAT(Children(head), ElementsAre(b, c, a));
    EXPECT_TRUE(UndoneToStart());
}

TEST_F(TopicDropTest, ATopicDraggedAcrossASplitParentsCentreChangesSidesAndSplits)
{
    // H splits its children; A grows to its right and is dragged to its left.
    head->_SetGrowthDir(0x0100);
    start = Shape();
    Dragging({a}, a, PLVDRAGSIDE_SELF);
    // A stood at x = 12000, so a release at -16000 lies on the other side of the central topic.
    const tagPOINT left = Pixel(-16000, -5500);
    const CKwzPoint d(Tracked(left).x - dragger._GetPressPoint().x, Tracked(left).y - dragger._GetPressPoint().y);
    // Read before the release, since the expected offset is this branch point plus the drag
    // distance.
    const CKwzPoint end = a->_GetMappingData(0)->GetFiberPt(3);
    keys->handled = false;
    dragger.OnAfterPressUp(left);
    EXPECT_EQ(a->_GetMappingGrowthSide(), 255) << "the layout finds its side again";
    EXPECT_TRUE(a->_GetMappingGrowthSplit()) << "it splits from the children on the right";
    EXPECT_EQ(CKwzPoint(a->_GetHorzLocalOffset(), a->_GetVertLocalOffset()), CKwzPoint(end.x + d.x, end.y + d.y))
        << "placed by its branch end";
    // B did not cross the centre and must keep its place among the children on the right.
    EXPECT_FALSE(b->_GetMappingGrowthSplit());
    // Side and split are checked on their own after this undo, so it must have worked before they
    // are read.
    ASSERT_TRUE(Undo().UndoSteps(marker, 1));
    EXPECT_EQ(Shape(), start);
    EXPECT_EQ(a->_GetMappingGrowthSide(), 2);
    EXPECT_FALSE(a->_GetMappingGrowthSplit());
}

TEST_F(TopicDropTest, ReleasesThatMustNotDropChangeNothingAndRecordNoStep)
{
    // What goes away between the last move and the release; kCentral drags the central
    // topic instead.
    enum Gone { kNone, kTarget, kDragged, kCentral };
    struct Case {
        const char* name;
        uint8_t firstDraw;
        bool command;
        int32_t side;
        Gone gone;
    };
    // The copy cases are refused because this fixture gives the engine no clipboard; the copy
    // fixture further down supplies one. The central topic cannot be moved or copied, whatever the
    // side.
    const Case cases[] = {
        {"no drag move came", 1, false, PLVDRAGSIDE_AFTER, kNone},
        {"the target was deleted since the last move", 0, false, PLVDRAGSIDE_AFTER, kTarget},
        {"a dragged topic was deleted since the last move", 0, false, PLVDRAGSIDE_SELF, kDragged},
        {"a copy without the engine's clipboard to hold it", 0, true, PLVDRAGSIDE_AFTER, kNone},
        {"a copy in place without the engine's clipboard", 0, true, PLVDRAGSIDE_SELF, kNone},
        {"a copy of the central topic in place", 0, true, PLVDRAGSIDE_SELF, kCentral},
        {"the central topic in place", 0, false, PLVDRAGSIDE_SELF, kCentral},
        {"the central topic after C", 0, false, PLVDRAGSIDE_AFTER, kCentral},
    };
    for (const Case& test : cases) {
        // The topic to be lost is an extra one below C. Once it is deleted the map matches `start`
        // again, so any difference after the release comes from the drop.
        CPlvNeuron* gone = test.gone == kTarget || test.gone == kDragged ? Add(head, 12000, 12000) : nullptr;
        CPlvNeuron* dragged = test.gone == kCentral ? head : a;
        // A is still there in the kDragged case, yet it must not move either: one lost topic
        // refuses the whole drop.
        Dragging(test.gone == kDragged ? std::vector<CPlvNeuron*>{a, gone} : std::vector<CPlvNeuron*>{dragged},
                 test.gone == kTarget ? gone : c, test.side);
        dragger._SetFirstDraw(test.firstDraw);
        keys->command = test.command;
        if (gone != nullptr) {
            // Deleted after Dragging, so the dragger still holds the topic when the button goes up
            // and has to notice that it is gone.
            ASSERT_TRUE(root->_DeleteNeuron(root->_GetRootNerveCtx(), gone, 1, nullptr));
        }
        // Counted after the extra topic was added and deleted, so only the release can change the
        // number.
        const int32_t steps = Undo()._GetUndoableSteps();
        EXPECT_TRUE(Release(13500, 700)) << test.name;
        EXPECT_EQ(Shape(), start) << test.name;
        EXPECT_EQ(Undo()._GetUndoableSteps(), steps) << test.name;
        EXPECT_EQ(Undo()._GetLevel(), 0) << test.name;
        keys->command = false;
    }
}

TEST_F(TopicDropTest, ASelectionThatCannotBeRecordedClosesTheGroupAndMovesNothing)
{
    // Puts an empty maker in place for the length of this test, so the selection, which has to be
    // the first item of a step, cannot be recorded.
    PlvSelectionUndoMaker::Scoped missing{PLVSELECTIONUNDOMAKER{}};
    Dragging({a}, c, PLVDRAGSIDE_AFTER);
    EXPECT_TRUE(Release(13500, 700));
    EXPECT_EQ(Shape(), start);
    EXPECT_EQ(Undo()._GetLevel(), 0) << "the group is closed";
    EXPECT_EQ(Undo()._GetUndoableSteps(), 0) << "a history it no longer matches is dropped";
}

// In this mode nothing is moved: the release runs an insert command through the command manager,
// and the topic passed to Dragging is only the one to insert at.
TEST_F(TopicDropTest, NewTopicModeInsertsBesideOrUnderTheTargetAndEditsTheTitle)
{
    struct Case {
        const char* name;
        char target;
        int32_t side;
        CKwzPoint point;
        uint32_t command;
        // The new topic N among the central topic's children, or under B.
        const char* children;
        const char* underB;
    };
    // Command 33025 inserts after a topic and 33026 before it. A child at the pointer uses the
    // same two: y = -2000 lies between A at -6000 and B at 0, so N goes after A, while -9000 is
    // above A, so N goes before it. A topic without children has no sibling to insert beside,
    // hence 33029.
    const Case cases[] = {
        {"before B", 'B', PLVDRAGSIDE_BEFORE, {0, 0}, 33026, "ANBC", ""},
        {"after B", 'B', PLVDRAGSIDE_AFTER, {0, 0}, 33025, "ABNC", ""},
        {"under B, which has no children", 'B', PLVDRAGSIDE_CHILD, {21000, 500}, 33029, "ABC", "N"},
        {"under H between A and B", 'H', PLVDRAGSIDE_CHILD_AT, {12000, -2000}, 33025, "ANBC", ""},
        {"under H above A", 'H', PLVDRAGSIDE_CHILD_AT, {12000, -9000}, 33026, "NABC", ""},
    };
    for (const Case& test : cases) {
        // The recorders collect over the whole test; without clearing them the checks for exactly
        // one command and one notice would fail from the second case on.
        axons.ran.clear();
        axons.sets.clear();
        world.host.rangeNotices.clear();
        // Switched off first, so that the check below shows this release started the editing.
        view->_GetPlvViewHandle()->_SetTopicTextEditMode(false);
        Dragging({Topic(test.target)}, Topic(test.target), test.side, 0);
        // The stored point decides where N goes, which is why the release itself can be at (0, 0)
        // in every case.
        dragger._SetNewTopicPoint(test.point);
        const int32_t steps = Undo()._GetUndoableSteps();
        EXPECT_TRUE(Release(0, 0)) << test.name;
        EXPECT_THAT(axons.ran, ElementsAre(test.command)) << test.name;
        // The insertion leaves the cursor in the new topic. It must be picked up before Names is
        // called, or N would be shown as '?'.
        made = marker->_GetRange()->_GetNeuron();
        EXPECT_EQ(Names(Children(head)), test.children) << test.name;
        EXPECT_EQ(Names(Children(b)), test.underB) << test.name;
        EXPECT_TRUE(view->_GetPlvViewHandle()->_IsTopicTextEditMode()) << test.name;
        EXPECT_THAT(world.host.rangeNotices, ElementsAre(3)) << test.name;
        EXPECT_EQ(Undo()._GetUndoableSteps(), steps + 1) << test.name;
        // Only a child at the pointer is placed there; the others are laid out as their
        // siblings are.
        ASSERT_EQ(axons.sets.size(), 1u) << test.name;
        const bool placed = test.side == PLVDRAGSIDE_CHILD_AT;
        // Item gives -1 for a value that was not passed, so the cases that are not placed must
        // leave out all three.
        EXPECT_EQ(Item(axons.sets[0], 0x4013), placed ? test.point.x : -1) << test.name;
        EXPECT_EQ(Item(axons.sets[0], 0x4014), placed ? test.point.y : -1) << test.name;
        EXPECT_EQ(Item(axons.sets[0], 0x401F), placed ? 1 : -1) << test.name;
        EXPECT_TRUE(UndoneToStart()) << test.name;
        // The undo has taken the topic out of the map, so the pointer must not be compared any
        // further.
        made = nullptr;
    }

    // A tree's central topic starts a new child 4000 units to the side it grows to.
    head->_SetGrowthDir(0x0201);
    head->_SetMappingGrowthSide(1);
    axons.sets.clear();
    Dragging({head}, head, PLVDRAGSIDE_CHILD_AT, 0);
    dragger._SetNewTopicPoint(CKwzPoint(12000, -2000));
    Release(0, 0);
    ASSERT_EQ(axons.sets.size(), 1u);
    // The point's 12000 plus the 4000 units towards the side it grows to.
    EXPECT_EQ(Item(axons.sets[0], 0x4013), 16000);

    // Without a command manager nothing is inserted and no title is edited.
    world.engine.manager = nullptr;
    // Taken again because the topic inserted just above was not undone and the growth settings
    // were changed.
    start = Shape();
    view->_GetPlvViewHandle()->_SetTopicTextEditMode(false);
    world.host.rangeNotices.clear();
    const int32_t steps = Undo()._GetUndoableSteps();
    Dragging({b}, b, PLVDRAGSIDE_AFTER, 0);
    EXPECT_TRUE(Release(0, 0));
    EXPECT_EQ(Shape(), start);
    EXPECT_FALSE(view->_GetPlvViewHandle()->_IsTopicTextEditMode());
    EXPECT_TRUE(world.host.rangeNotices.empty());
    EXPECT_EQ(Undo()._GetUndoableSteps(), steps);
    EXPECT_EQ(Undo()._GetLevel(), 0);
}

// Calls _Reorder directly. A null previous sibling asks for the front, and the result tells
// whether the topic had to move.
TEST_F(TopicDropTest, AReorderMovesATopicAfterItsNewPreviousSiblingOrToTheFront)
{
    // N is a floating child of the central topic, first among its children.
    made = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_FLOATING, nullptr);
    root->_UpdateLink();
    Place(made, 30000, 30000);
    struct Case {
        const char* name;
        char previous;
        char topic;
        bool floatingLast;
        bool moved;
        const char* children;
    };
    // Loose children stay ahead of the plain ones: with N first, C sent to the front lands behind
    // it, giving NCAB. Once N has been moved to the end, the same request gives CABN. N itself
    // already stands first, so nothing is moved.
    const Case cases[] = {
        {"after a later sibling", 'B', 'A', false, true, "NBAC"},
        {"to the front, behind the loose children", 0, 'C', false, true, "NCAB"},
        {"the first child stays", 0, 'N', false, false, "NABC"},
        {"before a plain first child", 0, 'C', true, true, "CABN"},
    };
    for (const Case& test : cases) {
        if (test.floatingLast) {
            // Not recorded: consecutive moves would merge into the reorder's step.
            Undo().SuspendRecord(true);
            ASSERT_TRUE(marker->_MoveTopic(0, c, made, PLV_MOVETOPIC_AFTER));
            Undo().SuspendRecord(false);
        }
        // Taken after N may have been moved, since that move is not recorded and the undo does not
        // take it back.
        start = Shape();
        CKwzPoint offset(0, 0);
        // A release opens its own record group; called directly, the reorder needs one around it
        // to become a single step.
        Undo().BeginRecord();
        const bool moved = dragger._Reorder(marker, test.previous != 0 ? Topic(test.previous) : nullptr, nullptr,
                                            Topic(test.topic), 0, offset);
        Undo().EndRecord();
        EXPECT_EQ(moved, test.moved) << test.name;
        EXPECT_EQ(Names(Children(head)), test.children) << test.name;
        // A case that moved nothing has added no step, so an undo here would take back something
        // older.
        if (moved) {
            EXPECT_TRUE(UndoneToStart()) << test.name;
        }
    }
}

// The connection is an item in B's text that refers to the callout by its id. A floating topic has
// no such connection, so the change of kind must remove the item, and the undo must restore both.
TEST_F(TopicDropTest, ACalloutMadeFloatingLosesItsConnectionInTheSameStep)
{
    CPlvNeuron* callout = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_CALLOUT, nullptr);
    root->_UpdateLink();
    auto* link = new CPlvSomaCallout;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), b, nullptr, link);
    link->_SetCalloutUUID(callout->_GetInstUUID());
    link->_SetConnectNeuronUUID(b->_GetInstUUID());
    link->_SetConnectType(PLVCALLOUT_CONNECT_BOUNDARY);
    // Counted with the connection in place, so that exactly one item may disappear.
    const int32_t items = b->_GetSomaCount(0);
    start = Shape();

    Undo().BeginRecord();
    EXPECT_TRUE(
        CPlvTopicDraggerMotion::_MoveUnder(marker, head, callout, PLV_MOVETOPIC_FIRST_CHILD, PLVNEURON_KIND_FLOATING));
    Undo().EndRecord();
    EXPECT_EQ(callout->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(b->_GetSomaCount(0), items - 1);
    EXPECT_EQ(CPlvTopicDraggerMotion::_FindCalloutLink(root, callout), nullptr);
    // A topic made floating goes after it, behind the loose children.
    Undo().BeginRecord();
    EXPECT_TRUE(
        CPlvTopicDraggerMotion::_MoveUnder(marker, head, c, PLV_MOVETOPIC_FIRST_CHILD, PLVNEURON_KIND_FLOATING));
    Undo().EndRecord();
    // Both moves ask for the first place, yet C ends up behind the callout, which was already
    // loose by then.
    EXPECT_THAT(Children(head), ElementsAre(callout, c, a, b));

    // Each of the two moves had a record group of its own, so two steps have to be undone.
    ASSERT_TRUE(Undo().UndoSteps(marker, 2));
    EXPECT_EQ(Shape(), start);
    EXPECT_EQ(callout->_GetKindNeuron(), PLVNEURON_KIND_CALLOUT);
    EXPECT_EQ(b->_GetSomaCount(0), items);
}

// Copies dragged with the command key go through a scratch map of the engine's clipboard:
// the originals stay, the copies arrive in drag order, and the drop is one undo step.
class TopicCopyDropTest : public TopicDropTest {
protected:
    // Gives the engine the containers and the clipboard that copying needs. The command key is
    // held from the start, so every drag in these tests is a copy.
    TopicCopyDropTest()
    {
        world.engine.bookContainer = &books;
        world.engine.sheetContainer = &world.sheets;
        world.engine.clipboard = &clipboard;
        for (CPlvNeuron* topic : {a, b, c})
            Title(topic, topic == a ? L"a" : topic == b ? L"b" : L"c");
        // Taken again so that the starting state includes the titles.
        start = Shape();
        keys->command = true;
    }
    // The clipboard is a member of this class and is destroyed before the world in the base class,
    // so the engine's pointer to it is cleared first.
    ~TopicCopyDropTest() override { world.engine.clipboard = nullptr; }
    static void Title(CPlvNeuron* topic, const wchar_t* title)
    {
        topic->_GetMainTextList()->_GetHeadPara()->_InsertText(0, 1, title, false);
    }
    // The topics' names: the originals upper case, a copy by its title.
    std::string Named(const std::vector<CPlvNeuron*>& topics)
    {
        // An original is recognised by its pointer and a copy only by the first letter of its
        // title, since both carry the same title. "ABCa" thus means that the three originals are
        // in place and a copy of A comes last.
        std::string names;
        for (CPlvNeuron* topic : topics) {
            const std::string name = Names({topic});
            if (name != "?") {
                names += name;
                continue;
            }
            CKwzPara* para = topic->_GetMainTextList()->_GetHeadPara();
            names += para->_IsEmpty() ? '?' : static_cast<char>(para->_GetChar(para->_GetBufBegin()));
        }
        return names;
    }

    CPlvBookContainer books{&world.engine};
    CPlvClipboard clipboard{&world.engine};
};

TEST_F(TopicCopyDropTest, CopiesGoToTheTargetInDragOrderAsOneStep)
{
    struct Case {
        const char* name;
        const char* dragged;
        char target;
        int32_t side;
        // The central topic's children after the drop, and B's.
        const char* children;
        const char* underB;
    };
    // Copies follow the drag list just as moved topics do: "AB" after A gives A, a, b, B, C, and
    // "BA" before A gives b, a, A, B, C.
    const Case cases[] = {
        {"after C", "A", 'C', PLVDRAGSIDE_AFTER, "ABCa", ""},
        {"two after A", "AB", 'A', PLVDRAGSIDE_AFTER, "AabBC", ""},
        {"before C", "A", 'C', PLVDRAGSIDE_BEFORE, "ABaC", ""},
        {"two before the first child", "BA", 'A', PLVDRAGSIDE_BEFORE, "baABC", ""},
        {"before the central topic", "C", 'H', PLVDRAGSIDE_BEFORE, "cABC", ""},
        {"under B", "AC", 'B', PLVDRAGSIDE_CHILD, "ABC", "ac"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int32_t steps = Undo()._GetUndoableSteps();
        std::vector<CPlvNeuron*> dragged;
        for (const char* name = test.dragged; *name != 0; ++name)
            dragged.push_back(Topic(*name));
        Dragging(dragged, Topic(test.target), test.side);
        EXPECT_TRUE(Release(13500, 700));
        EXPECT_EQ(Named(Children(head)), test.children);
        EXPECT_EQ(Named(Children(b)), test.underB);
        EXPECT_EQ(Undo()._GetUndoableSteps(), steps + 1);
        EXPECT_EQ(Undo()._GetLevel(), 0);
        const std::vector<std::string> step = NewestStep();
        ASSERT_FALSE(step.empty());
        EXPECT_EQ(step.front(), "selt");
        EXPECT_THAT(step, Contains("tidu"));
        EXPECT_THAT(step, testing::Not(Contains("mapt"))) << "the originals do not move";
        // Checked after every case, so a scratch map left behind is found at the drop that left
        // it.
        EXPECT_EQ(books.GetBookCount(), 0u) << "the scratch map is gone";
        EXPECT_TRUE(UndoneToStart());
    }
}

TEST_F(TopicCopyDropTest, CopiesInPlaceStayUnderTheParentAtTheDropPoint)
{
    // One copy of A released below C: after C, at the drop point.
    Dragging({a}, a, PLVDRAGSIDE_SELF);
    // This is below C at 6000, so the copy comes last, while the original A keeps both its place
    // and its offset.
    const tagPOINT below = Pixel(12000, 8000);
    const CKwzPoint drop = Tracked(below);
    EXPECT_TRUE(Release(12000, 8000));
    ASSERT_EQ(Named(Children(head)), "ABCa");
    CPlvNeuron* copy = Children(head).back();
    EXPECT_EQ(CKwzPoint(copy->_GetHorzLocalOffset(), copy->_GetVertLocalOffset()), drop);
    EXPECT_EQ(CKwzPoint(a->_GetHorzLocalOffset(), a->_GetVertLocalOffset()), CKwzPoint(0, 0));
    EXPECT_EQ(NewestStep().front(), "selt");
    EXPECT_TRUE(UndoneToStart());

    // Two copies released above the first child go first, in drag order.
    Dragging({b, c}, b, PLVDRAGSIDE_SELF);
    // This is above A at -6000, so both copies go to the front while B and C stay where they were.
    EXPECT_TRUE(Release(12000, -12000));
    EXPECT_EQ(Named(Children(head)), "bcABC");
    EXPECT_TRUE(UndoneToStart());

    // A floating topic's copy is floating too, at the drop point.
    CPlvNeuron* loose = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_FLOATING, nullptr);
    root->_UpdateLink();
    Place(loose, -20000, 8000);
    Title(loose, L"f");
    start = Shape();
    Dragging({loose}, loose, PLVDRAGSIDE_SELF);
    const tagPOINT aside = Pixel(-26000, 12000);
    const CKwzPoint at = Tracked(aside);
    keys->handled = false;
    dragger.OnAfterPressUp(aside);
    const std::vector<CPlvNeuron*> children = Children(head);
    // A, B, C, the loose topic and its copy.
    ASSERT_EQ(children.size(), 5u);
    // The loose topic is not one of the fixture's letters, so it too is named by its title "f";
    // only the pointer tells it from its copy.
    const auto twin = std::find_if(children.begin(), children.end(),
                                   [&](CPlvNeuron* topic) { return Named({topic}) == "f" && topic != loose; });
    ASSERT_NE(twin, children.end());
    EXPECT_EQ((*twin)->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(CKwzPoint((*twin)->_GetHorzLocalOffset(), (*twin)->_GetVertLocalOffset()), at);
    EXPECT_TRUE(UndoneToStart());
}

TEST_F(TopicCopyDropTest, TheUsersClipboardCopyStaysHeld)
{
    // Stands for something the user copied earlier. The drag has to use the clipboard's machinery
    // without replacing what is held there.
    IPlvDataSource* held = clipboard.CreateDataSource();
    ASSERT_NE(held, nullptr);
    Dragging({a}, c, PLVDRAGSIDE_AFTER);
    EXPECT_TRUE(Release(13500, 700));
    EXPECT_EQ(Named(Children(head)), "ABCa");
    EXPECT_EQ(books.GetBookCount(), 1u) << "only the held copy's book: the scratch was not held";
    IPlvDataObject* object = clipboard.GetDataObject();
    ASSERT_NE(object, nullptr);
    // The reference handed out by GetDataObject is given back before the count is read, so that it
    // cannot add to it.
    object->Release();
    // The test gives up its own reference here, and the one that remains is the clipboard's.
    EXPECT_EQ(held->Release(), 1u) << "the clipboard still holds the user's copy";
}

}  // namespace
