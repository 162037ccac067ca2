// The floating topic mode over a small laid-out map (A, B and C in a column at x 12000,
// boxes of 3000 × 1400 at y -6000, 0 and 6000): where a click may place a topic, the
// free place the new topic takes, and what a click inserts, for a topic and for a
// picture the user chooses.
#include "engine/view/motion/CPlvFloatingTopicMotion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/view/motion/PlvFloatingPlace.h"
#include "params/axon/CKwzAxon.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"

namespace {

using testing::ElementsAre;

// The picture command: records its steps; the user's answer is the test's.
class PictureCommand final : public CKwzAxon {
public:
    bool Initialize(IKwzParameterSet* set) override
    {
        setID = CKwzParameterSet(set, true).GetSetID();
        // Each step adds its word and a space to the log, so one string comparison checks both
        // which steps ran and their order.
        log += "init ";
        return true;
    }
    // Answer 1 stands for a chosen picture and lets the caller go on to Execute. With 0 the log
    // ends after "ask".
    int32_t Ask(IKwzParameterSet*) override
    {
        log += "ask ";
        return answer;
    }
    bool Execute(IKwzParameterSet*) override
    {
        log += "execute ";
        return true;
    }
    std::string log;
    uint32_t setID = 0;
    int32_t answer = 1;
};

// The floating picture id gets the one command, any other id gets null. OnAfterRun only counts,
// which shows whether a command handed out also came back.
class PictureAxons final : public RecordingAxons {
public:
    IKwzAxon* GetAxon(const tagAxonCtx* ctx) override
    {
        return ctx->uID == PLVAXON_INSERT_FLOATING_PICTURE ? &command : nullptr;
    }
    void OnAfterRun(IKwzAxon*) override { ++released; }
    PictureCommand command;
    int released = 0;
};

// Runs the floating topic mode with scripted hits. Begin starts the mode and makes it the gesture
// motion, Over sets what its next event finds under the pointer, and marker.inserts shows what a
// click led to. The engine's command manager is exchanged for the length of a test, so that the
// picture command answers as the test wants.
class FloatingTopicTest : public DefaultMotionTest {
protected:
    FloatingTopicTest()
    {
        world.engine.manager = &pictures;
        // Laid out and shown, as the scan takes them.
        for (CPlvNeuron* topic : {head, a, b, c})
            topic->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
        floating = PlvGetFloatingTopicMotion();
        if (floating != nullptr)
            pointer = static_cast<ScriptedMotion*>(floating->GetPresentMotion());
    }
    ~FloatingTopicTest() override
    {
        floating->OnFinish();
        // The manager is put back here because pictures is a member of this class and is destroyed
        // before the world, which belongs to the base.
        world.engine.manager = &axons;
    }
    // The pointers are checked here because gtest's fatal assertions return from the function,
    // which a constructor does not allow.
    void SetUp() override
    {
        DefaultMotionTest::SetUp();
        ASSERT_NE(floating, nullptr);
        ASSERT_NE(pointer, nullptr);
    }
    void Begin(bool picture)
    {
        // _Begin prepares the mode with its view and picture flag. It receives events only once it
        // is the gesture motion as well.
        ASSERT_TRUE(floating->_Begin(view, picture));
        CPlvMotionHelper::_Get().SetGestureMotion(floating, false);
    }
    // The mode's next event hovers the control (null: nothing) on the part.
    void Over(CPlvCtrl* ctrl, int32_t part = 0)
    {
        pointer->owner = ctrl != nullptr ? ctrl->_GetCtrlSerial() : 0;
        pointer->part = part;
        pointer->state = ctrl != nullptr ? 1 : 0;
        // Cleared so that a true value after the event was set by the mode.
        pointer->handled = false;
    }
    // The map point the pixel point of a map point stands for.
    tagPOINT MapPoint(const tagPOINT& pixel)
    {
        // A map point turned into whole pixels and back may be slightly off. Expected places are
        // therefore counted from this result, not from the numbers given to Pixel.
        tagPOINT at = pixel;
        EXPECT_TRUE(view->PixelToPagePos(at));
        return at;
    }
    bool Current() { return CPlvMotionHelper::_Get().GetGestureMotion() == floating; }

