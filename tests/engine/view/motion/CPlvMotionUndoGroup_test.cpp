/*
 * Checks a scoped undo group around a motion's change: building it opens a group on the marker's
 * undo manager with a selection record as first item, and destroying it closes the group. The
 * record comes from a maker function installed for a scope, and a static flag on the test item
 * decides whether it can be written. Readiness tells the caller whether to go on, so the tests
 * compare it with the begins and ends the sheet's manager counted.
 */
#include "engine/view/motion/CPlvMotionUndoGroup.h"

#include <gtest/gtest.h>

#include "engine/undo/PlvSelectionUndoItems.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

class Selection : public PlvTestUndoItem<IPlvUndoItemSelection> {
public:
    inline static bool s_init = true;
    uint32_t GetTypeCode() override { return 0x73656C74; }
    bool _Init(IPlvRange*, bool) override { return s_init; }
};

IPlvUndoItemSelection* NewSelection()
{
    return new Selection();
}

class MotionUndoGroupTest : public testing::Test {
protected:
    MotionUndoGroupTest()
    {
        marker.sheet = &sheet;
        marker.recordsUndo = true;
        // The flag is static and survives a test, so the fixture sets it back before each one.
        Selection::s_init = true;
    }
    TestUndoManager& Undo() { return sheet.undo; }

    TestSheet sheet;
    TestMarker marker;
    PlvSelectionUndoMaker::Scoped maker{PLVSELECTIONUNDOMAKER{&NewSelection}};
};

TEST_F(MotionUndoGroupTest, OpensWithTheSelectionAndClosesWhenItGoes)
{
    {
        CPlvMotionUndoGroup group(&marker);
        EXPECT_TRUE(group._IsReady());
        EXPECT_EQ(Undo().depth, 1);
        ASSERT_EQ(Undo().items.size(), 1u);
        EXPECT_EQ(Undo().items[0]->GetTypeCode(), 0x73656C74u);
    }
    EXPECT_EQ(Undo().begins, 1);
    EXPECT_EQ(Undo().ends, 1);
}

// A selection record that cannot be had stops the change; the group, once opened, is
// closed all the same, and the history is never cleared.
TEST_F(MotionUndoGroupTest, FailuresStopTheChangeAndKeepTheHistory)
{
    struct Case {
        const char* name;
        bool maker;
        bool init;
        bool refuse;
        int begins;
    };
    // The first two fail before the group opens, so begins and ends are both 0; a refused item
    // fails after opening, so both are 1.
    const Case cases[] = {
        {"no maker", false, true, false, 0},
        {"selection not written", true, false, false, 0},
        {"item refused", true, true, true, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestSheet other;
        marker.sheet = &other;
        other.undo.refuseItems = test.refuse;
        Selection::s_init = test.init;
        PlvSelectionUndoMaker::Scoped without{test.maker ? PLVSELECTIONUNDOMAKER{&NewSelection}
                                                         : PLVSELECTIONUNDOMAKER{}};
        {
            CPlvMotionUndoGroup group(&marker);
            EXPECT_FALSE(group._IsReady());
        }
        EXPECT_EQ(other.undo.begins, test.begins);
        EXPECT_EQ(other.undo.ends, test.begins);
        EXPECT_EQ(other.undo.trims, 0);
        // The local sheet goes at the end of this round, so the marker must not keep pointing at
        // it.
        marker.sheet = &sheet;
    }
}

TEST_F(MotionUndoGroupTest, WithoutAnUndoManagerTheChangeGoesAheadUnrecorded)
{
    marker.recordsUndo = false;
    {
        CPlvMotionUndoGroup group(&marker);
        EXPECT_TRUE(group._IsReady());
    }
    EXPECT_EQ(Undo().begins, 0);
    // A missing marker differs from a missing undo manager: the group is then not ready.
    EXPECT_FALSE(CPlvMotionUndoGroup(nullptr)._IsReady());
}

}  // namespace
