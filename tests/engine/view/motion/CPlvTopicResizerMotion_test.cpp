// The topic resizer over a small laid-out map: the cursors over a topic's handles, the
// topics a resize takes, the resize applied as one undo step, and leaving without an edit
// when a topic it remembers is gone.
#include "engine/view/motion/CPlvTopicResizerMotion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drawing/IPresentGesture.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"
#include "tests/engine/view/support/MotionUndo.h"

namespace {

using testing::ElementsAre;

// Drives the resizer without a real pointer: a test scripts what the handler reports (status,
// cursor, traced scales) and then calls the resizer's event methods itself. Whether the resizer
// stays or leaves is read from the gesture's motion, and edits are counted in the sheet's undo
// record. The motions are fetched, not owned, so their state can outlast one test.
class TopicResizerTest : public DefaultMotionTest {
protected:
    TopicResizerTest()
    {
        marker.sheet = &sheet;
        marker.recordsUndo = true;
        resizer = PlvGetTopicResizerMotion();
        fallback = PlvGetDefaultMotion();
        // A constructor cannot use the ASSERT macros, so it stops here and SetUp reports the
        // failure. A missing fallback is caught there too, because handler then stays null.
        if (resizer == nullptr || fallback == nullptr)
            return;
        fallback->_SetPresentView(view);
        handler = static_cast<ScriptedMotion*>(resizer->GetPresentMotion());
    }
    ~TopicResizerTest() override { resizer->OnFinish(); }
    void SetUp() override
    {
        DefaultMotionTest::SetUp();
        ASSERT_NE(resizer, nullptr);
        ASSERT_NE(handler, nullptr);
    }

    // Plain static function, since the validator takes a function pointer; that is why the refused
    // topic is a static as well. A refusal is a null nerve. With s_refused null, only a position
    // without a topic is refused.
    static CPlvNerve* Validate(const CPlvNervePos& position, IPlvMarkerCore*, int32_t*, int32_t*)
    {
        return position._GetNeuron() != s_refused ? position._GetNerve() : nullptr;
    }
    // The resizer hovers the topic and is the gesture's motion.
    void Hover(CPlvNeuron* topic)
    {
        // Beginning does not stand in for taking the gesture: the second call does that, and
        // Current() depends on it.
        ASSERT_TRUE(resizer->_Begin(view, Centre(topic), topic));
        CPlvMotionHelper::_Get().SetGestureMotion(resizer, false);
    }
    // The selection, marked on the canvas as the range's redraw would.
    void Select(std::initializer_list<CPlvNeuron*> topics)
    {
        // The range and the canvas marks are separate states, so both are reset before the new
        // topics are added. An empty list therefore leaves nothing selected in either.
        Range()._CancelSelection(false);
        for (CPlvNeuron* topic : {head, a, b, c})
            topic->_GetDiagrams()->_Select(Canvas(), false, 0);
        for (CPlvNeuron* topic : topics) {
            ASSERT_TRUE(Range()._AddNeuronSel(topic));
            topic->_GetDiagrams()->_Select(Canvas(), true, 0);
        }
    }
    // A press on a size handle, then a release after the handler traced the scales.
    void Resize(int32_t scaleX, int32_t scaleY)
    {
        // The status has to change between the two events: on a handle at the press, so that
        // tracing starts, and traced at the release, so that the scales are applied. Both events
        // use the same point, so the new size comes from the scripted scales alone. Scales are in
        // thousandths: 1500 turns a width of 4000 into 6000, and 500 halves it.
        handler->handlerStatus = PLVHANDLER_ON_HANDLE;
        resizer->OnAfterPressDown(Centre(a));
        handler->handlerStatus = PLVHANDLER_TRACED;
        handler->traced = true;
        handler->modify = PresentModify{1, scaleX, scaleY, 0, 0, 0};
        resizer->OnAfterPressUp(Centre(a));
    }
    bool Current() { return CPlvMotionHelper::_Get().GetGestureMotion() == resizer; }

