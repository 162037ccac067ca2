// The selection rectangle of a press on empty map and the hand-over to the resizing and
// reshaping motions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Plays presses, moves and releases on the default motion and checks the resulting selection,
// caret, host requests and current gesture motion. A press on empty map starts a selection
// rectangle, and the release turns the topics it caught into a selection. A move over a topic's or
// picture's edge instead offers the gesture to a resizing motion, which becomes current only if it
// accepts. What lies under the pointer is decided by Hit, so it has to be called before the event
// it is meant for.
class DefaultMotionDragTest : public DefaultMotionTest {
protected:
    // Presses on empty map at the first map point, drags to the second and releases.
    void Rectangle(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
    {
        Hit(nullptr);
        motion.OnAfterPressDown(Pixel(x0, y0));
        motion.OnAfterPressMove(Pixel(x1, y1));
        motion.OnAfterPressUp(Pixel(x1, y1));
    }
};

TEST_F(DefaultMotionDragTest, RectangleCatchesBoxesByItsEdges)
{
    const CKwzRect box = Box(a);
    const int64_t l = box.left, t = box.top, r = box.right, btm = box.bottom;
    struct Case {
        const char* name;
        CKwzRect rect;
        bool caught;
    };
    // The comparison is uneven: a rectangle ending exactly at the box's left or top misses it, and
    // one unit further, at l + 1, catches it. A rectangle starting exactly on the box's right or
    // bottom does catch it.
    const Case cases[] = {
        {"right edge on the box's left", CKwzRect(l - 1000, t, l, btm), false},
        {"right edge just inside", CKwzRect(l - 1000, t, l + 1, btm), true},
        {"left edge on the box's right", CKwzRect(r, t, r + 1000, btm), true},
        {"bottom edge on the box's top", CKwzRect(l, t - 1000, r, t), false},
        {"top edge on the box's bottom", CKwzRect(l, btm, r, btm + 1000), true},
        {"box wholly inside, edges shared", CKwzRect(l, t, r, btm), true},
        {"beside the box", CKwzRect(r + 10, t, r + 1000, btm), false},
    };
    for (const Case& test : cases) {
        // Each call starts a new list, which is why a miss after a hit leaves it empty.
        motion._CollectTopicsInRect(test.rect);
        EXPECT_EQ(motion._GetCaughtNeurons(), test.caught ? std::vector<CPlvNeuron*>{a} : std::vector<CPlvNeuron*>{})
            << test.name;
    }
    // Caught topics come in tree order.
    motion._CollectTopicsInRect(CKwzRect(-20000, -20000, 40000, 20000));
    EXPECT_EQ(motion._GetCaughtNeurons(), (std::vector<CPlvNeuron*>{head, a, b, c}));
}

TEST_F(DefaultMotionDragTest, RectangleDrawnEitherWaySelectsTheSameTopics)
{
    const CKwzRect around(Box(a).left - 500, Box(a).top - 500, Box(b).right + 500, Box(b).bottom + 500);
    // The four pairs run along both diagonals in both directions, so three of them have start and
    // end swapped in at least one axis and need putting in order.
    const CKwzPoint corners[][2] = {
        {{around.left, around.top}, {around.right, around.bottom}},
        {{around.right, around.bottom}, {around.left, around.top}},
        {{around.right, around.top}, {around.left, around.bottom}},
        {{around.left, around.bottom}, {around.right, around.top}},
    };
    for (const auto& corner : corners) {
        // Selection, edit mode and caret are set back for each direction. Otherwise the topics
        // selected by the previous round could make this one pass.
        Range()._CancelSelection(true);
        Range()._SetEditMode(1);
        Caret(head);
        world.host.requests.clear();
        Rectangle(corner[0].x, corner[0].y, corner[1].x, corner[1].y);
        EXPECT_THAT(Selected(), UnorderedElementsAre(a, b));
        EXPECT_TRUE(hit->handled);
        EXPECT_FALSE(motion.isSelectDrag());
        // The capture timer ran from the press to the release.
        const auto timers = world.host.Of(PLV_FRAMEAPI_TIMER);
        ASSERT_EQ(timers.size(), 2u);
        EXPECT_EQ(timers[0].timer.enable, 1);
        EXPECT_EQ(timers[1].timer.enable, 0);
    }
}

TEST_F(DefaultMotionDragTest, OneCaughtTopicLeavesTheCaretAndCommandToggles)
{
    Range()._SetEditMode(1);
    const CKwzRect aroundA(Box(a).left - 500, Box(a).top - 500, Box(a).right + 500, Box(a).bottom + 500);
    Rectangle(aroundA.left, aroundA.top, aroundA.right, aroundA.bottom);
    // A single caught topic is not put in the selection; the caret moves to it instead.
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_EQ(Range()._GetTopicPos()->_GetNervePos()._GetNeuron(), a);

    // With command, a rectangle over A and B removes the selected A and adds B.
    Range()._SelectNeuron(false, a);
    Range()._SelectNeuron(false, c);
    hit->command = true;
    // A and C are selected and the rectangle covers A and B. A is toggled off, B is toggled on,
    // and C, outside the rectangle, is left alone.
    Rectangle(aroundA.left, aroundA.top, Box(b).right + 500, Box(b).bottom + 500);
    EXPECT_THAT(Selected(), UnorderedElementsAre(b, c));
}

TEST_F(DefaultMotionDragTest, ShortDragSelectsNothingAndDropsTheFocus)
{
    Range()._SetEditMode(1);
    Range()._SelectNeuron(false, a);
    Range()._SelectNeuron(false, b);
    const tagPOINT start = Centre(a);
    // The points below lie near the centre of A, but the hit reports nothing there, so the press
    // counts as one on empty map.
    Hit(nullptr);
    motion.OnAfterPressDown(tagPOINT{start.x - 60, start.y});
    // The pointer has moved only 2 pixels each way, which is too short for a rectangle. The
    // release acts as a click on empty map: it clears both topics, leaves the edit mode and
    // reports the loss of focus.
    motion.OnAfterPressUp(tagPOINT{start.x - 58, start.y + 2});
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_EQ(Range()._GetEditMode(), 0u);
    EXPECT_FALSE(hit->handled);
    EXPECT_THAT(world.host.rangeNotices, ElementsAre(PLVRANGENOTIFY_FOCUS_LOST));
}

TEST_F(DefaultMotionDragTest, ScrollingMovesTheOriginOnlyWhileARectangleIsDrawn)
{
    // No press has been made yet, so the scroll has to be ignored. A later scroll by 5, -3 moves
    // the pressed point 100, 50 to 105, 47, keeping the origin on the same spot of the map.
    motion.OnScroll(7, 7);
    EXPECT_EQ(motion._GetDragSelectOrigin().x, 0);
    Hit(nullptr);
    motion.OnAfterPressDown(tagPOINT{100, 50});
    motion.OnScroll(5, -3);
    EXPECT_EQ(motion._GetDragSelectOrigin().x, 105);
    EXPECT_EQ(motion._GetDragSelectOrigin().y, 47);
}

TEST_F(DefaultMotionDragTest, TopicEdgeHandsOverToTheResizerUnlessRefused)
{
    Range()._SetEditMode(1);
    Hit(a, 0, 3, 1);
    motion.OnAfterMouseMove(Centre(a));
    ASSERT_EQ(resizer.begins.size(), 1u);
    EXPECT_EQ(resizer.begins[0].object, a);
    EXPECT_EQ(resizer.begins[0].view, view);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &resizer);
    EXPECT_TRUE(world.host.Of(PLV_FRAMEAPI_CURSOR).empty()) << "the edge leaves the cursor to the resizer";

