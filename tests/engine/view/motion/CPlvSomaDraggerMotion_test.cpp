// The item dragger over a small laid-out map (A, B and C in a column at x 12000, boxes of
// 3000 × 1400 at y -6000, 0 and 6000; a picture on B): the wrap zones and refined drop
// sides of a topic, the drag threshold, the cursor, and a topic deleted during the drag.
#include "engine/view/motion/CPlvSomaDraggerMotion.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxon.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"
#include "tests/engine/view/support/MotionUndo.h"

namespace {

// The insertion commands: record the command run and the new-topic item of its set.
class InsertCommand final : public CKwzAxon {
public:
    bool Execute(IKwzParameterSet* set) override
    {
        CKwzParam item;
        newTopic = CKwzParameterSet(set, true).GetItemValue(0x401E, item) && item.GetInt() == 1;
        return true;
    }
    bool newTopic = false;
};

class InsertAxons final : public RecordingAxons {
public:
    IKwzAxon* GetAxon(const tagAxonCtx* ctx) override
    {
        ran.push_back(ctx->uID);
        return &command;
    }
    void OnAfterRun(IKwzAxon*) override {}
    InsertCommand command;
};

class SomaDraggerTest : public DefaultMotionTest {
protected:
    SomaDraggerTest()
    {
        marker.sheet = &sheet;
        marker.recordsUndo = true;
        for (CPlvNeuron* topic : {head, a, b, c})
            topic->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
        picture = AddPicture(b);
        dragger = PlvGetSomaDraggerMotion();
        if (dragger != nullptr)
            pointer = static_cast<ScriptedMotion*>(dragger->GetPresentMotion());
    }
    ~SomaDraggerTest() override { dragger->OnFinish(); }
    void SetUp() override
    {
        DefaultMotionTest::SetUp();
        ASSERT_NE(dragger, nullptr);
        ASSERT_NE(pointer, nullptr);
    }
    void Begin(const tagPOINT& at)
    {
        ASSERT_TRUE(dragger->_BeginDrag(view, at, picture));
        CPlvMotionHelper::_Get().SetGestureMotion(dragger, false);
    }
    std::vector<uint32_t> Cursors()
    {
        std::vector<uint32_t> sent;
        for (const auto& request : world.host.Of(PLV_FRAMEAPI_CURSOR))
            sent.push_back(request.value);
        return sent;
    }
    bool Current() { return CPlvMotionHelper::_Get().GetGestureMotion() == dragger; }