    PictureAxons pictures;
    CPlvFloatingTopicMotion* floating = nullptr;
    ScriptedMotion* pointer = nullptr;
};

TEST_F(FloatingTopicTest, FreeCellsAreTakenInTheTablesOrder)
{
    struct Case {
        const char* name;
        std::vector<int> used;
        bool found;
        tagPOINT moved;
    };
    // Cells are 10200 wide and 2600 high. From (1000, 2000) with cell 0 used, the topic goes to y
    // 4600; with cell 1 used too, to y -600; with cell 2 as well, to x 11200. When all 15 are
    // used, the function answers false and leaves the point as it was.
    const Case cases[] = {
        {"all free", {}, true, {0, 0}},
        {"first covered: a row below", {0}, true, {0, 2600}},
        {"then a row above", {0, 1}, true, {0, -2600}},
        {"then a column to the right", {0, 1, 2}, true, {10200, 0}},
        {"all covered: the clicked point", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, false, {0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PLVFLOATINGPLACE record;
        PlvInitFloatingPlace(record, view, tagPOINT{1000, 2000});
        // The cells are marked by hand, so only the order of choice is tested and no topic of the
        // map plays a part.
        for (int index : test.used)
            record.candidates[index].used = 1;
        tagPOINT point{1000, 2000};
        EXPECT_EQ(PlvTakeFreeFloatingPlace(record, point), test.found);
        EXPECT_EQ(point.x, 1000 + test.moved.x);
        EXPECT_EQ(point.y, 2000 + test.moved.y);
    }
}

TEST_F(FloatingTopicTest, TheScanMarksTheCellsTheMapsTopicsCover)
{
    struct Case {
        const char* name;
        tagPOINT at;
        tagPOINT moved;
    };
    const Case cases[] = {
        {"empty map around", {-30000, -30000}, {0, 0}},
        // The first cell (7000..17200, 6500..9100) holds C; the one below is free.
        {"C in the first cell", {7000, 6500}, {0, 2600}},
        // B in the first cell and the one above, C in the one below.
        {"B, C and B again", {7000, 1000}, {10200, 0}},
    };
    // In the last case the first cell spans y 1000..3600 and meets B, which ends at 1400. The one
    // below reaches 6200 and meets C from 6000, and the one above starts at -1600 and meets B
    // again. The cell to the right begins at x 17200, beyond the boxes' right edge at 15000.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const tagPOINT pixel = Pixel(test.at.x, test.at.y);
        const tagPOINT origin = MapPoint(pixel);
        PLVFLOATINGPLACE record;
        tagPOINT placed{0, 0};
        ASSERT_TRUE(PlvFindFreeFloatingPlace(record, view, pixel, placed));
        EXPECT_EQ(placed.x, origin.x + test.moved.x);
        EXPECT_EQ(placed.y, origin.y + test.moved.y);
    }
}

TEST_F(FloatingTopicTest, ACellTouchingATopicsBoxCountsAsCovered)
{
    // A's box: 12000..15000 × -6000..-4600. The first cell ends where it begins, or a unit
    // short of it.
    for (int64_t gap : {0, 1}) {
        SCOPED_TRACE(gap);
        PLVFLOATINGPLACE record;
        // With gap 0 the first cell spans 1800..12000 × -8600..-6000 and meets A's box in a single
        // corner, which is enough to cover it. With gap 1 it ends at 11999 and stays free.
        PlvInitFloatingPlace(record, view, tagPOINT{12000 - 10200 - gap, -6000 - 2600});
        PlvMarkFloatingCollisions(record, a);
        EXPECT_EQ(record.candidates[0].used, gap == 0 ? 1 : 0);
        // Cell 3 lies one width further right and ends at y -6000, where A's top edge runs, so it
        // is covered for either gap.
        EXPECT_EQ(record.candidates[3].used, 1) << "the cell to the right holds A";
    }
}

TEST_F(FloatingTopicTest, TheCursorTellsWhereATopicMayGo)
{
    CPlvSomaPicture* picture = AddPicture(b);
    struct Case {
        const char* name;
        CPlvCtrl* over;
        int32_t part;
        uint8_t state;
        uint32_t cursor;
    };
    // Cursor 4 means a topic may go here, 5 that it may not. Part 0 of a topic refuses while its
    // line, part 1, does not, and state 2 in the last row does not count as hovering.
    const Case cases[] = {
        {"empty map", nullptr, 0, 0, 4},
        {"a branch line", a, 1, 1, 4},
        {"a topic's body", a, 0, 1, 5},
        {"an item", picture, -1, 1, 5},
        {"a topic hit without hover", a, 0, 2, 4},
    };
    Begin(false);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        world.host.requests.clear();
        Over(test.over, test.part);
        // Over sets only state 1 or 0, so the row's own state is written after it.
        pointer->state = test.state;
        // Each move is sent at a's centre, even for empty map: the pointer's script says what is
        // there.
        floating->OnAfterMouseMove(Centre(a));
        EXPECT_EQ(floating->_GetCursorType(), test.cursor);
        ASSERT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR).size(), 1u);
        EXPECT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR)[0].value, test.cursor);
        EXPECT_TRUE(pointer->handled);
    }
    EXPECT_TRUE(Current());
    // Moves alone do not end the mode, and while it runs it does not agree to be left.
    EXPECT_FALSE(floating->CanLeaveMotion());
}

