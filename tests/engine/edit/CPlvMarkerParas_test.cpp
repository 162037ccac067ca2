// Paragraph structure through the controller: splitting, joining, deleting across
// paragraphs, breaks, and undo bringing paragraph attributes back exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CPlvSplitLinkSave.h"
#include "tests/engine/edit/support/TextEditFixture.h"

namespace {

TEST_F(TextEditTest, SplittingAtTheEndGivesAnEmptyParagraphWithTheCaretInIt)
{
    // Index 3 is the end cell of "abc", so nothing but the paragraph end is left for the new
    // paragraph.
    Caret(marker, 0, 3);
    Caret(other, 0, 3);
    ASSERT_TRUE(marker->_InsertBreak(false, 0, nullptr));
    EXPECT_EQ(Text(), L"abc||def|ghi");
    EXPECT_EQ(Where(marker), "1:0");
    EXPECT_EQ(Where(other), "1:0") << "a position at the split point goes into the new paragraph";
    EXPECT_EQ(Undo().Codes(), "splk");
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

TEST_F(TextEditTest, JoiningMovesTheSecondParagraphsPositionsAndRefusesTheLast)
{
    Caret(other, 1, 2);
    CPlvListPos pos = At(0, 0);
    // Joins the position's paragraph with the one after it, wherever in the paragraph the position
    // stands, and leaves the position at the seam.
    ASSERT_TRUE(marker->_LinkPara(&pos));
    EXPECT_EQ(Text(), L"abcdef|ghi");
    EXPECT_EQ(pos._GetPos(), 3u) << "the join point";
    // Index 2 in "def" follows the 3 cells of "abc", giving 5.
    EXPECT_EQ(Where(other), "0:5");
    // After the join paragraph 1 is "ghi", the last, and has no paragraph to take in.
    CPlvListPos last = At(1, 1);
    EXPECT_FALSE(marker->_LinkPara(&last));
    EXPECT_EQ(Text(), L"abcdef|ghi");
    // Only the join is recorded, under the same code as a split; the refusal adds nothing.
    EXPECT_EQ(Undo().Codes(), "splk");
}

TEST_F(TextEditTest, UndoingAJoinRestoresBothParagraphsAttributes)
{
    CKwzPara* first = Para(0);
    CKwzPara* second = Para(1);
    // The paragraphs get differing attributes, so that undo cannot pass by giving both the same
    // ones.
    list->_SetParaShapeID(first, 0);
    second->_SetParaStyle(7);
    second->_SetBreak(PLVPARABREAK_COLUMN);
    const uint32_t endShape = first->_GetCharShapeID(3);
    // Index 3 is the end cell of "abc". Its own character shape, unlike that of the text, must
    // also survive the join.
    first->_SetCharShapeID(3, 4, endShape + 5, true, true);
    CPlvSplitLinkSave before[2];
    before[0]._Save(first);
    before[1]._Save(second);

    CPlvListPos pos = At(0, 0);
    ASSERT_TRUE(marker->_LinkPara(&pos));
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"abc|def|ghi");
    CPlvSplitLinkSave after[2];
    // Both paragraphs are looked up again instead of using first and second, which need not be the
    // same objects after a join and its undo.
    after[0]._Save(Para(0));
    after[1]._Save(Para(1));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(after[k].m_flags, before[k].m_flags);
        EXPECT_EQ(after[k].m_paraStyle, before[k].m_paraStyle);
        EXPECT_EQ(after[k].m_paraShapeID, before[k].m_paraShapeID);
        EXPECT_EQ(after[k].m_charShapeID, before[k].m_charShapeID);
    }
    // Shows that the saved flags really hold the break; otherwise the comparison above could match
    // two empty values.
    EXPECT_EQ(before[1].m_flags, PLVPARABREAK_COLUMN << PLVSPLITLINK_BREAK_SHIFT);
}