    inline static CPlvNeuron* s_refused = nullptr;
    // The comma expression clears the refused topic before the validator is installed, because the
    // static would otherwise carry a refusal over from an earlier test.
    PlvNervePosValidator::Scoped validator{(s_refused = nullptr, &Validate)};
    ScopedSelectionUndo selections;
    TestSheet sheet;
    CPlvTopicResizerMotion* resizer = nullptr;
    CPlvDefaultMotion* fallback = nullptr;
    ScriptedMotion* handler = nullptr;
};

TEST_F(TopicResizerTest, CursorFollowsTheHandleAndTheSelection)
{
    struct Case {
        const char* name;
        uint8_t handlerCursor;
        bool selectA;
        bool overB;
        uint8_t hitKind;
        uint32_t cursor;
    };
    // A nonzero handler cursor decides alone, and opposite corners share one cursor: 2 and 3 give
    // 10, 4 and 5 give 11. With 0 the hit decides: an unselected topic gives 25, while a selected
    // one or a collapse button (hit kind 8) gives 3.
    const Case cases[] = {
        {"plus handle", 1, false, false, 6, 14},
        {"north-east handle", 2, false, false, 6, 10},
        {"south-west handle", 3, false, false, 6, 10},
        {"north-west handle", 4, false, false, 6, 11},
        {"south-east handle", 5, false, false, 6, 11},
        {"move zone", 8, false, false, 6, 3},
        {"unknown handle", 6, false, false, 6, 0},
        {"unselected topic in a topic selection", 0, true, true, 6, 25},
        {"selected topic", 0, true, false, 6, 3},
        {"collapse button in a topic selection", 0, true, true, 8, 3},
        {"collapse button without selection", 0, false, true, 8, 3},
        {"topic without selection", 0, false, true, 6, 25},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Select({});
        if (test.selectA)
            Select({a});
        Hover(a);
        handler->handlerCursor = test.handlerCursor;
        CPlvNeuron* over = test.overB ? b : a;
        handler->owner = over->_GetCtrlSerial();
        handler->hitKind = test.hitKind;
        handler->state = 1;
        // Emptied so that the count below covers this one move: a single cursor request, with the
        // same value the motion itself holds.
        world.host.requests.clear();
        resizer->OnAfterMouseMove(Centre(over));
        EXPECT_EQ(resizer->_GetCursorType(), test.cursor);
        ASSERT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR).size(), 1u);
        EXPECT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR)[0].value, test.cursor);
        EXPECT_TRUE(Current()) << "hovering goes on";
        resizer->OnFinish();
    }
}

TEST_F(TopicResizerTest, EverySelectedTopicIsScaledAlikeInOneUndoStep)
{
    Select({a, c});
    // Taken before the resize, as the expected sizes are worked out from the old ones.
    const CKwzRect boundA = Box(a);
    const CKwzRect boundC = Box(c);
    Hover(a);
    Resize(1500, 500);
    EXPECT_TRUE(resizer->_GetRunResize());
    EXPECT_EQ(a->_GetWidth(), boundA.Width() * 3 / 2);
    EXPECT_EQ(a->_GetHeight(), boundA.Height() / 2);
    EXPECT_EQ(c->_GetWidth(), boundC.Width() * 3 / 2);
    EXPECT_EQ(c->_GetHeight(), boundC.Height() / 2);
    // Two topics change, yet one step is opened and closed, so a single undo takes both back.
    EXPECT_EQ(sheet.undo.begins, 1);
    EXPECT_EQ(sheet.undo.ends, 1);
    ASSERT_FALSE(sheet.undo.items.empty());
    EXPECT_EQ(sheet.undo.items[0]->GetTypeCode(), TestSelectionItem::kType) << "the step opens with the selection";
    EXPECT_FALSE(Current()) << "the release leaves";
    EXPECT_EQ(resizer->_GetNeuron(), nullptr);
}

