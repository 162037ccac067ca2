// The picture resizer over a small laid-out map with a picture on topic B: the cursors of
// the handles, the scale applied as one undo step, leaving into the inner area or on a
// press off the handles, and a picture deleted during the resize.
#include "engine/view/motion/CPlvSomaPictureResizerMotion.h"

#include <gtest/gtest.h>

#include "drawing/IPresentGesture.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/view/motion/CPlvTopicResizerMotion.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"
#include "tests/engine/view/support/MotionUndo.h"

namespace {

// The fixture drives the resizer through a scripted handler: a test sets the status, cursor or
// trace the handler is to report, then calls the resizer's event methods itself. The steps of a
// resize are Begin(), a press with the handler on a handle, Trace() for the outcome, and the
// release. Points are given relative to `box`, so a test chooses between the border and the inner
// area by position alone.
class PictureResizerTest : public DefaultMotionTest {
protected:
    PictureResizerTest()
    {
        marker.sheet = &sheet;
        marker.recordsUndo = true;
        resizer = PlvGetSomaPictureResizerMotion();
        if (resizer != nullptr)
            handler = static_cast<ScriptedMotion*>(resizer->GetPresentMotion());
        picture = AddPicture(b);
        const CKwzPoint at = b->_GetMappingOffset(0);
        // The picture's rectangle gives only the size; the position is the topic's offset on the
        // map. The diagram gets this same box, so Border() and Inner() fall where the picture is
        // taken to lie.
        box = CKwzRect(at.x, at.y, at.x + picture->_GetRect(0).Width(), at.y + picture->_GetRect(0).Height());
        picture->_GetDiagrams()->_SetDiagram(NewDiagram(picture, -1, box), 0);
    }
    // The resizer is not owned by the fixture, so a resize still open must end before the view and
    // picture of this test go away.
    ~PictureResizerTest() override { resizer->OnFinish(); }
    void SetUp() override
    {
        DefaultMotionTest::SetUp();
        ASSERT_NE(resizer, nullptr);
        ASSERT_NE(handler, nullptr);
        // Inner() lies 1000 right of the left edge; a width over 2000 keeps it at least as far
        // from the right edge.
        ASSERT_GT(box.Width(), 2000);
    }
    void Begin()
    {
        ASSERT_TRUE(resizer->_BeginResize(view, Border(), picture));
        // The tests bypass the default motion, so the resizer is made current by hand; Current()
        // would fail otherwise. Clearing `handled` then makes later checks see only what the
        // tested event did.
        CPlvMotionHelper::_Get().SetGestureMotion(resizer, false);
        handler->handled = false;
    }
    // A point on the picture's left border, within the handles' reach.
    tagPOINT Border() { return Pixel(box.left + 60, box.top + 1000); }
    tagPOINT Inner() { return Pixel(box.left + 1000, box.top + 1000); }
    // Scales are in thousandths: 1500 turns a width of 7200 into 10800. Kind 1 is the one applied
    // as a scale.
    void Trace(uint8_t kind, int32_t scaleX, int32_t scaleY)
    {
        handler->handlerStatus = PLVHANDLER_TRACED;
        handler->traced = true;
        handler->modify = PresentModify{kind, scaleX, scaleY, 0, 0, 0};
    }
    // The picture's size as its properties give it.
    void Size(int32_t width, int32_t height)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PICTURE), false);
        set.SetInt(PLVPICTURE_ITEM_CX, KWZ_PARAM_UINT32, width);
        set.SetInt(PLVPICTURE_ITEM_CY, KWZ_PARAM_UINT32, height);
        IPlvCtrl* control = static_cast<CPlvSomaComponent*>(picture);
        ASSERT_TRUE(control->SetProperties(set.GetInterface()));
        // The expected sizes are worked out from this width, so it has to be in place before the
        // resize starts.
        ASSERT_EQ(picture->_GetWidth(), width);
    }
    bool Current() { return CPlvMotionHelper::_Get().GetGestureMotion() == resizer; }

    ScopedSelectionUndo selections;
    TestSheet sheet;
    CPlvSomaPictureResizerMotion* resizer = nullptr;
    ScriptedMotion* handler = nullptr;
    CPlvSomaPicture* picture = nullptr;
    CKwzRect box;
};