    ScopedSelectionUndo selections;
    TestSheet sheet;
    CPlvSomaPicture* picture = nullptr;
    CPlvSomaDraggerMotion* dragger = nullptr;
    ScriptedMotion* pointer = nullptr;
};

TEST_F(SomaDraggerTest, WrapZonesOfATopic)
{
    // A's box less 600 at the sides and 100 at the top and bottom: 12600..14400 ×
    // -5900..-4700, thirds 600 wide, halves 600 high; the edges count.
    struct Case {
        int64_t x, y;
        uint32_t zone;
    };
    const Case cases[] = {
        {12600, -5300, PLVPICTUREWRAP_LEFT},  {13200, -5300, PLVPICTUREWRAP_LEFT},
        {13300, -5800, PLVPICTUREWRAP_ABOVE}, {13300, -4800, PLVPICTUREWRAP_BELOW},
        {14300, -5300, PLVPICTUREWRAP_RIGHT}, {14400, -4700, PLVPICTUREWRAP_RIGHT},
        {12500, -5300, PLVPICTUREWRAP_NONE},  {13300, -5950, PLVPICTUREWRAP_NONE},
        {14500, -5300, PLVPICTUREWRAP_NONE},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CPlvSomaDraggerMotion::_GetPictureWrapZone(test.x, test.y, a, 0), test.zone)
            << test.x << "," << test.y;
    EXPECT_EQ(CPlvSomaDraggerMotion::_GetPictureWrapZone(13300, -5300, nullptr, 0), PLVPICTUREWRAP_NONE);
}

TEST_F(SomaDraggerTest, RefinedDropSidesByTheMargins)
{
    // A grows to the right of its parent: the near margin is the left one.
    ASSERT_NE(a->_GetMappingGrowthSide(), 1);
    const uint32_t family = a->_GetEffectiveGrowthDir(true) >> 8;
    ASSERT_GE(family, 1u);
    ASSERT_LE(family, 3u);
    struct Case {
        const char* name;
        int64_t x, y;
        int32_t side;
    };
    const Case cases[] = {
        {"inside", 13000, -5300, 1},
        {"near margin, upper half", 11950, -5800, 2},
        {"near margin, lower half", 11950, -4800, 3},
        {"far margin", 15050, -5300, 4},
        {"top strip", 13000, -6050, 2},
        {"bottom strip", 13000, -4550, 3},
        {"far outside", 20000, 0, 1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CPlvSomaDraggerMotion::_RefineDropSide(test.x, test.y, a, head, 0), test.side) << test.name;
    // Far outside a topic without a parent: as a child.
    EXPECT_EQ(CPlvSomaDraggerMotion::_RefineDropSide(20000, 0, head, nullptr, 0), 4);
}

TEST_F(SomaDraggerTest, PreviewBranchesBesideAndUnderATopic)
{
    // A's laid-out branch line from H, a bend at x 10000.
    const CKwzPoint fiber[4] = {{2000, 0}, {10000, 0}, {10000, -5300}, {12000, -5300}};
    for (int index = 0; index < 4; ++index)
        a->_GetMappingData(0)->m_fiberPt[index] = fiber[index];
    ASSERT_EQ(head->_GetFiberAnchor(), 0u);
    const int64_t step = Box(a).Height() / 2 + a->_GetSpacingBetweenSiblings() + 900;
    CKwzPoint points[4];
    // Before and after A: the bend and the end move up or down by half a box, the
    // spacing and 900.
    dragger->_CalcPreviewBranch(2, a, head, 0, points);
    EXPECT_EQ(points[1], fiber[1]);
    EXPECT_EQ(points[2], CKwzPoint(10000, -5300 - step));
    EXPECT_EQ(points[3], CKwzPoint(12000, -5300 - step));
    dragger->_CalcPreviewBranch(3, a, head, 0, points);
    EXPECT_EQ(points[3], CKwzPoint(12000, -5300 + step));

    // Under a topic with an ordinary child: after that child.
    CPlvRootNerve* root = world.Root();
    CPlvNeuron* child = root->_InsertNewNeuron(c, 2, nullptr);
    root->_UpdateLink();
    Place(child, 20000, 6000);
    for (int index = 0; index < 4; ++index)
        child->_GetMappingData(0)->m_fiberPt[index] = fiber[index];
    CKwzPoint after[4];
    dragger->_CalcPreviewBranch(3, child, c, 0, after);
    dragger->_CalcPreviewBranch(4, c, head, 0, points);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(points[index], after[index]) << index;

    // Under a topic without children: a new branch out of its growing side, bent once.
    const uint32_t family = b->_GetEffectiveGrowthDir(true) >> 8;
    ASSERT_TRUE(family == 1 || family == 3);
    dragger->_CalcPreviewBranch(4, b, head, 0, points);
    EXPECT_GT(points[3].x, Box(b).right);
    EXPECT_EQ(points[2].x, points[1].x);
    EXPECT_EQ(points[2].y, points[3].y);
}

TEST_F(SomaDraggerTest, NothingHappensBelowTheThresholdAndTheCursorFollows)
{
    const tagPOINT press = Centre(b);
    Begin(press);
    EXPECT_TRUE(dragger->_GetFirstDraw());
    EXPECT_TRUE(dragger->_GetPictureDrag());
    EXPECT_EQ(dragger->_GetSourceNeuron(), b);
    EXPECT_EQ(dragger->_GetTarget(), b);
    EXPECT_EQ(Cursors(), std::vector<uint32_t>{22}) << "over its own topic";
    EXPECT_TRUE(view->_GetPlvViewHandle()->_IsAutoScrollMode());

    // One pixel is about 55 units, under the 109 of the threshold.
    dragger->OnAfterPressMove(tagPOINT{press.x + 1, press.y});
    EXPECT_TRUE(dragger->_GetFirstDraw());
    dragger->OnAfterPressMove(Centre(a));
    EXPECT_FALSE(dragger->_GetFirstDraw());
    EXPECT_EQ(dragger->_GetTarget(), a);
    EXPECT_FALSE(dragger->_GetPreviewDuplicateTarget());
    EXPECT_EQ(dragger->_GetCursorType(), 21u);

    // Command over another topic shows the arrow; outside the view the host's arrow.
    pointer->command = true;
    EXPECT_EQ(dragger->_CalcCursorType(Centre(a), 0), 0);
    EXPECT_EQ(dragger->_CalcCursorType(tagPOINT{-5, -5}, 0), PLVCURSOR_OUTSIDE_VIEW);
    // Pointer points are the window's own pixels: a window scrolled far still holds them.
    world.host.scrollPoint = std::pair<int64_t, int64_t>{5000, 5000};
    EXPECT_EQ(dragger->_CalcCursorType(Centre(a), 0), 0);
    world.host.scrollPoint.reset();
    EXPECT_TRUE(Current());
}

TEST_F(SomaDraggerTest, APictureReleasedInAWrapZoneOfItsTopicTakesThatPosition)
{
    // B's right third: the picture goes right of the text (position 1).
    const CKwzRect box = Box(b);
    const tagPOINT right = Pixel(box.right - 700, (box.top + box.bottom) / 2);
    ASSERT_NE(b->_GetPictureWrap(), 1);
    Begin(Centre(b));
    dragger->OnAfterPressMove(right);
    EXPECT_EQ(dragger->_GetPictureWrapSide(), PLVPICTUREWRAP_RIGHT);
    EXPECT_TRUE(dragger->_GetPreviewDuplicateTarget());
    dragger->OnAfterPressUp(right);
    EXPECT_EQ(b->_GetPictureWrap(), 1);
    EXPECT_EQ(sheet.undo.begins, 1) << "one undo step";
    EXPECT_EQ(sheet.undo.ends, 1);
    EXPECT_FALSE(Current());
    EXPECT_TRUE(pointer->handled);
}

TEST_F(SomaDraggerTest, APictureDroppedOnATopicWithAPictureGivesItItsPropertiesAndShape)
{
    CPlvSomaPicture* own = AddPicture(c);
    CKwzParameterSet size(KwzCreateParameterSet(PLVSET_PICTURE), false);
    size.SetInt(PLVPICTURE_ITEM_CX, KWZ_PARAM_UINT32, 300);
    size.SetInt(PLVPICTURE_ITEM_CY, KWZ_PARAM_UINT32, 200);
    IPlvCtrl* control = static_cast<CPlvSomaComponent*>(own);
    ASSERT_TRUE(control->SetProperties(size.GetInterface()));
    ASSERT_NE(own->_GetWidth(), picture->_GetWidth());
    // C's left third: the picture goes left of the text (position 0).
    const tagPOINT left = Pixel(12700, 6700);
    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copied" : "moved");
        CKwzParameterSet below(KwzCreateParameterSet(PLVSET_TOPIC), false);
        below.SetInt(0x4017, KWZ_PARAM_UINT32, 3);
        IPlvCtrl* topic = c;
        ASSERT_TRUE(topic->SetProperties(below.GetInterface()));
        ASSERT_EQ(c->_GetPictureWrap(), 3);
        marker.shaped.clear();
        marker.deleted.clear();
        Begin(Centre(b));
        pointer->command = copy;
        dragger->OnAfterPressMove(left);
        EXPECT_EQ(dragger->_GetTarget(), c);
        EXPECT_EQ(dragger->_GetPictureWrapSide(), PLVPICTUREWRAP_LEFT);
        dragger->OnAfterPressUp(left);
        EXPECT_EQ(own->_GetWidth(), picture->_GetWidth());
        EXPECT_EQ(own->_GetHeight(), picture->_GetHeight());
        EXPECT_EQ(marker.shaped, std::vector<CPlvCtrl*>{own});
        EXPECT_EQ(marker.deleted.size(), copy ? 0u : 1u);
        EXPECT_EQ(c->_GetPictureWrap(), 0);
        EXPECT_FALSE(Current());
    }
    EXPECT_EQ(sheet.undo.begins, 2) << "one undo step a release";
    EXPECT_EQ(sheet.undo.ends, 2);
}

TEST_F(SomaDraggerTest, APictureDroppedBesideATopicGoesIntoATopicTheCommandInserts)
{
    InsertAxons commands;
    world.engine.manager = &commands;
    struct Case {
        const char* name;
        CPlvNeuron* over;
        uint32_t side;
        CPlvNeuron* selected;
        uint32_t command;
    };
    const Case cases[] = {
        {"before C", c, 2, c, 0x8102},
        {"after C", c, 3, c, 0x8101},
        {"under C", c, 4, c, 0x8105},
        {"before the central topic: before its first child", head, 2, a, 0x8102},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        commands.ran.clear();
        commands.command.newTopic = false;
        Begin(Centre(b));
        dragger->OnAfterPressMove(Centre(test.over));
        ASSERT_EQ(dragger->_GetTarget(), test.over);
        dragger->_SetDragSide(test.side);
        dragger->_SetPictureWrapSide(PLVPICTUREWRAP_NONE);
        // The command inserts nothing here and the controller double inserts no picture:
        // the move into the caret topic fails and the dragged picture is kept.
        EXPECT_FALSE(dragger->_DropPictureBesideTopic(Centre(test.over), false, false));
        EXPECT_TRUE(marker.deleted.empty());
        EXPECT_EQ(commands.ran, std::vector<uint32_t>{test.command});
        EXPECT_TRUE(commands.command.newTopic);
        EXPECT_EQ(Range()._GetTopicPos()->_GetNervePos()._GetNeuron(), test.selected);
        dragger->OnFinish();
    }
    world.engine.manager = &axons;
}

TEST_F(SomaDraggerTest, AReleaseBeforeTheThresholdOrOutsideTheViewChangesNothing)
{
    const tagPOINT press = Centre(b);
    Begin(press);
    dragger->OnAfterPressUp(tagPOINT{press.x + 1, press.y});
    EXPECT_FALSE(Current());
    EXPECT_EQ(sheet.undo.begins, 0);

    const CKwzRect box = Box(b);
    Begin(press);
    dragger->OnAfterPressMove(Pixel(box.right - 700, (box.top + box.bottom) / 2));
    dragger->_SetCursorType(PLVCURSOR_OUTSIDE_VIEW);
    dragger->OnAfterPressUp(tagPOINT{-5, -5});
    EXPECT_EQ(sheet.undo.begins, 0);
    EXPECT_NE(b->_GetPictureWrap(), 1);
}

TEST_F(SomaDraggerTest, ShiftMakesAFloatingTopicWhereThePicturesCornerWasDragged)
{
    const tagPOINT press = Centre(b);
    Begin(press);
    pointer->shift = true;
    const tagPOINT to = Pixel(-20000, -20000);
    dragger->OnAfterPressMove(to);
    EXPECT_EQ(dragger->_GetDragSide(), 0u);
    const CKwzPoint start = dragger->_GetStartPoint();
    const CKwzPoint current = dragger->_GetCurrentPoint();
    CKwzRect corner;
    ASSERT_TRUE(CPlvMotion::_GetSomaBox(picture, 0, corner));
    dragger->OnAfterPressUp(to);
    ASSERT_EQ(marker.inserts.size(), 2u);
    EXPECT_EQ(marker.inserts[1].kind, PLV_INSERTTOPIC_FLOATING);
    EXPECT_EQ(marker.inserts[1].x, current.x - start.x + corner.left);
    EXPECT_EQ(marker.inserts[1].y, current.y - start.y + corner.top);
    EXPECT_EQ(sheet.undo.begins, 1);
    EXPECT_EQ(sheet.undo.ends, 1);
}

TEST_F(SomaDraggerTest, ATopicDeletedDuringTheDragEndsIt)
{
    Begin(Centre(b));
    dragger->OnAfterPressMove(Centre(a));
    ASSERT_EQ(dragger->_GetTarget(), a);
    CPlvRootNerve* root = world.Root();
    ASSERT_TRUE(root->_DeleteNeuron(root->_GetRootNerveCtx(), a, 1, nullptr));
    dragger->OnAfterPressMove(Centre(c));
    EXPECT_FALSE(Current());
    EXPECT_EQ(dragger->_GetTarget(), nullptr);
    EXPECT_EQ(dragger->_GetItem(), nullptr);
    EXPECT_TRUE(pointer->handled);
}

}  // namespace