TEST_F(TextEditTest, DeletingAcrossParagraphsLeavesOneParagraphWithTheCaretAtTheSeam)
{
    Caret(other, 1, 1);
    CPlvListPos pos = At(0, 1);
    // From 0:1 up to 2:2 go "bc", all of "def" and "gh", which leaves "a" and "i" in one
    // paragraph.
    ASSERT_TRUE(marker->_DeleteText(&pos, Para(2), 2));
    EXPECT_EQ(Text(), L"ai");
    EXPECT_EQ(pos._GetPos(), 1u);
    EXPECT_EQ(Where(other), "0:1") << "a position in the deleted text lands at the seam";
    EXPECT_TRUE(CellsAreWhole());
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"abc|def|ghi");

    CPlvListPos back = At(2, 1);
    EXPECT_FALSE(marker->_DeleteText(&back, Para(0), 1)) << "an end before the start";
    // Within one paragraph the order counts as well: the end 0 lies before the start 1.
    EXPECT_FALSE(marker->_DeleteText(&back, Para(2), 0));
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

TEST_F(TextEditTest, DeletingParagraphsMovesTheirPositionsOnAndKeepsOne)
{
    Caret(other, 1, 2);
    ASSERT_TRUE(marker->_DeleteParas(list, Para(1), Para(1)));
    EXPECT_EQ(Text(), L"abc|ghi");
    // "ghi" has moved up to index 1, and the caret from the deleted paragraph stands at its start.
    EXPECT_EQ(Where(other), "1:0");
    EXPECT_FALSE(marker->_DeleteParas(list, Para(0), Para(1))) << "a list keeps a paragraph";
    EXPECT_FALSE(marker->_DeleteParas(list, Para(1), Para(0))) << "the last must follow the first";
    // The paragraph is made by the list but never put into it, so the test has to free it.
    const std::unique_ptr<CKwzPara> stray(list->_CreatePara());
    EXPECT_FALSE(marker->_DeleteParas(list, stray.get(), Para(1))) << "a paragraph of no list ends the walk";
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

TEST_F(TextEditTest, RecordingInsertedParagraphsNeedsAnUndoManager)
{
    // The call only records and does not touch the text, so paragraphs that are already there can
    // serve as the inserted ones.
    EXPECT_TRUE(marker->_RecordInsertParas(list, Para(1), Para(2)));
    EXPECT_EQ(Undo().Codes(), "indl");
    Undo().SuspendRecord(true);
    // The answer is true although no item is made, so success here does not prove that something
    // was recorded.
    EXPECT_TRUE(marker->_RecordInsertParas(list, Para(1), Para(2)));
    Undo().SuspendRecord(false);
    EXPECT_EQ(Undo().Codes(), "indl") << "nothing recorded without a manager";
}

TEST_F(TextEditTest, BreakFlagsFollowTheirRules)
{
    // The section break's row expects a control at the head of the new paragraph, so the kind has
    // to be registered first.
    ASSERT_TRUE(PlvRegisterColDef());
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t caret;
        bool done;
        const wchar_t* text;
        uint32_t brokenPara;  // the paragraph that takes the break
        const char* caretAfter;
    };
    const Case cases[] = {
        {"a paragraph end always splits", 0, 1, true, L"a|bc|def|ghi", 1, "1:0"},
        {"a page break is refused", PLVPARABREAK_PAGE, 1, false, L"abc|def|ghi", 0, "0:1"},
        {"a column break mid-paragraph splits", PLVPARABREAK_COLUMN, 1, true, L"a|bc|def|ghi", 1, "1:0"},
        {"a column break at a plain start only marks", PLVPARABREAK_COLUMN, 0, true, L"abc|def|ghi", 0, "0:0"},
        {"a column break at the end marks the next", PLVPARABREAK_COLUMN, 3, true, L"abc|def|ghi", 1, "1:0"},
        {"a section break leads the new paragraph", PLVPARABREAK_SECTION, 1, true, L"a|#bc|def|ghi", 1, "1:8"},
        {"unknown bits are refused", 0x100, 1, false, L"abc|def|ghi", 0, "0:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Caret(marker, 0, c.caret);
        // The test call comes first and must give the same answer as the real one, without moving
        // the caret the real one starts from.
        EXPECT_EQ(marker->_InsertBreak(true, c.flags, nullptr), c.done);
        EXPECT_EQ(marker->_InsertBreak(false, c.flags, nullptr), c.done);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Where(marker), c.caretAfter);
        EXPECT_EQ(Para(c.brokenPara)->_GetBreak() & PLVPARABREAK_EDITABLE, c.done ? c.flags & PLVPARABREAK_COLUMN : 0u);
        EXPECT_TRUE(CellsAreWhole());
        // Takes the row back for the next one. A refused row has nothing to undo, and UndoAll
        // still has to answer true.
        ASSERT_TRUE(Undo().UndoAll(marker));
        EXPECT_EQ(Text(), L"abc|def|ghi");
        EXPECT_EQ(Para(c.brokenPara)->_GetBreak(), 0u);
    }
}