    // Already current: nothing is asked again.
    motion.OnAfterMouseMove(Centre(a));
    EXPECT_EQ(resizer.begins.size(), 1u);

    // The resizer has to give up its turn first. While it is current a move asks nothing, and the
    // read-only check below would pass for the wrong reason.
    CPlvMotionHelper::_Get().Restore();
    marker.readOnly = true;
    motion.OnAfterMouseMove(Centre(a));
    EXPECT_EQ(resizer.begins.size(), 1u) << "a read-only map is not resized";
    marker.readOnly = false;
    // A resizer that refuses is still asked, so the count rises to 2, but the default motion stays
    // current.
    resizer.accepts = false;
    motion.OnAfterMouseMove(Centre(a));
    EXPECT_EQ(resizer.begins.size(), 2u);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &motion);
}

TEST_F(DefaultMotionDragTest, TopicEdgeOverItsPictureOrWithItsPictureSelectedKeepsTheResizerOut)
{
    Range()._SetEditMode(1);
    CPlvSomaPicture* picture = AddPicture(b);
    // The picture lies over the whole box: an edge there belongs to the picture.
    Hit(b, 0, 3, 1);
    motion.OnAfterMouseMove(Centre(b));
    EXPECT_TRUE(resizer.begins.empty());

    // Moved off the box, the edge is the topic's again, unless the picture is the
    // selected caret item.
    picture->_GetMappingData(0)->m_horzOffset = 100000;
    motion.OnAfterMouseMove(Centre(b));
    EXPECT_EQ(resizer.begins.size(), 1u);
    // Without this the resizer would still be current and the count would stay at 1 whatever the
    // picture's state.
    CPlvMotionHelper::_Get().Restore();
    IPresentObject* diagram = NewDiagram(picture, -1, CKwzRect(0, 0, 100, 100));
    picture->_GetDiagrams()->_SetDiagram(diagram, 0);
    Canvas()->SetSelected(diagram, true);
    CPlvTopicPos2 caret;
    // The caret names the picture by its index among the topic's components. Both this and the
    // selected diagram are set up before the move.
    caret._GetNervePos()._Set(b->_GetParentNerve(), b, b->_FindSomaComponentPos(picture));
    Range()._SetTopicPos(&caret, 1);
    motion.OnAfterMouseMove(Centre(b));
    EXPECT_EQ(resizer.begins.size(), 1u);
}

