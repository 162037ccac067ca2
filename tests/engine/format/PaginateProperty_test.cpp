// Paginates random lists and checks what every layout must keep: the run ends, the
// columns of every page follow each other through the text without gap or overlap, the
// text is laid out to its last paragraph's end and every picture is placed on a page.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "tests/engine/format/support/PagedList.h"

namespace {

class PaginatePropertyTest : public PagedFixture {};

// Whether the column starting at next follows the text that ended at end: at the same
// place, or at the start of the paragraph after one that ended.
bool Follows(const CKwzParaPos& end, const CKwzParaPos& next)
{
    if (end._GetPara() == next._GetPara() && end._GetPos() == next._GetPos())
        return true;
    return end._GetPara() != nullptr && end._GetPara()->_IsLastPos(end._GetPos()) &&
           next._GetPara() == end._GetPara()->_GetNext() && next._GetPos() == 0;
}

TEST_F(PaginatePropertyTest, RandomListsArePaginatedInOrder)
{
    std::mt19937 random(4711);
    for (int round = 0; round < 60; ++round) {
        std::uniform_int_distribution<int> paraCount(1, 12);
        std::uniform_int_distribution<int> wordCount(0, 40);
        std::uniform_int_distribution<int> wordLength(1, 12);
        std::vector<std::wstring> texts;
        const int n = paraCount(random);
        for (int p = 0; p < n; ++p) {
            std::wstring text;
            for (int w = wordCount(random); w > 0; --w)
                text += std::wstring(static_cast<size_t>(wordLength(random)), L'a' + (w % 26)) + L' ';
            texts.push_back(text);
        }
        Texts(texts);
        // Division breaks on some paragraphs after the first.
        for (CKwzPara* para = list._GetHeadPara()->_GetNext(); !para->_IsHead(); para = para->_GetNext())
            if (random() % 4 == 0)
                para->_SetBreak(PLVPARABREAK_SECTION);
        // Pictures at random places: on the baseline, or floating by page, margin or
        // paragraph, wrapped or in front of or behind the text.
        std::vector<CPlvGenShapeObject*> shapes;
        for (int k = static_cast<int>(random() % 3); k > 0; --k) {
            CKwzPara* para = list._GetHeadPara();
            for (uint32_t steps = random() % static_cast<uint32_t>(n); steps > 0; --steps)
                para = para->_GetNext();
            auto* shape = new CPlvGenShapeObject;
            ASSERT_TRUE(shape->_InitCtrl(nullptr, nullptr));
            shape->_SetWidth(200 + static_cast<int32_t>(random() % 1500));
            shape->_SetHeight(200 + static_cast<int32_t>(random() % 1500));
            if (random() % 2 == 0) {
                shape->_SetTreatAsChar(true);
            } else {
                shape->_SetTextWrap(random() % 4);
                shape->_SetFlowWithText(random() % 2 == 0);
                shape->_SetVertRelTo(random() % 3);
                shape->_SetHorzRelTo(random() % 4);
                shape->_SetVertAlign(random() % 5);
                shape->_SetHorzAlign(random() % 5);
            }
            // At the paragraph's start or end, both cell boundaries.
            const uint32_t at = random() % 2 == 0 ? 0 : para->_GetCharCount() - 1;
            ASSERT_TRUE(list._InsertCtrlEx(para, at, shape));
            shapes.push_back(shape);
        }
        list._UpdateParaInfo();
        CPlvColDef def;
        ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
        ASSERT_TRUE(def._SetCount(1 + random() % 4));
        list.m_colDef = &def;
        list.m_width = 2000 + static_cast<int32_t>(random() % 6000);
        list.m_height = 400 + static_cast<int32_t>(random() % 3000);

        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END) << "round " << round;
        ASSERT_GT(list._GetColDesCount(), 0u);
        CKwzParaPos reached(list._GetHeadPara(), 0);
        for (uint32_t page = 0; page < list._GetColDesCount(); ++page) {
            const CPlvColDes* des = list._GetColDes(page);
            for (uint32_t d = 0; d < des->_GetDivCount(); ++d) {
                for (uint32_t c = 0; c < des->_GetColCount(d); ++c) {
                    const PLVCOLLO& col = des->_GetColLayout(d, c);
                    ASSERT_TRUE(Follows(reached, col.m_start))
                        << "round " << round << " page " << page << " division " << d << " column " << c;
                    if (col.m_end._GetPara() != nullptr)
                        reached = col.m_end;
                }
            }
        }
        CKwzPara* last = list._GetHeadPara()->_GetPrev();
        EXPECT_EQ(reached._GetPara(), last) << "round " << round;
        EXPECT_TRUE(last->_IsLastPos(reached._GetPos())) << "round " << round;
        EXPECT_FALSE(list._HasInvalidPage());
        // Every picture was placed once, on a page of the list.
        for (CPlvGenShapeObject* shape : shapes) {
            const CPlvShapePlacement* placement = shape->_GetPlacementAt(0);
            ASSERT_NE(placement, nullptr) << "round " << round;
            EXPECT_LT(placement->_GetPageShown(), list._GetColDesCount()) << "round " << round;
        }
        list.m_colDef = nullptr;
    }
}

}  // namespace