TEST_F(PictureResizerTest, TheTracedScaleIsAppliedAsOneUndoStep)
{
    struct Case {
        const char* name;
        int32_t width, height;
        uint8_t kind;
        int32_t scaleX, scaleY;
        int32_t newWidth, newHeight;
        int steps;
    };
    // 7201 × 999 / 1000 is 7193.799, which gives 7194 where cutting off would give 7193. A scale
    // of 0 on one axis rejects the whole trace: the height stays 3600 although its own scale of
    // 1500 would make it 5400.
    const Case cases[] = {
        {"wider", 7200, 3600, 1, 1500, 1000, 10800, 3600, 1},
        {"rounded to the nearest unit", 7201, 3600, 1, 999, 1000, 7194, 3600, 1},
        {"unchanged size", 7200, 3600, 1, 1000, 1000, 7200, 3600, 0},
        {"scale below one", 7200, 3600, 1, 0, 1500, 7200, 3600, 0},
        {"not a scale", 7200, 3600, 2, 1500, 1500, 7200, 3600, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A sheet of its own for each case starts the undo counts at zero, so `steps` can be
        // compared directly.
        TestSheet other;
        marker.sheet = &other;
        Size(test.width, test.height);
        Begin();
        handler->handlerStatus = PLVHANDLER_ON_HANDLE;
        resizer->OnAfterPressDown(Border());
        EXPECT_TRUE(Current()) << "a press on a handle starts the trace";
        Trace(test.kind, test.scaleX, test.scaleY);
        resizer->OnAfterPressUp(Border());
        EXPECT_EQ(picture->_GetWidth(), test.newWidth);
        EXPECT_EQ(picture->_GetHeight(), test.newHeight);
        EXPECT_EQ(other.undo.begins, test.steps);
        EXPECT_EQ(other.undo.ends, test.steps);
        if (test.steps == 1) {
            // Read only when a step is expected, since without one the list may have no first
            // item. The selection record comes first in the step.
            EXPECT_EQ(other.undo.items[0]->GetTypeCode(), TestSelectionItem::kType);
            EXPECT_TRUE(resizer->_GetRunResize());
        }
        EXPECT_FALSE(Current()) << "the release leaves";
        EXPECT_TRUE(handler->handled);
        // `other` ends with this pass, so the marker must not go on pointing at it.
        marker.sheet = &sheet;
    }
}

TEST_F(PictureResizerTest, CursorFollowsTheHandle)
{
    struct Case {
        uint8_t handlerCursor;
        int32_t answer;
        uint32_t cursor;
    };
    // Handler cursors 2 and 3 share one host cursor, as do 4 and 5. For 0 and 8 the answer is 0:
    // nothing is sent to the host and the event is left unhandled.
    const Case cases[] = {{1, 1, 14}, {2, 1, 10}, {3, 1, 10}, {4, 1, 11}, {5, 1, 11}, {0, 0, 0}, {8, 0, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.handlerCursor);
        Begin();
        // Drops requests made up to here, so the count below is that of OnSetCursor alone.
        world.host.requests.clear();
        handler->handlerCursor = test.handlerCursor;
        EXPECT_EQ(resizer->OnSetCursor(Border()), test.answer);
        EXPECT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR).size(), test.answer == 1 ? 1u : 0u);
        EXPECT_EQ(resizer->_GetCursorType(), test.cursor);
        EXPECT_EQ(handler->handled, test.answer == 1);
        resizer->OnFinish();
    }
}

TEST_F(PictureResizerTest, InnerAreaAndPressesOffTheHandlesLeave)
{
    Begin();
    resizer->OnAfterMouseMove(Border());
    EXPECT_TRUE(Current()) << "on the border the resizer stays";
    resizer->OnAfterMouseMove(Inner());
    EXPECT_FALSE(Current()) << "inside, the default motion takes over";
    EXPECT_TRUE(handler->handled);
    EXPECT_EQ(resizer->_GetPicture(), nullptr);

    // A drag the handler traces goes on wherever the pointer is; without a trace the
    // drag leaves inside too.
    Begin();
    handler->handlerStatus = PLVHANDLER_TRACING;
    resizer->OnAfterPressMove(Inner());
    EXPECT_TRUE(Current());
    handler->handlerStatus = 0;
    resizer->OnAfterPressMove(Border());
    EXPECT_TRUE(Current());
    resizer->OnAfterPressMove(Inner());
    EXPECT_FALSE(Current());

    Begin();
    // The press is at Border(), where a move kept the resizer, so it is the handler's status and
    // not the position that ends it.
    handler->handlerStatus = 0;
    resizer->OnAfterPressDown(Border());
    EXPECT_FALSE(Current()) << "a press off the handles";
    EXPECT_TRUE(handler->handled);
}

TEST_F(PictureResizerTest, APictureDeletedDuringTheResizeEndsItWithoutAnEdit)
{
    Begin();
    handler->handlerStatus = PLVHANDLER_ON_HANDLE;
    resizer->OnAfterPressDown(Border());
    CPlvRootNerve* root = world.Root();
    // Deleting the topic takes its picture along, between the press and the release.
    ASSERT_TRUE(root->_DeleteNeuron(root->_GetRootNerveCtx(), b, 1, nullptr));
    // Doubling both sides would be a valid edit, so the missing undo step comes from the deleted
    // picture and not from an unusable scale.
    Trace(1, 2000, 2000);
    resizer->OnAfterPressUp(Border());
    EXPECT_EQ(sheet.undo.begins, 0);
    EXPECT_FALSE(Current());
    EXPECT_EQ(resizer->_GetPicture(), nullptr);
}

TEST_F(PictureResizerTest, TheDefaultMotionHandsThePictureToTheRealResizer)
{
    // Only the picture resizer's entry is filled, with the function that finds the motion and the
    // one that begins it. Begin() is not called in this test: the resizer has to become current
    // through the hand-over itself.
    PlvHandOverMotions::Scoped real{PLVHANDOVERMOTIONS{
        {}, {[]() -> CPlvMotion* { return PlvGetSomaPictureResizerMotion(); }, &PlvBeginPictureResizer}, {}, {}}};
    Hit(picture, -1, 3, 1);
    EXPECT_TRUE(motion._TryPictureResizer(Border()));
    EXPECT_TRUE(Current());
    EXPECT_EQ(resizer->_GetPicture(), picture);
    EXPECT_EQ(resizer->_GetNeuron(), b);
    EXPECT_EQ(resizer->_GetView(), view);
}

}  // namespace
