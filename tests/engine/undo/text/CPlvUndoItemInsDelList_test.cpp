// Whole paragraphs deleted and brought back through the real controller: the same
// paragraph objects return in order, also when the run started the list.
#include "engine/undo/text/CPlvUndoItemInsDelList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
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

// A drawing placed apart from its line in a paragraph that goes is placed again when it
// comes back, wherever its placement stood before: its placements go with the
// paragraph, on the way out of the list both when the deletion is done and when it is
// redone. A drawing standing in its line as a character keeps its own.
TEST_F(InsDelListTest, DrawingsPlacedApartFromTheirLineArePlacedAgain)
{
    auto drawing = [&](bool inline_, uint32_t at) {
        auto* made = new CPlvGenShapeObject;
        EXPECT_TRUE(made->_InitCtrl(nullptr, nullptr));
        made->_SetTreatAsChar(inline_);
        EXPECT_TRUE(list->_InsertCtrlEx(Para(1), at, made));
        return made;
    };
    CPlvGenShapeObject* floating = drawing(false, 1);
    CPlvGenShapeObject* standing = drawing(true, 0);
    auto place = [](CPlvGenShapeObject* shape) {
        ASSERT_NE(shape->_PreparePlacement(0), nullptr);
        shape->_SetHasInvalidPlacement(false);
    };
    ASSERT_NO_FATAL_FAILURE(place(floating));
    ASSERT_NO_FATAL_FAILURE(place(standing));
    ASSERT_TRUE(Step([&] { return marker->_DeleteParas(list, Para(1), Para(1)); }));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(floating->_GetPlacementCount(), 0) << "round " << round;
        EXPECT_TRUE(floating->_GetHasInvalidPlacement()) << "round " << round;
        EXPECT_EQ(standing->_GetPlacementCount(), 1) << "round " << round;
        ASSERT_TRUE(UndoStep());
        ASSERT_NO_FATAL_FAILURE(place(floating));
        ASSERT_TRUE(RedoStep());
    }
}

}  // namespace
