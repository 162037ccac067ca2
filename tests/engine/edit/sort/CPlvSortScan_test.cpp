// The text sort's paragraph walk over a real controller's text selection.
#include "engine/edit/sort/CPlvSortScan.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/edit/sort/CPlvSortManager.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/CPlvRange.h"
#include "engine/select/IPlvRange.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/text/support/ListTextFixture.h"

namespace {

class SortScanTest : public MarkerMapTest {
protected:
    SortScanTest()
    {
        title = b->_GetMainTextList();
        WriteListText(title, L"ab|cd|ef|");
        EXPECT_TRUE(marker->_MoveToList(false, b, 0));
    }
    // Selects B's title from paragraph and index to paragraph and index.
    void Select(uint32_t fromPara, uint32_t fromIndex, uint32_t toPara, uint32_t toIndex)
    {
        CPlvRange* range = marker->_GetRange();
        range->_CancelSelection();
        CPlvListPos2 from;
        from._Set(title, NthPara(title, fromPara), fromIndex);
        range->_SetListPosEx(false, &from, 1);
        ASSERT_TRUE(range->_BeginTextSelection(PLV_SELKIND_TEXT));
        CPlvListPos2 to;
        to._Set(title, NthPara(title, toPara), toIndex);
        range->_SetListPosEx(true, &to, 1);
    }
    // The pieces the walk gives, each as "[text]@paragraph:index".
    std::wstring Pieces()
    {
        CPlvSortScan scan(marker, 1, true);
        if (!scan._Begin())
            return L"not begun";
        std::wstring out;
        const wchar_t* text = nullptr;
        uint32_t length = 0;
        tagPLVTEXTPOS pos;
        while (scan._NextPara(&text, &length, &pos))
            out += L"[" + std::wstring(text, length) + L"]@" + std::to_wstring(pos.m_paraNum) + L":" +
                   std::to_wstring(pos.m_index);
        EXPECT_EQ(length, 0u);
        return out;
    }
    std::string Bounds()
    {
        tagPLVTEXTPOS begin;
        tagPLVTEXTPOS end;
        if (!marker->_GetRange()->_GetTextSelBounds(&begin, &end))
            return "none";
        return std::to_string(begin.m_paraNum) + ":" + std::to_string(begin.m_index) + "-" +
               std::to_string(end.m_paraNum) + ":" + std::to_string(end.m_index);
    }

    CPlvList* title = nullptr;
};

TEST_F(SortScanTest, WalksTheSelectedPiecesOfEachParagraph)
{
    Select(0, 1, 2, 1);
    EXPECT_EQ(Pieces(), L"[b]@0:1[cd]@1:0[e]@2:0");
    // Whole paragraphs give their text without the paragraph end; a selection that ends
    // at the start of a paragraph ends before it.
    Select(0, 0, 3, 0);
    EXPECT_EQ(Pieces(), L"[ab]@0:0[cd]@1:0[ef]@2:0");
}

TEST_F(SortScanTest, CountsTheSelectedParagraphsAndSelectsThemAgain)
{
    struct Case {
        uint32_t fromPara, fromIndex, toPara, toIndex;
        uint32_t count;
    };
    const Case cases[] = {
        {0, 1, 2, 1, 3},
        {0, 0, 1, 0, 2},  // the end's paragraph has text: counted
        {1, 1, 3, 0, 2},  // the end's paragraph is empty: not counted
        {1, 1, 1, 2, 1},
    };
    IPlvSortManager* manager = marker->_GetSortManager();
    for (const Case& selection : cases) {
        Select(selection.fromPara, selection.fromIndex, selection.toPara, selection.toIndex);
        const std::string bounds = Bounds();
        EXPECT_EQ(manager->TestSortText(marker), selection.count) << bounds;
        EXPECT_EQ(Bounds(), bounds);
    }
    // Without a text selection there is nothing to count, and nothing to walk.
    marker->_GetRange()->_CancelSelection();
    EXPECT_EQ(manager->TestSortText(marker), 0u);
    EXPECT_EQ(Pieces(), L"not begun");
    EXPECT_EQ(manager->TestSortText(nullptr), 0u);
}

}  // namespace
