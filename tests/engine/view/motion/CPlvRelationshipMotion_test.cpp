#include "engine/view/motion/CPlvRelationshipMotion.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/facade/PresentCanvas.h"
#include "drawing/gesture/OverlayBoxes.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "tests/engine/view/support/RelationshipMotionWorld.h"

namespace {

class RelationshipDrawingTest : public RelationshipMotionTest {
protected:
    RelationshipDrawingTest()
    {
        motion._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        fallback._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        CPlvMotionHelper::_Get().SetGestureMotion(&fallback, true);
        hit = static_cast<ScriptedMotion*>(motion.GetPresentMotion());
    }
    void SetUp() override
    {
        RelationshipMotionTest::SetUp();
        ASSERT_NE(hit, nullptr);
        ASSERT_TRUE(motion._Begin(view, 1));
        CPlvMotionHelper::_Get().SetGestureMotion(&motion, false);
    }
    // A pointer move over the control (null: nothing) at the pixel point.
    void Move(CPlvCtrl* ctrl, const tagPOINT& point, int32_t part = 0)
    {
        Hit(hit, ctrl, part);
        motion.OnAfterMouseMove(point);
    }
    void Click(const tagPOINT& point)
    {
        hit->handled = false;
        motion.OnAfterClick(point);
    }
    bool IsCurrent() { return CPlvMotionHelper::_Get().GetGestureMotion() == &motion; }
    Present::Drawing::RelatingBox& Preview()
    {
        return dynamic_cast<PresentCanvas*>(Canvas())->GetDrawingCanvas().GetPreview().GetRelatingBox();
    }
    // The relationship the drawing inserted on the topic: the one after R on A, the only
    // one elsewhere.
    CPlvSomaRelationship* Drawn(CPlvNeuron* on)
    {
        const std::vector<CPlvSomaRelationship*> all = Relationships(on);
        const size_t before = on == a ? 1 : 0;
        return all.size() == before + 1 ? all.back() : nullptr;
    }

    CPlvRelationshipMotion motion;
    CPlvDefaultMotion fallback;
    ScriptedMotion* hit = nullptr;
};

// In begin mode every place gives the begin cursor; in end mode the other topic's body
// gives the end cursor and everything else, an item of another topic too, the "none"
// cursor. A branch line and a diagram the map does not hold count as no topic.
TEST_F(RelationshipDrawingTest, CursorAndCurrentTopicFollowTheHit)
{
    struct Case {
        const char* name;
        bool endMode;
        CPlvCtrl* ctrl;
        int32_t part;
        int32_t cursor;
        CPlvNeuron* current;
    };
    const Case cases[] = {
        {"begin, nothing", false, nullptr, 0, 6, nullptr},
        {"begin, topic", false, c, 0, 6, c},
        {"begin, branch line", false, c, 1, 6, nullptr},
        {"begin, item", false, relationship, -1, 6, a},
        {"end, other topic", true, c, 0, 8, c},
        {"end, begin topic", true, b, 0, 9, b},
        {"end, item of another topic", true, relationship, -1, 9, a},
        {"end, branch line", true, c, 1, 9, nullptr},
        {"end, nothing", true, nullptr, 0, 9, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        motion._SetBeginNeuron(test.endMode ? b : nullptr);
        Move(test.ctrl, At(c), test.part);
        EXPECT_EQ(motion._GetCursorType(), test.cursor);
        EXPECT_EQ(Cursors().back(), static_cast<uint32_t>(test.cursor));
        EXPECT_EQ(motion._GetCurrentNeuron(), test.current);
        EXPECT_FALSE(hit->handled);
    }
}

// Two clicks insert one relationship from the first topic to the second, selected, as
// one undo step; the motion then leaves.
TEST_F(RelationshipDrawingTest, TwoClicksInsertOneSelectedRelationship)
{
    const int32_t steps = UndoCount();
    Move(b, At(b));
    Click(At(b));
    EXPECT_EQ(motion._GetBeginNeuron(), b);
    ASSERT_FALSE(world.host.Of(PLV_FRAMEAPI_SHOW_HINT).empty());
    EXPECT_EQ(world.host.Of(PLV_FRAMEAPI_SHOW_HINT).back().value, 3u);
    // The zero-length line at the begin topic.
    EXPECT_TRUE(Preview().IsShown());
    EXPECT_EQ(Preview().target, nullptr);
    EXPECT_EQ(Preview().points[0].x, Preview().points[1].x);
    EXPECT_TRUE(IsCurrent());

    Move(c, At(c));
    EXPECT_TRUE(Preview().IsShown());
    Click(At(c));
    CPlvSomaRelationship* drawn = Drawn(b);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->_GetEndNeuron(), c);
    EXPECT_EQ(drawn->_GetCatalog(), 1u);
    EXPECT_EQ(Range()._GetSelectionMode() & 0xF, 9u);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_FALSE(IsCurrent());
    EXPECT_EQ(motion._GetBeginNeuron(), nullptr);
    EXPECT_FALSE(motion.isEndMode());
    EXPECT_FALSE(Preview().IsShown());
    EXPECT_TRUE(hit->handled);

    ASSERT_TRUE(Undo()->UndoSteps(marker, 1));
    EXPECT_TRUE(Relationships(b).empty());
}

TEST_F(RelationshipDrawingTest, AClickOnAnItemInsertsToItsTopic)
{
    Move(c, At(c));
    Click(At(c));
    Move(relationship, At(a), -1);
    EXPECT_EQ(motion._GetCursorType(), 9);
    Click(At(a));
    CPlvSomaRelationship* drawn = Drawn(c);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->_GetEndNeuron(), a);
}