TEST_F(DefaultMotionDragTest, SelectedPictureHandsOverNearItsEdgeOnly)
{
    CPlvSomaPicture* picture = AddPicture(b);
    const CPlvNeuron* owner = b;
    const CKwzPoint at = b->_GetMappingOffset(0);
    const CKwzRect box(at.x, at.y, at.x + picture->_GetRect(0).Width(), at.y + picture->_GetRect(0).Height());
    // The width makes sure that a point 1000 units from the left side is also well away from the
    // right side.
    ASSERT_GT(box.Width(), 2000);
    IPresentObject* diagram = NewDiagram(picture, -1, box);
    picture->_GetDiagrams()->_SetDiagram(diagram, 0);
    Range()._SetEditMode(1);

    // Not selected: no hand-over anywhere.
    Hit(picture, -1, 3, 1);
    motion.OnAfterMouseMove(Pixel(box.left + 60, box.top + 1000));
    EXPECT_TRUE(pictureResizer.begins.empty());

    Canvas()->SetSelected(diagram, true);
    // The hit code changes together with the point: 6 for the inside and 3 for the edge.
    Hit(picture, -1, 6, 1);
    motion.OnAfterMouseMove(Pixel(box.left + 1000, box.top + 1000));
    EXPECT_TRUE(pictureResizer.begins.empty()) << "well inside";
    Hit(picture, -1, 3, 1);
    motion.OnAfterMouseMove(Pixel(box.left + 60, box.top + 1000));
    ASSERT_EQ(pictureResizer.begins.size(), 1u);
    EXPECT_EQ(pictureResizer.begins[0].object, picture);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &pictureResizer);
    EXPECT_TRUE(hit->handled);
    // Handing over the gesture must not move the picture to another topic.
    EXPECT_EQ(picture->_GetOwnerNeuron(), owner);
}

}  // namespace