TEST_F(TextEditTest, ALeadingControlInsertedMidParagraphGoesToTheBufferBegin)
{
    ASSERT_TRUE(PlvRegisterColDef());
    // The caret is between "e" and "f", yet the control goes to index 0. The caret ends behind it
    // at 8, where the paragraph's buffer now begins.
    Caret(marker, 1, 2);
    ASSERT_TRUE(marker->_InsertCtrl(false, PLVCTRLID_COLDEF, nullptr));
    EXPECT_EQ(Text(), L"abc|#def|ghi");
    EXPECT_EQ(Where(marker), "1:8");
    EXPECT_EQ(Para(1)->_GetBufBegin(), 8u);
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

// Joining keeps the second paragraph's leading control only when an empty first paragraph
// meets a section start; otherwise the control goes and the text follows on.
TEST_F(TextEditTest, JoiningMovesOrDropsTheSecondParagraphsLeadingControl)
{
    ASSERT_TRUE(PlvRegisterColDef());
    struct Case {
        const char* name;
        bool emptyFirst;
        const wchar_t* text;
        const char* otherAfter;
    };
    const Case cases[] = {
        {"an empty paragraph meets a section start", true, L"abc|#ghi", "1:9"},
        {"a paragraph with text", false, L"abc|dghi", "1:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.emptyFirst) {
            CPlvListPos def = At(1, 0);
            ASSERT_TRUE(marker->_DeleteTextBuf(&def, 3));
        } else {
            CPlvListPos ef = At(1, 1);
            ASSERT_TRUE(marker->_DeleteTextBuf(&ef, 2));
        }
        // Index 1 is mid-paragraph, but the leading control still goes to the front, so "g" is at
        // 8 and "h" at 9.
        CPlvListPos lead = At(2, 1);
        ASSERT_TRUE(marker->_InsertCtrlEx(&lead, PLVCTRLID_COLDEF, nullptr, 0));
        Para(2)->_SetBreak(PLVPARABREAK_SECTION);
        Caret(other, 2, 9);  // on the 'h'
        CPlvListPos pos = At(1, 0);
        ASSERT_TRUE(marker->_LinkPara(&pos));
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Where(other), c.otherAfter);
        EXPECT_TRUE(CellsAreWhole());
        // The row is not undone. Its history is dropped and the starting text is built again by
        // hand below.
        Undo().TrimSteps(-1);
        CPlvListPos all = At(0, 0);
        // The last index is the end cell, so all text goes and one empty paragraph is left.
        ASSERT_TRUE(marker->_DeleteText(&all, Para(1), Para(1)->_GetCharCount() - 1));
        // Clears any break the paragraph still carries, so that it cannot reach the next row.
        Para(0)->_SetBreak(0);
        Caret(marker, 0, 0);
        // Each \r starts a new paragraph, which gives the three paragraphs of the fixture again.
        ASSERT_TRUE(marker->_InputText(false, L"abc\rdef\rghi", -1));
        ASSERT_EQ(Text(), L"abc|def|ghi");
        Undo().TrimSteps(-1);
    }
}

}  // namespace