TEST_F(TopicResizerTest, NoChangeWithoutAScaleOrWhenATopicRefuses)
{
    struct Case {
        const char* name;
        uint8_t kind;
        int32_t scaleX;
        int32_t scaleY;
        bool refuseC;
    };
    // The first row is a scale of exactly 1. The second and third have the same factors, so only
    // the kind, or the refusal, can stop the edit.
    const Case cases[] = {
        {"back to the starting size", 1, 1000, 1000, false},
        {"not a scale", 2, 1500, 1500, false},
        {"a selected topic refuses", 1, 1500, 1500, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        s_refused = test.refuseC ? c : nullptr;
        Select({a, c});
        const int32_t width = a->_GetWidth();
        Hover(a);
        handler->handlerStatus = PLVHANDLER_ON_HANDLE;
        resizer->OnAfterPressDown(Centre(a));
        EXPECT_EQ(resizer->_GetTrace(), !test.refuseC);
        EXPECT_EQ(Current(), !test.refuseC) << "a refusal leaves at the press";
        handler->handlerStatus = PLVHANDLER_TRACED;
        handler->traced = true;
        handler->modify = PresentModify{test.kind, test.scaleX, test.scaleY, 0, 0, 0};
        // Sent in the refused row too, where the resizer has already left: a late release with
        // valid scales must still change nothing.
        resizer->OnAfterPressUp(Centre(a));
        EXPECT_EQ(a->_GetWidth(), width);
        EXPECT_EQ(sheet.undo.begins, 0) << "no undo step";
        EXPECT_FALSE(Current());
    }
}

TEST_F(TopicResizerTest, AHoveredUnselectedTopicBecomesTheSelectionAtThePress)
{
    // The selection starts on another topic, so the press has to replace it and not add to it.
    Select({b});
    Hover(a);
    EXPECT_TRUE(Canvas()->IsHovered(a->_GetDiagrams()->_GetDiagram(0)));
    handler->handlerStatus = PLVHANDLER_ON_HANDLE;
    resizer->OnAfterPressDown(Centre(a));
    EXPECT_THAT(Selected(), ElementsAre(a));
    ASSERT_EQ(resizer->_GetResizedTopics().size(), 1u);
    EXPECT_EQ(resizer->_GetResizedTopics()[0].level.m_neuron, a);
    EXPECT_TRUE(resizer->_GetTrace());

    // A release the handler did not finish resizes nothing and leaves.
    handler->handlerStatus = 0;
    resizer->OnAfterPressUp(Centre(a));
    EXPECT_FALSE(Current());
    EXPECT_FALSE(Canvas()->IsHovered(a->_GetDiagrams()->_GetDiagram(0))) << "the hover is taken off";
    EXPECT_EQ(sheet.undo.begins, 0);
}

// A command between two events may delete a collected topic, or leave another topic
// where it was (told by its instance GUID).
TEST_F(TopicResizerTest, ATopicGoneDuringTheResizeEndsItWithoutAnEdit)
{
    // The order matters: deleting C must come last, since Select and the collected topics of the
    // other round still need it. A keeps its new GUID in the second round, which does no harm
    // because the press collects it afresh.
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "another topic in its place");
        Select({a, c});
        Hover(a);
        handler->handlerStatus = PLVHANDLER_ON_HANDLE;
        resizer->OnAfterPressDown(Centre(a));
        ASSERT_TRUE(resizer->_GetTrace());
        CPlvRootNerve* root = world.Root();
        // With the range emptied, the resizer's own list is the only place that still remembers
        // the topics.
        Range()._CancelSelection(false);
        if (deleted) {
            ASSERT_TRUE(root->_DeleteNeuron(root->_GetRootNerveCtx(), c, 1, nullptr));
        } else {
            // The object stays where it was and only its identity changes, so a check of the
            // pointer alone would not notice.
            a->_SetInstUUID(_GUID{0x1234, 0, 0, {}});
        }
        handler->handlerStatus = PLVHANDLER_TRACED;
        handler->traced = true;
        handler->modify = PresentModify{1, 2000, 2000, 0, 0, 0};
        // A exists in both rounds. When only C is gone, A must still keep its width: the resize
        // applies to all collected topics or to none.
        const int32_t width = a->_GetWidth();
        resizer->OnAfterPressUp(Centre(a));
        EXPECT_EQ(a->_GetWidth(), width);
        EXPECT_EQ(sheet.undo.begins, 0);
        EXPECT_FALSE(Current());
        EXPECT_TRUE(resizer->_GetResizedTopics().empty());
    }
}

