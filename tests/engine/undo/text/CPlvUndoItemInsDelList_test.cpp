// Whole paragraphs deleted and brought back through the real controller: the same
// paragraph objects return in order, also when the run started the list.
#include "engine/undo/text/CPlvUndoItemInsDelList.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

class InsDelListTest : public TextUndoTest {
protected:
    InsDelListTest()
    {
        EXPECT_TRUE(list->_SplitPara(Para(2), 3));
        EXPECT_TRUE(Para(3)->_InsertText(0, 3, L"jkl", false));
    }
    std::vector<CKwzPara*> Paras() const
    {
        std::vector<CKwzPara*> paras;
        for (uint32_t n = 0; n < list->_GetParaCount(); ++n)
            paras.push_back(Para(n));
        return paras;
    }
};

TEST_F(InsDelListTest, DeletedParagraphsComeBackAsTheSameObjects)
{
    struct Case {
        const char* name;
        uint32_t first;
        uint32_t last;
        const wchar_t* after;
        const char* caret;  // after undo: on the last paragraph brought back
    };
    const Case cases[] = {
        {"inside the list", 1, 3, L"abc", "3:0"},
        // No paragraph stands before the run: the saved place is the run's own first.
        {"starting the list", 0, 2, L"jkl", "2:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CKwzPara*> before = Paras();
        ASSERT_TRUE(Step([&] { return marker->_DeleteParas(list, Para(c.first), Para(c.last)); }));
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(Codes(), "indl");
        const auto* item = Newest<CPlvUndoItemInsDelList>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->_GetHeld(), std::vector<CKwzPara*>(before.begin() + c.first, before.begin() + c.last + 1));
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(UndoStep());
            EXPECT_EQ(Text(), L"abc|def|ghi|jkl");
            EXPECT_EQ(Paras(), before);
            EXPECT_EQ(Where(), c.caret);
            ASSERT_TRUE(RedoStep());
            EXPECT_EQ(Text(), c.after);
        }
        ASSERT_TRUE(UndoStep());
        Undo().TrimSteps(-1);
    }
}

TEST_F(InsDelListTest, InsertedParagraphsGoOnUndoAndTheSameObjectsComeBackOnRedo)
{
    for (uint32_t first : {0u, 2u}) {
        SCOPED_TRACE(first == 0 ? "at the list's start" : "inside the list");
        const std::vector<CKwzPara*> before = Paras();
        ASSERT_TRUE(Step([&] { return marker->_RecordInsertParas(list, Para(first), Para(first + 1)); }));
        EXPECT_EQ(Codes(), "indl");
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), first == 0 ? L"ghi|jkl" : L"abc|def");
        EXPECT_EQ(Codes(), "") << "the item waits for redo";
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi|jkl");
        EXPECT_EQ(Paras(), before);
        Undo().TrimSteps(-1);
    }
}

TEST_F(InsDelListTest, AHistoryHoldingDeletedParagraphsDestroysThemOnce)
{
    // Held paragraphs go with the item (the leak checks watch them); paragraphs put back
    // by an undo belong to the list again.
    ASSERT_TRUE(Step([&] { return marker->_DeleteParas(list, Para(1), Para(1)); }));
    ASSERT_TRUE(Step([&] { return marker->_DeleteParas(list, Para(1), Para(1)); }));
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|ghi|jkl");
    Undo().TrimSteps(-1);
    EXPECT_EQ(Text(), L"abc|ghi|jkl");
}

}  // namespace
