// Typing undone and redone through the real controller: a run of typed characters is one
// item, each direction comes back with its own style, and steps of another kind stay
// apart.
#include "engine/undo/text/CPlvUndoItemInputText.h"

#include <gtest/gtest.h>

#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using InputTextTest = TextUndoTest;

TEST_F(InputTextTest, TypedCharactersMergeIntoOneStepThatUndoesAndRedoes)
{
    // The caret starts between d and e. No position is passed to _InputText below, so x, y and z
    // land at indexes 1, 2 and 3 as the caret moves on.
    Caret(1, 1);
    // Every character gets its own Step, so the single "inpt" code below can come only from
    // merging, not from one shared record bracket.
    for (const wchar_t* ch : {L"x", L"y", L"z"})
        ASSERT_TRUE(Step([&] { return marker->_InputText(false, ch, 1); }));
    EXPECT_EQ(Text(), L"abc|dxyzef|ghi");
    EXPECT_EQ(Codes(), "inpt");
    const auto* item = Newest<CPlvUndoItemInputText>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_GetTypedCount(), 3u);
    EXPECT_EQ(std::wstring(item->_GetCells().begin(), item->_GetCells().end()), L"xyz");

    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
    EXPECT_EQ(Where(), "1:1");
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"abc|dxyzef|ghi");
    // The redo leaves the caret behind the typed run: index 1 plus three cells is 4.
    EXPECT_EQ(Where(), "1:4");
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

TEST_F(InputTextTest, RemovalsMergeInEitherDirectionAndKeepTextOrder)
{
    struct Case {
        const char* name;
        uint32_t first;
        int step;  // how the index moves between removals
        const wchar_t* after;
    };
    // Both cases take "ef" out of "def". Forward removes e at 1, then f, which has moved to 1;
    // backward removes f at 2, then e at 1, so the second cell must go in front of the first for
    // the item to read "ef".
    const Case cases[] = {
        {"forward at one index", 1, 0, L"abc|d|ghi"},
        {"backward from the end", 2, -1, L"abc|d|ghi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t index = c.first;
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(Step([&] {
                CPlvListPos pos = At(1, index);
                return marker->_InputTextBuf(true, &pos, 1, nullptr, 0);
            }));
            index = static_cast<uint32_t>(static_cast<int>(index) + c.step);
        }
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(Codes(), "inpt");
        const auto* item = Newest<CPlvUndoItemInputText>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::wstring(item->_GetCells().begin(), item->_GetCells().end()), L"ef");
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi");
        EXPECT_EQ(Where(), "1:3") << "the caret stands after the cells that came back";
        // Drops the history, the undone item included, so the next case starts with no step to
        // merge with or redo.
        Undo().TrimSteps(-1);
    }
}

TEST_F(InputTextTest, StepsOfAnotherKindOrStyleStayApart)
{
    Caret(0, 3);
    ASSERT_TRUE(Step([&] { return marker->_InputText(false, L"x", 1); }));
    // Another typed style.
    CPlvCharStyleSet bold;
    bold._SetStyleIndex(1);
    marker->_SetShapeCandidate(bold);
    // The y goes in at index 4, right behind the x at 3, so its place would allow a merge and the
    // style is what keeps the two steps apart.
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 4);
        return marker->_InputTextBuf(true, &pos, 0, L"y", 1);
    }));
    marker->_SetShapeCandidate(CPlvCharStyleSet());
    // A removal after typing.
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 4);
        return marker->_InputTextBuf(true, &pos, 1, nullptr, 0);
    }));
    // Typing over a cell: both removed and typed.
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 0);
        return marker->_InputTextBuf(true, &pos, 1, L"Q", 1);
    }));
    // R follows directly on Q, yet the step before it also removed a cell, so the two do not
    // merge.
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 1);
        return marker->_InputTextBuf(true, &pos, 0, L"R", 1);
    }));
    EXPECT_EQ(Text(), L"QRbcx|def|ghi");
    EXPECT_EQ(Codes(), "inpt inpt inpt inpt inpt");
    // The first paragraph went abc, abcx, abcxy, abcx, Qbcx, QRbcx; the five undos walk that back,
    // one state per step.
    for (const std::wstring first : {L"Qbcx", L"abcx", L"abcxy", L"abcx", L"abc"}) {
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), first + L"|def|ghi");
    }
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"QRbcx|def|ghi");
}

TEST_F(InputTextTest, UndoAfterAnUnrecordedChangeFailsAndLeavesTheText)
{
    Caret(2, 0);
    ASSERT_TRUE(Step([&] { return marker->_InputText(false, L"xy", 2); }));
    const uint32_t changed = 'Z';
    // Writes straight into the paragraph, outside any Step: "xyghi" becomes "xZghi" while the item
    // still holds "xy". The undo must refuse as a whole, leaving even the x that still matches.
    Para(2)->_FillTextBuf(1, &changed, 1);
    EXPECT_FALSE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|xZghi");
}

}  // namespace
