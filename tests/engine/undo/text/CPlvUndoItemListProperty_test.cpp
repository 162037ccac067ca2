// A text list's properties changed through the real controller and taken back.
#include "engine/undo/text/CPlvUndoItemListProperty.h"

#include <gtest/gtest.h>

#include "params/CKwzParameterSet.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using ListPropertyTest = TextUndoTest;

TEST_F(ListPropertyTest, TheChangeIsOneStepThatUndoesAndRedoes)
{
    CKwzParameterSet set(KwzCreateParameterSet(0x4321), false);
    Caret(2, 2);
    ASSERT_TRUE(Step([&] { return marker->_SetListProperty(false, set.GetInterface()); }));
    EXPECT_EQ(Codes(), "lspr");
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Where(), "0:0") << "the caret goes to the list's first place";
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

}  // namespace
