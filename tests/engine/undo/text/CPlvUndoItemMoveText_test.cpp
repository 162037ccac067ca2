// Moved text carried back and forth through the real controller: the saved places follow
// the text, so every undo and redo finds the run where the last one left it.
#include "engine/undo/text/CPlvUndoItemMoveText.h"

#include <gtest/gtest.h>

#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using MoveTextTest = TextUndoTest;

TEST_F(MoveTextTest, UndoRedoUndoReturnsTheTextEachTime)
{
    struct Case {
        const char* name;
        uint32_t fromPara, fromIndex, count, toPara, toIndex;
        const wchar_t* moved;
        const char* caretAfterUndo;
    };
    const Case cases[] = {
        {"forward in one paragraph", 1, 0, 2, 1, 3, L"abc|fde|ghi", "1:0"},
        {"backward in one paragraph", 1, 2, 1, 1, 0, L"abc|fde|ghi", "1:2"},
        {"to another paragraph", 0, 1, 2, 2, 1, L"a|def|gbchi", "0:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            Step([&] { return marker->_MoveText(At(c.fromPara, c.fromIndex), c.count, At(c.toPara, c.toIndex), 0); }));
        EXPECT_EQ(Text(), c.moved);
        EXPECT_EQ(Codes(), "mvtx");
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(UndoStep());
            EXPECT_EQ(Text(), L"abc|def|ghi");
            EXPECT_EQ(Where(), c.caretAfterUndo);
            ASSERT_TRUE(RedoStep());
            EXPECT_EQ(Text(), c.moved);
        }
        ASSERT_TRUE(UndoStep());
        Undo().TrimSteps(-1);
    }
}

TEST_F(MoveTextTest, AMoveTheControllerRefusesFailsAndChangesNothing)
{
    ASSERT_TRUE(Step([&] { return marker->_MoveText(At(2, 0), 1, At(2, 2), 0); }));
    EXPECT_EQ(Text(), L"abc|def|hgi");
    // Unrecorded: the paragraph shrinks below the saved target.
    Para(2)->_DeleteBuf(0, 2, false);
    EXPECT_FALSE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|i");
}

}  // namespace