TEST_F(FloatingTopicTest, AClickEndsTheModeAndInsertsOnlyWhereItMay)
{
    const tagPOINT pixel = Pixel(7000, 6500);
    const tagPOINT origin = MapPoint(pixel);
    Begin(false);
    Over(nullptr);
    // The move before the click gives the mode its cursor type, which is back at 0 once the click
    // has ended the mode.
    floating->OnAfterMouseMove(pixel);
    floating->OnAfterClick(pixel);
    EXPECT_FALSE(Current());
    ASSERT_EQ(marker.inserts.size(), 2u);
    EXPECT_EQ(marker.inserts[0].test, 1) << "asked first";
    EXPECT_EQ(marker.inserts[1].test, 0);
    EXPECT_EQ(marker.inserts[1].kind, PLV_INSERTTOPIC_FLOATING);
    EXPECT_EQ(marker.inserts[1].x, origin.x);
    EXPECT_EQ(marker.inserts[1].y, origin.y + 2600) << "below C";
    EXPECT_FALSE(marker.inserts[1].picture);
    EXPECT_EQ(floating->_GetCursorType(), 0u);

    // Over a topic: the mode ends, nothing is inserted.
    marker.inserts.clear();
    Begin(false);
    Over(a);
    floating->OnAfterMouseMove(Centre(a));
    floating->OnAfterClick(Centre(a));
    // The mode lasts for one click, whether or not that click inserted a topic.
    EXPECT_FALSE(Current());
    EXPECT_TRUE(marker.inserts.empty());

    // A book held as it is takes none.
    book.flags = PLV_BOOK_EDITHOLD;
    Begin(false);
    Over(nullptr);
    floating->OnAfterMouseMove(pixel);
    floating->OnAfterClick(pixel);
    EXPECT_FALSE(Current());
    EXPECT_TRUE(marker.inserts.empty());
}

TEST_F(FloatingTopicTest, APictureTopicGoesInOnlyWhenThePictureIsChosen)
{
    // This point is far from the topics, so no cell is covered and only the answer decides between
    // the cases.
    const tagPOINT pixel = Pixel(-30000, -30000);
    struct Case {
        const char* name;
        int32_t answer;
        const char* log;
        size_t inserts;
    };
    // A chosen picture leads to two insert records, the test and the real one. A declined one
    // leaves none, so the user is asked before the marker is.
    const Case cases[] = {
        {"chosen", 1, "init ask execute ", 2},
        {"declined", 0, "init ask ", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        marker.inserts.clear();
        pictures.command.log.clear();
        pictures.command.answer = test.answer;
        pictures.released = 0;
        Begin(true);
        EXPECT_TRUE(floating->_GetInsertPicture());
        Over(nullptr);
        floating->OnAfterMouseMove(pixel);
        floating->OnAfterClick(pixel);
        EXPECT_FALSE(Current());
        EXPECT_EQ(pictures.command.log, test.log);
        EXPECT_EQ(pictures.command.setID, 576u);
        // The command is handed back once in both cases, also when the user declined and it never
        // ran.
        EXPECT_EQ(pictures.released, 1);
        ASSERT_EQ(marker.inserts.size(), test.inserts);
        // The second record exists only when the picture was chosen.
        if (test.inserts != 0) {
            EXPECT_TRUE(marker.inserts[1].picture);
        }
    }
}

TEST_F(FloatingTopicTest, TheViewsModeRequestStartsItAndTheDefaultMotionUsesItsPlaces)
{
    CKwzParameterSet request(KwzCreateParameterSet(1), false);
    // The request describes the mode in three integer items, and the one with value 4 is the kind
    // that places a picture.
    for (auto [id, value] : {std::pair{0x4000u, 1}, {0x4001u, 0}, {0x4002u, 4}})
        request.SetInt(id, KWZ_PARAM_INT32, value);
    view->_OnModeCommand(request.GetInterface());
    EXPECT_TRUE(Current());
    EXPECT_TRUE(floating->_GetInsertPicture()) << "kind 4 places a picture";
    EXPECT_EQ(floating->_GetView(), view);
    // A null request ends the mode and clears its picture flag.
    view->_OnModeCommand(nullptr);
    EXPECT_FALSE(Current()) << "cancelled";
    EXPECT_FALSE(floating->_GetInsertPicture());

    // A double click on empty map places its floating topic the same way.
    Range()._SetEditMode(0);
    // This is the point the click test uses. C covers the first cell, so here too the topic goes
    // one row of 2600 down.
    const tagPOINT pixel = Pixel(7000, 6500);
    const tagPOINT origin = MapPoint(pixel);
    Hit(nullptr);
    motion.OnAfterDoubleClick(pixel);
    ASSERT_EQ(marker.inserts.size(), 2u);
    EXPECT_EQ(marker.inserts[1].y, origin.y + 2600);
}

}  // namespace
