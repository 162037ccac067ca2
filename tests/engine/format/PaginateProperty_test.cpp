// Paginates random lists and checks what every layout must keep: the run ends, the
// columns of every page follow each other through the text without gap or overlap (for
// grids, once the columns' texts are put in text order), the text is laid out to its
// last paragraph's end and every picture is placed on a page.
#include <gtest/gtest.h>

#include <algorithm>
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

// Random grids (cells of random paragraphs, 2 to 4 columns, some pictures, a flowing
// section after some of them) on random pages: the run ends, every column shows text of
// its own cells only, and the columns' texts together cover the text once, in order.
TEST_F(PaginatePropertyTest, RandomGridsCoverTheirCellsOnce)
{
    std::mt19937 random(815);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::wstring> texts;
        const int n = 1 + static_cast<int>(random() % 30);
        for (int p = 0; p < n; ++p) {
            std::wstring text;
            for (int w = static_cast<int>(random() % 30); w > 0; --w)
                text += std::wstring(1 + random() % 10, L'a' + (w % 26)) + L' ';
            texts.push_back(text);
        }
        Texts(texts);
        auto* def = new CPlvColDef;
        ASSERT_TRUE(def->_InitCtrl(nullptr, nullptr));
        ASSERT_TRUE(def->_SetCount(2 + random() % 3));
        def->_SetType(PLVCOLDEF_TYPE_GRID);
        ASSERT_TRUE(list._InsertCtrlEx(list._GetHeadPara(), 0, def));
        for (CKwzPara* para = list._GetHeadPara()->_GetNext(); !para->_IsHead(); para = para->_GetNext()) {
            if (random() % 3 == 0)
                para->_SetBreak(PLVPARABREAK_COLUMN);
            else if (random() % 12 == 0)
                para->_SetBreak(PLVPARABREAK_SECTION);
        }
        for (int k = static_cast<int>(random() % 3); k > 0; --k) {
            CKwzPara* para = list._GetHeadPara();
            for (uint32_t steps = random() % static_cast<uint32_t>(n); steps > 0; --steps)
                para = para->_GetNext();
            CPlvGenShapeObject* shape = Picture(para->_GetCharCount() - 1, 200 + static_cast<int32_t>(random() % 1500),
                                                200 + static_cast<int32_t>(random() % 1500), para);
            if (random() % 2 == 0) {
                shape->_SetTreatAsChar(true);
            } else {
                shape->_SetTextWrap(random() % 4);
                shape->_SetFlowWithText(random() % 2 == 0);
                shape->_SetVertRelTo(random() % 3);
            }
        }
        list._SetUpdateFlags(list._GetUpdateFlags() | KWZ_LISTUPDATE_SECTIONS);
        list._UpdateParaInfo();
        list._ResetPagination(0);
        list.m_width = 4000 + static_cast<int32_t>(random() % 6000);
        list.m_height = 2000 + static_cast<int32_t>(random() % 20000);

        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END) << "round " << round;
        struct Range {
            CKwzParaPos start;
            CKwzParaPos end;
        };
        std::vector<Range> ranges;
        for (uint32_t page = 0; page < list._GetColDesCount(); ++page) {
            const CPlvColDes* des = list._GetColDes(page);
            for (uint32_t d = 0; d < des->_GetDivCount(); ++d) {
                for (uint32_t c = 0; c < des->_GetColCount(d); ++c) {
                    const PLVCOLLO& col = des->_GetColLayout(d, c);
                    if (col.m_start._IsPrevLast() || (col.m_start._GetPara() == col.m_end._GetPara() &&
                                                      col.m_start._GetPos() == col.m_end._GetPos()))
                        continue;
                    ranges.push_back({col.m_start, col.m_end});
                    // Within the cells of the column: no cell starts after the range's first
                    // paragraph up to its last.
                    const CPlvColDefNode* node = list._GetColDefNode(col.m_start._GetPara());
                    if (node == nullptr || node->_GetColDef() != def)
                        continue;
                    int32_t column = -1;
                    ASSERT_GE(node->_Find(col.m_start._GetPara(), &column), 0);
                    EXPECT_EQ(column, static_cast<int32_t>(c)) << "round " << round << " page " << page;
                    for (CKwzPara* p = col.m_start._GetPara(); p != col.m_end._GetPara(); p = p->_GetNext())
                        EXPECT_EQ(p->_GetNext()->_GetBreak() & PLVPARABREAK_COLUMN, 0)
                            << "round " << round << " page " << page << " division " << d << " column " << c;
                }
            }
        }
        std::sort(ranges.begin(), ranges.end(),
                  [](const Range& a, const Range& b) { return a.start._CompareEx(b.start) < 0; });
        CKwzParaPos reached(list._GetHeadPara(), 0);
        for (const Range& range : ranges) {
            ASSERT_TRUE(Follows(reached, range.start)) << "round " << round;
            reached = range.end;
        }
        CKwzPara* last = list._GetHeadPara()->_GetPrev();
        EXPECT_EQ(reached._GetPara(), last) << "round " << round;
        EXPECT_TRUE(last->_IsLastPos(reached._GetPos())) << "round " << round;
        EXPECT_FALSE(list._HasInvalidPage()) << "round " << round;
    }
}

}  // namespace