TEST_F(RelationshipDrawingTest, ClicksThatInsertNothing)
{
    struct Case {
        const char* name;
        // Where the second click's last move went: a control, or none.
        CPlvCtrl* ctrl;
        int32_t part;
        bool staysCurrent;
    };
    const Case cases[] = {
        {"the begin topic again", b, 0, true},
        {"no topic", nullptr, 0, false},
        {"a branch line", c, 1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(motion._Begin(view, 1));
        CPlvMotionHelper::_Get().SetGestureMotion(&motion, false);
        Move(b, At(b));
        Click(At(b));
        Move(test.ctrl, At(c), test.part);
        Click(At(c));
        EXPECT_TRUE(Relationships(b).empty());
        EXPECT_EQ(IsCurrent(), test.staysCurrent);
        EXPECT_TRUE(hit->handled);
    }
}

// A move over a diagram whose control the map does not hold used to keep the topic of
// the move before, and the click then related that topic.
TEST_F(RelationshipDrawingTest, AnUnknownDiagramCountsAsNoTopic)
{
    Move(b, At(b));
    Click(At(b));
    Move(c, At(c));
    hit->owner = 0x7FFFFFF;
    motion.OnAfterMouseMove(At(c));
    EXPECT_EQ(motion._GetCurrentNeuron(), nullptr);
    Click(At(c));
    EXPECT_TRUE(Relationships(b).empty());
    EXPECT_FALSE(IsCurrent());
}

// A topic the motion took may go between two events; the motion then leaves without
// inserting anything rather than touch it.
TEST_F(RelationshipDrawingTest, ATopicDeletedBetweenEventsEndsTheDrawing)
{
    Move(b, At(b));
    Click(At(b));
    Move(c, At(c));
    Caret(c);
    ASSERT_TRUE(marker->_DeleteCtrl(0, c));
    ASSERT_FALSE(InMap(c));
    Click(At(b));
    EXPECT_TRUE(Relationships(b).empty());
    EXPECT_FALSE(IsCurrent());

    ASSERT_TRUE(motion._Begin(view, 1));
    Move(b, At(b));
    Click(At(b));
    Caret(b);
    ASSERT_TRUE(marker->_DeleteCtrl(0, b));
    Move(a, At(a));
    EXPECT_EQ(motion._GetBeginNeuron(), nullptr);
    EXPECT_EQ(motion._GetCurrentNeuron(), nullptr);
}

// The begin and end sites are the nearest sites of each topic's figure, the first of two
// equally near ones; a figure without sites leaves both out of the relationship.
TEST_F(RelationshipDrawingTest, TheNearestSitesGoWithTheRelationship)
{
    struct Case {
        const char* name;
        std::vector<CKwzPoint> sites;
        int32_t begin;
        int32_t end;
    };
    const Case cases[] = {
        {"no sites", {}, 0, 0},
        {"nearest", {CKwzPoint(1600, 0), CKwzPoint(3200, 800), CKwzPoint(1600, 1600)}, 2, 3},
        {"equally near: the first", {CKwzPoint(2400, 800), CKwzPoint(3200, 1600), CKwzPoint(2400, 800)}, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        designer.sites = test.sites;
        ASSERT_TRUE(motion._Begin(view, 1));
        Move(b, At(b, 3100, 800));
        Click(At(b, 3100, 800));
        Move(c, At(c, 1600, 1500));
        Click(At(c, 1600, 1500));
        CPlvSomaRelationship* drawn = Drawn(b);
        ASSERT_NE(drawn, nullptr);
        int32_t sites[2] = {-1, -1};
        drawn->_GetConnectSite(sites);
        EXPECT_EQ(sites[0], test.begin);
        EXPECT_EQ(sites[1], test.end);
        Caret(b);
        ASSERT_TRUE(marker->_DeleteCtrl(0, drawn));
    }
}

// The mode command starts the motion with its catalog; all bits set take the map's own,
// no catalog gives 0.
TEST_F(RelationshipDrawingTest, TheModeCommandStartsItWithTheCatalog)
{
    CPlvMotionHelper::_Get().Restore();
    PlvViewInstall();
    auto* masters = dynamic_cast<CPlvMapMasterManager*>(world.sheet->_GetMapMasterManager());
    ASSERT_NE(masters, nullptr);
    const uint32_t mapCatalog = masters->_GetMapMaster()._GetRelationshipCatalog();
    struct Case {
        const char* name;
        bool item;
        int32_t catalog;
        uint32_t taken;
    };
    const Case cases[] = {
        {"given", true, 3, 3},
        {"the map's", true, -1, mapCatalog},
        {"none", false, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        set.SetInt(0x4000, 6, 1);
        set.SetInt(0x4002, 6, 3);
        if (test.item)
            set.SetInt(0x4004, 9, test.catalog);
        view->_OnModeCommand(set.GetInterface());
        CPlvRelationshipMotion* started = PlvGetRelationshipMotion();
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), started);
        EXPECT_EQ(started->_GetRelationshipCatalog(), test.taken);
        EXPECT_EQ(Cursors().back(), 6u);
        view->_OnModeCommand(nullptr);
        EXPECT_NE(CPlvMotionHelper::_Get().GetGestureMotion(), started);
    }
}

}  // namespace
