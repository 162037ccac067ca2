// The format painter over a small laid-out map with a picture on B, a relationship from A
// to B and a boundary on C: what takes the format and the cursor for it, what a click
// selects and pastes onto, and when the mode ends.
#include "engine/view/motion/CPlvFormatPainterMotion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"

namespace {

using testing::ElementsAre;

// Tests write the next hit into the painter's present motion, cast to ScriptedMotion, and then
// call the painter's event methods directly. The painter is the one PlvGetFormatPainterMotion
// hands out, not a member object, so its mode has to be ended between tests.
class FormatPainterTest : public DefaultMotionTest {
protected:
    FormatPainterTest()
    {
        painter = PlvGetFormatPainterMotion();
        if (painter != nullptr)
            pointer = static_cast<ScriptedMotion*>(painter->GetPresentMotion());
        CPlvRootNerve* root = world.Root();
        picture = AddPicture(b);
        relationship = new CPlvSomaRelationship;
        // The relationship hangs on A; its other end is given afterwards by B's instance UUID.
        root->_InsertSubSoma(root->_GetRootNerveCtx(), a, nullptr, relationship);
        relationship->_SetEndNeuronUUID(b->_GetInstUUID());
        // Over names a control by its serial, with 0 for nothing, so the hand-made somas need a
        // valid serial before a test can hit them.
        PlvValidateCtrlSerial(relationship);
        boundary = new CPlvSomaBoundary;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), c, nullptr, boundary);
        PlvValidateCtrlSerial(boundary);
    }
    ~FormatPainterTest() override { painter->OnFinish(); }
    void SetUp() override
    {
        DefaultMotionTest::SetUp();
        ASSERT_NE(painter, nullptr);
        ASSERT_NE(pointer, nullptr);
    }
    // Starts a mode and makes the painter current. The false keeps it from becoming the default
    // motion, so the end of the mode can fall back to another one.
    void Begin(bool multiApply)
    {
        ASSERT_TRUE(painter->_BeginFormatPaint(view, multiApply));
        CPlvMotionHelper::_Get().SetGestureMotion(painter, false);
    }
    // The painter's next event hits the control (null: nothing) on the part.
    void Over(CPlvCtrl* ctrl, int32_t part = 0)
    {
        pointer->owner = ctrl != nullptr ? ctrl->_GetCtrlSerial() : 0;
        pointer->part = part;
        pointer->state = ctrl != nullptr ? 1 : 0;
        pointer->handled = false;
    }
    bool Current() { return CPlvMotionHelper::_Get().GetGestureMotion() == painter; }

    CPlvFormatPainterMotion* painter = nullptr;
    ScriptedMotion* pointer = nullptr;
    CPlvSomaPicture* picture = nullptr;
    CPlvSomaRelationship* relationship = nullptr;
    CPlvSomaBoundary* boundary = nullptr;
};

TEST_F(FormatPainterTest, TheCursorTellsWhatTakesTheFormat)
{
    Begin(true);
    struct Case {
        const char* name;
        CPlvCtrl* over;
        int32_t part;
        CPlvCtrl* target;
        uint32_t cursor;
    };
    // Part tells the two topic cases apart: on A, part 0 is the body and gives cursor 28, while
    // part 1 is the branch line and gives no target and 30. The picture resolves to B, the topic
    // it sits on, while a relationship or boundary is its own target.
    const Case cases[] = {
        {"topic body", a, 0, a, 28},
        {"branch line", a, 1, nullptr, 30},
        {"picture: its topic", picture, -1, b, 28},
        {"relationship", relationship, -1, relationship, 28},
        {"boundary", boundary, -1, boundary, 28},
        {"empty map", nullptr, 0, nullptr, 30},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this the cursor requests of earlier rounds would add up, and the check for
        // exactly one would fail from the second round on.
        world.host.requests.clear();
        Over(test.over, test.part);
        // The point stays at A's centre in every round, so the differing targets come from the
        // scripted hit and not from the position.
        painter->OnAfterMouseMove(Centre(a));
        EXPECT_EQ(painter->_GetCurrentCtrl(), test.target);
        EXPECT_EQ(painter->_GetCursorType(), test.cursor);
        ASSERT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR).size(), 1u);
        EXPECT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR)[0].value, test.cursor);
        EXPECT_TRUE(pointer->handled);
    }
    // A control id no control has any more.
    pointer->owner = 0x7FFFFFF0;
    pointer->state = 1;
    // The evaluation answers the cursor number itself. An id that finds no control ends like a hit
    // on nothing, with 30, and the mode goes on.
    EXPECT_EQ(painter->_EvaluateTarget(), 30);
    EXPECT_TRUE(Current());
}

