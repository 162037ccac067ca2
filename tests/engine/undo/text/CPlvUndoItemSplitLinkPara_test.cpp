// Splits and joins undone and redone through the real controller: each paragraph gets
// back its own break bits, style, shape and paragraph-end shape, and leading controls
// that a join moved go back to their paragraph.
#include "engine/undo/text/CPlvUndoItemSplitLinkPara.h"

#include <gtest/gtest.h>

#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

// What a paragraph keeps through a split and a join.
struct Attributes {
    uint32_t breaks = 0;
    uint32_t style = 0;
    uint32_t shape = 0;
    uint32_t endShape = 0;
    bool operator==(const Attributes&) const = default;
};

// A paragraph's last cell is its end mark, so the count less one is where that mark stands: "def"
// has 4 cells and cell 3 is read. An emptied paragraph still counts 1, which gives cell 0 and no
// underflow.
Attributes Of(const CPlvPara* para)
{
    return {para->_GetBreak(), para->_GetParaStyle(), para->_GetParaShapeID(),
            para->_GetCharShapeID(para->_GetCharCount() - 1)};
}

class SplitLinkTest : public TextUndoTest {
protected:
    SplitLinkTest()
    {
        CPlvParaShape heading;
        heading._Init(0);
        heading._SetLevel(1);
        headingShape = static_cast<uint32_t>(GetPlvParaShapeTbl()->_New(heading));
        CPlvCharShape bold;
        bold._SetBold(1);
        EXPECT_TRUE(boldShape._New(bold));
    }
    // headingShape is a bare number, so the table entry made by _New has to be given back by hand
    // here.
    ~SplitLinkTest() override { GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(headingShape)); }

    uint32_t headingShape = 0;
    CPlvCharShapeID boldShape;
};

TEST_F(SplitLinkTest, AHeadingSplitInTheMiddleComesBackWhole)
{
    CPlvPara* heading = Para(1);
    list->_SetParaShapeID(heading, headingShape);
    heading->_SetParaStyle(3);
    heading->_SetBreak(0x10);
    // Cells 3 up to 4 are just the end mark of "def". Its shape now differs from that of the
    // letters, so a split or join that loses it shows in endShape.
    heading->_SetCharShapeID(3, 4, boldShape, true, true);
    const Attributes whole = Of(heading);
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(1, 1);
        return marker->_SplitPara(&pos, true);
    }));
    EXPECT_EQ(Text(), L"abc|d|ef|ghi");
    EXPECT_EQ(Codes(), "splk");
    // Both halves are recorded as the first split left them. Redo is held to that same result,
    // whatever rule shares the attributes out.
    const Attributes upper = Of(Para(1));
    const Attributes lower = Of(Para(2));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi");
        // The pointer is compared as well as the text: undo must join back into the paragraph
        // object that was split, not into a new one.
        EXPECT_EQ(Para(1), heading);
        EXPECT_TRUE(Of(heading) == whole);
        EXPECT_EQ(Where(), "1:1");
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Text(), L"abc|d|ef|ghi");
        EXPECT_TRUE(Of(Para(1)) == upper);
        EXPECT_TRUE(Of(Para(2)) == lower);
    }
}

TEST_F(SplitLinkTest, AJoinUndoneSplitsAgainWithBothParagraphsAttributes)
{
    // Only the lower paragraph gets a style and a bold end mark, so attributes swapped or merged
    // by the undo would not match.
    Para(2)->_SetParaStyle(5);
    Para(2)->_SetCharShapeID(3, 4, boldShape, true, true);
    const Attributes upper = Of(Para(1));
    const Attributes lower = Of(Para(2));
    ASSERT_TRUE(Step([&] {
        // Index 3 is the end mark of "def", the place where the next paragraph is joined on.
        CPlvListPos pos = At(1, 3);
        return marker->_LinkPara(&pos);
    }));
    EXPECT_EQ(Text(), L"abc|defghi");
    // A join records the same code as a split, so undo here has to split where the test above had
    // it join.
    EXPECT_EQ(Codes(), "splk");
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
    EXPECT_TRUE(Of(Para(1)) == upper);
    EXPECT_TRUE(Of(Para(2)) == lower);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"abc|defghi");
}

TEST_F(SplitLinkTest, LeadingControlsAJoinMovedGoBackToTheirParagraph)
{
    // An empty paragraph before one that opens a section with a column definition: the
    // join keeps the section's controls, moving them up.
    Undo().SuspendRecord(true);
    // Taking the 3 letters leaves the end mark alone. Recording is suspended around this setup so
    // that the undo below does not reach it.
    Para(1)->_DeleteBuf(0, 3, false);
    ASSERT_TRUE(list->_InsertCtrl(Para(2), 0, PLVCTRLID_COLDEF, PLVCTRLINFO::_Lookup(PLVCTRLID_COLDEF), nullptr, 0));
    Para(2)->_SetBreak(static_cast<uint8_t>(Para(2)->_GetBreak() | PLVPARABREAK_SECTION));
    Undo().SuspendRecord(false);
    // The pointer is kept so that the checks can tell that the very same control travels up with
    // the join and back with the undo, not a copy.
    CPlvCtrl* columns = Para(2)->_GetCtrl(0);
    ASSERT_NE(columns, nullptr);
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(1, 0);
        return marker->_LinkPara(&pos);
    }));
    EXPECT_EQ(Text(), L"abc|#ghi");
    ASSERT_EQ(Codes(), "splk");
    EXPECT_TRUE(Newest<CPlvUndoItemSplitLinkPara>()->_IsMovedLeadingCtrls());
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc||#ghi");
    EXPECT_EQ(Para(2)->_GetCtrl(0), columns);
    // A count of 1 is the end mark alone, so nothing of the moved control stays behind in the
    // upper paragraph.
    EXPECT_EQ(Para(1)->_GetCharCount(), 1u);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"abc|#ghi");
    EXPECT_EQ(Para(1)->_GetCtrl(0), columns);
}

TEST_F(SplitLinkTest, AJoinOfAParagraphThatNoLongerEndsAtTheSavedPlaceFails)
{
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(1, 1);
        return marker->_SplitPara(&pos, true);
    }));
    const uint32_t extra = 'Q';
    // The split left "d" with its end mark at index 1. The extra letter pushes that mark to 2,
    // while the item still holds 1 as the place to join at.
    ASSERT_TRUE(Para(1)->_InsertText(1, 1, &extra, false));
    EXPECT_FALSE(UndoStep());
    // The refused undo leaves both paragraphs apart and the extra letter in place.
    EXPECT_EQ(Text(), L"abc|dQ|ef|ghi");
}

}  // namespace
