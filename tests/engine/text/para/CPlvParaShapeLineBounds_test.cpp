/*
 * Checks the rectangle that a paragraph shape computes for one laid out line. The fixture writes
 * the line segments by hand instead of running a layout, so the expected edges follow from its
 * round numbers. The view double adds a selection where a case wants one. Each case asks for a
 * line's bounds and compares the four edges, and a final call asks for a line that does not exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/view/IPlvDrawView.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Reports selection mode 1 throughout, so sels alone decides whether anything is selected. The
// index is not checked and must lie below the count.
class SelectingView : public IPlvDrawView {
public:
    bool _IsSavePreviewMode() override { return false; }
    uint32_t _GetSelectionMode() override { return 1; }
    int32_t _GetSelCount() override { return static_cast<int32_t>(sels.size()); }
    bool _GetTextSel(int32_t index, PLVTEXTSEL& sel) override
    {
        sel = sels[static_cast<size_t>(index)];
        return true;
    }
    bool _IsRectVisible(const tagRECT&) override { return true; }
    int32_t _FindSelectedNeuron(const CPlvNeuron*) override { return -1; }
    std::vector<PLVTEXTSEL> sels;
};

// Paragraph 0 is a field over "ab" (begin 0-7, a 8, b 9, end 10-17, paragraph end 18),
// laid out as line 0 up to the paragraph end and line 1 of the paragraph end alone, each
// 1000 high with its base line at 850, 2000 apart. Margins 100 and 200, spacing 300
// before and 200 after; the column is 5000 wide.
class LineBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillList(list, &owner, L"[ab]");
        CPlvParaShape shape;
        shape._Init(0);
        // Even stored lengths are twice their value, so the lengths here are written as 2 times
        // the wanted number.
        shape._SetLeftMargin(2 * 100);
        shape._SetRightMargin(2 * 200);
        shape._SetPrevSpacing(2 * 300);
        shape._SetNextSpacing(2 * 200);
        ASSERT_TRUE(Para()->_SetParaShape(shape));
        ASSERT_NO_FATAL_FAILURE(LayOut());
    }
    void LayOut()
    {
        CPlvPara* para = Para();
        // Guards the positions used below: 8 for the field begin, 2 letters, 8 for the field end
        // and 1 for the paragraph end make 19.
        ASSERT_EQ(para->_GetCharCount(), 19u);
        // Room for both segments has to exist before the loop writes them.
        ASSERT_TRUE(para->_ALIGNDATABUF::_SetBufSize(19, 2));
        const uint32_t starts[] = {0, 18};
        for (uint32_t line = 0; line < 2; ++line) {
            CPlvLineSegBuf* seg = para->_GetLineSegBuf(line);
            seg->_SetTextPos(starts[line]);
            seg->_SetVertPos(static_cast<int32_t>(2000 * line));
            seg->_SetTextHeight(1000);
            seg->_SetBaseLine(850);
            seg->_SetLineBegin(true);
            seg->_SetLineEnd(true);
        }
        para->_SetLineCount(2);
        para->_SetInvalidPos(KWZ_LAYOUT_COMPLETE);
    }
    CPlvPara* Para() const { return list.Para(0); }
    bool Bounds(bool whole, uint32_t line, tagRECT& rect)
    {
        return Para()->_GetParaShape()->_GetLineBounds(whole, &view, &list, Para(), line, 5000, rect);
    }

    ParaShapeEnv env;
    TestOwner owner;
    TestList list;
    SelectingView view;
};

}  // namespace

TEST_F(LineBoundsTest, TextBandWidenedForFieldMarksSelectionAndRaisedText)
{
    struct Case {
        const char* name;
        uint32_t line;
        bool whole;
        bool selected;
        bool superscript;
        tagRECT rect;
    };
    // The text band grows by a twentieth of the text height above and a tenth below.
    const Case cases[] = {
        {"a plain line", 1, false, false, false, {100, 2000 - 50, 4800, 3000 + 100}},
        {"a line from a field begin to a field end",
         0,
         false,
         false,
         false,
         {100 - 600, -50, 4800 + 2 * 1000 + 800, 1000 + 100}},
        {"the whole band with the paragraph's spacing", 1, true, false, false, {100, 2000 - 50, 4800, 3200 + 100}},
        {"a selected line", 1, false, true, false, {100, 2000 - 50, 4800, 3200 + 100}},
        // "ab" raised by 3/10 of its height reaches 1150 above the base line.
        {"raised text", 0, false, false, true, {100 - 600, 850 - 1150, 7600, 1000 + 100}},
    };
    for (const Case& c : cases) {
        // The raised characters are not put back, so this case has to stay last. The lines are
        // written again after the character shape changes.
        if (c.superscript) {
            CPlvCharShape raised;
            raised._Init(0);
            raised._SetSuperscript(1);
            ASSERT_TRUE(Para()->_SetCharShape(8, 10, raised));
            ASSERT_NO_FATAL_FAILURE(LayOut());
        }
        view.sels.clear();
        if (c.selected)
            view.sels.push_back({CPlvListPos(&list, Para(), 12), CPlvListPos(&list, Para(), 19)});
        tagRECT rect{};
        ASSERT_TRUE(Bounds(c.whole, c.line, rect)) << c.name;
        EXPECT_EQ(rect.left, c.rect.left) << c.name;
        EXPECT_EQ(rect.top, c.rect.top) << c.name;
        EXPECT_EQ(rect.right, c.rect.right) << c.name;
        EXPECT_EQ(rect.bottom, c.rect.bottom) << c.name;
    }
    tagRECT untouched{1, 2, 3, 4};
    EXPECT_FALSE(Bounds(false, 2, untouched));
    EXPECT_EQ(untouched.left, 1);
}
