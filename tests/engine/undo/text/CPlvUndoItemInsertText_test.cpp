// Inserted runs undone and redone through the real controller, with their style.
#include "engine/undo/text/CPlvUndoItemInsertText.h"

#include <gtest/gtest.h>

#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using InsertTextTest = TextUndoTest;

TEST_F(InsertTextTest, ARunTypedOnIsOneStepAndComesBackWithItsStyle)
{
    CPlvCharStyleSet style;
    style._SetStyleIndex(2);
    marker->_SetShapeCandidate(style);
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 1);
        return marker->_InsertText(&pos, L"xy", 2);
    }));
    // The first run fills cells 1 and 2, so an insertion at 3 continues it and the merged item
    // counts three cells.
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 3);
        return marker->_InsertText(&pos, L"z", 1);
    }));
    EXPECT_EQ(Text(), L"axyzbc|def|ghi");
    EXPECT_EQ(Codes(), "inst");
    ASSERT_EQ(Newest<CPlvUndoItemInsertText>()->_GetCount(), 3u);
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
    // Clears the marker's pending style before the redo, so that style 2 found afterwards must
    // come from the item and not from the marker.
    marker->_SetShapeCandidate(CPlvCharStyleSet());
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"axyzbc|def|ghi");
    EXPECT_EQ(Where(), "0:4");
    // Cell 1 comes from the first insertion and cell 3 from the second, so the style is checked
    // across both merged parts.
    for (uint32_t index : {1u, 3u}) {
        CPlvCharStyleSet got;
        Para(0)->_GetCharStyleSet(index, got);
        EXPECT_EQ(got._GetStyleIndex(), 2) << "cell " << index;
    }
}

TEST_F(InsertTextTest, UndoAfterAnUnrecordedChangeFailsAndLeavesTheText)
{
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(1, 0);
        return marker->_InsertText(&pos, L"xy", 2);
    }));
    const uint32_t changed = 'Z';
    // Overwrites the recorded y unrecorded, giving "xZdef"; the undo then fails and takes out
    // neither cell, although x is unchanged.
    Para(1)->_FillTextBuf(1, &changed, 1);
    EXPECT_FALSE(UndoStep());
    EXPECT_EQ(Text(), L"abc|xZdef|ghi");
}

}  // namespace