TEST_F(FormatPainterTest, AClickSelectsWhatItFormatsAloneAndPastes)
{
    struct Case {
        const char* name;
        CPlvCtrl* over;
        uint32_t selKind;
        CPlvCtrl* selected;
    };
    const Case cases[] = {
        {"picture: its topic", picture, PLV_SELKIND_TOPIC, b},
        {"relationship", relationship, PLV_SELKIND_RELATIONSHIP, relationship},
        {"boundary", boundary, PLV_SELKIND_BOUNDARY, boundary},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Range()._CancelSelection(false);
        // Starts from two selected topics, neither of them a target, so the checks below pass only
        // if the click replaces the selection instead of adding to it.
        ASSERT_TRUE(Range()._AddNeuronSel(c));
        ASSERT_TRUE(Range()._AddNeuronSel(a));
        axons.ran.clear();
        Begin(false);
        Over(test.over, -1);
        painter->OnAfterClick(Centre(b));
        EXPECT_EQ(Range()._GetSelectionMode() & PLV_SELKIND_MASK, test.selKind);
        if (test.selKind == PLV_SELKIND_TOPIC) {
            EXPECT_THAT(Selected(), ElementsAre(test.selected));
        } else {
            // The control is cast to its soma and then to the interface, so both sides compare as
            // the same base pointer.
            EXPECT_EQ(Range()._GetSelectedSoma(0), static_cast<IPlvSoma*>(dynamic_cast<CPlvSoma*>(test.selected)));
        }
        EXPECT_THAT(axons.ran, ElementsAre(PLVAXON_FORMAT_PASTE, PLVAXON_FORMAT_CLEAR))
            << "a single apply ends with its click, and the end forgets the format";
        EXPECT_FALSE(Current());
        EXPECT_TRUE(pointer->handled);
    }
}

TEST_F(FormatPainterTest, MultiApplyPastesEveryClickUntilAClickOnNothing)
{
    Begin(true);
    // Double clicks work like clicks here: each one selects its topic and pastes. Three topics
    // give three pastes, and only C, the last one, stays selected.
    for (CPlvNeuron* topic : {a, b, c}) {
        Over(topic);
        painter->OnAfterDoubleClick(Centre(topic));
        EXPECT_TRUE(Current());
    }
    EXPECT_THAT(axons.ran, ElementsAre(PLVAXON_FORMAT_PASTE, PLVAXON_FORMAT_PASTE, PLVAXON_FORMAT_PASTE));
    EXPECT_THAT(Selected(), ElementsAre(c));
    Over(a, 1);
    painter->OnAfterClick(Centre(a));
    EXPECT_TRUE(Current()) << "a branch line pastes nothing and keeps a multi apply";
    EXPECT_EQ(axons.ran.size(), 3u);
    Over(nullptr);
    painter->OnAfterClick(Pixel(-30000, -30000));
    EXPECT_FALSE(Current());
    EXPECT_FALSE(painter->_GetMultiApply());
    EXPECT_EQ(painter->_GetCursorType(), 0u);
    EXPECT_THAT(axons.ran,
                ElementsAre(PLVAXON_FORMAT_PASTE, PLVAXON_FORMAT_PASTE, PLVAXON_FORMAT_PASTE, PLVAXON_FORMAT_CLEAR))
        << "the end runs the format clear once";

    // A single apply on a branch line pastes nothing and ends.
    axons.ran.clear();
    Begin(false);
    Over(a, 1);
    painter->OnAfterClick(Centre(a));
    EXPECT_THAT(axons.ran, ElementsAre(PLVAXON_FORMAT_CLEAR));
    EXPECT_FALSE(Current());
}

TEST_F(FormatPainterTest, TheViewsModeRequestStartsTheRealPainter)
{
    // Format painter (kind 1), mode on, multi apply (2).
    CKwzParameterSet request(KwzCreateParameterSet(1), false);
    for (auto [id, value] : {std::pair{0x4000u, 1}, {0x4001u, 2}, {0x4002u, 1}})
        request.SetInt(id, KWZ_PARAM_INT32, value);
    // Goes through the view's command instead of Begin, so it also proves that the command itself
    // makes the painter current, gives it the view and sets cursor 30 before any pointer move.
    view->_OnModeCommand(request.GetInterface());
    EXPECT_TRUE(Current());
    EXPECT_TRUE(painter->_GetMultiApply());
    EXPECT_EQ(painter->_GetView(), view);
    EXPECT_EQ(painter->_GetCursorType(), 30u);

    painter->OnCancel();
    EXPECT_FALSE(Current());
    EXPECT_TRUE(pointer->handled);
}

}  // namespace
