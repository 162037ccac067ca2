// A column break inserted through the real controller and taken back.
#include "engine/undo/text/CPlvUndoItemSetBreak.h"

#include <gtest/gtest.h>

#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using SetBreakTest = TextUndoTest;

TEST_F(SetBreakTest, ABreakComesAndGoesWithItsSplit)
{
    // This runs outside Step, so the step undone below covers just the break insertion.
    Para(1)->_SetBreak(0x1);
    Caret(1, 1);
    ASSERT_TRUE(Step([&] { return marker->_InsertBreak(false, PLVPARABREAK_COLUMN, nullptr); }));
    EXPECT_EQ(Text(), L"abc|d|ef|ghi");
    // One insertion records two items, the split and then the break, and a single UndoStep has to
    // take both back.
    EXPECT_EQ(Codes(), "splk sbrk");
    const uint8_t broken = Para(2)->_GetBreak();
    EXPECT_EQ(broken & PLVPARABREAK_EDITABLE, PLVPARABREAK_COLUMN);
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
    EXPECT_EQ(Para(1)->_GetBreak() & PLVPARABREAK_EDITABLE, 0);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"abc|d|ef|ghi");
    // The whole value is compared, so redo must also restore bits outside PLVPARABREAK_EDITABLE.
    EXPECT_EQ(Para(2)->_GetBreak(), broken);
}

}  // namespace