TEST_F(TopicResizerTest, StatusOneCancelAndClicksLeave)
{
    Hover(a);
    handler->handlerStatus = PLVHANDLER_LEAVE;
    resizer->OnAfterMouseMove(Centre(a));
    EXPECT_FALSE(Current());
    EXPECT_TRUE(handler->handled);

    Hover(a);
    // Reset because the leave above already set it; otherwise the check after the cancel would
    // prove nothing.
    handler->handled = false;
    resizer->OnCancel();
    EXPECT_FALSE(Current());
    EXPECT_TRUE(handler->handled);
    EXPECT_EQ(resizer->_GetNeuron(), nullptr);

    // A click is dispatched again to the gesture for the default motion, with the keys.
    Hover(a);
    handler->shift = true;
    resizer->OnAfterClick(Centre(a));
    // ElementsAre also requires that the click is dispatched exactly once.
    EXPECT_THAT(designer.gesture.dispatched, ElementsAre(0x10110u | 0x2000u));
    EXPECT_FALSE(Current());
    EXPECT_EQ(resizer->_GetNeuron(), nullptr);
}

TEST_F(TopicResizerTest, APressOnTheMoveZoneDragsInMoveMode)
{
    Range()._SetEditMode(1);
    Select({a});
    Hover(a);
    handler->handlerStatus = PLVHANDLER_ON_MOVE_ZONE;
    resizer->OnAfterPressDown(Centre(a));
    CPlvTopicDraggerMotion* topicDragger = PlvGetTopicDraggerMotion();
    ASSERT_NE(topicDragger, nullptr);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), topicDragger);
    EXPECT_EQ(topicDragger->_GetMoveMode(), 1);
    EXPECT_TRUE(handler->handled);
    EXPECT_EQ(resizer->_GetNeuron(), nullptr);
    // The fixture's destructor finishes only the resizer, so the dragger that took over has to be
    // ended here.
    topicDragger->OnFinish();

    // Elsewhere the press goes to the default motion alone.
    Hover(a);
    handler->handlerStatus = 0;
    handler->handled = false;
    resizer->OnAfterPressDown(Centre(a));
    EXPECT_NE(CPlvMotionHelper::_Get().GetGestureMotion(), topicDragger);
    EXPECT_FALSE(Current());
}

TEST_F(TopicResizerTest, TheDefaultMotionHandsTheTopicToTheRealResizer)
{
    // Only the first pair, the getter and the begin function, is filled in, with the real resizer;
    // the other entries stay empty. Hover is not used here, so the gesture, topic and view checked
    // below must come from the hand-over itself.
    PlvHandOverMotions::Scoped real{PLVHANDOVERMOTIONS{
        {[]() -> CPlvMotion* { return PlvGetTopicResizerMotion(); }, &PlvBeginTopicResizer}, {}, {}, {}}};
    Range()._SetEditMode(1);
    Hit(a, 0, 3);
    EXPECT_TRUE(motion._TryTopicResizer(Centre(a)));
    EXPECT_TRUE(Current());
    EXPECT_EQ(resizer->_GetNeuron(), a);
    EXPECT_EQ(resizer->_GetView(), view);
}

}  // namespace
