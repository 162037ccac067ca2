#include "engine/text/list/CPlvList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/format/PlvPaginateTo.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDes1.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvSubList.h"
#include "engine/text/list/PLVPGLO.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Each laid-out page shows ten paragraphs.
uint32_t TenPerPage(uint32_t index)
{
    return (index + 1) * 10;
}
// The pages so far reached only the second paragraph.
uint32_t Stuck(uint32_t)
{
    return 1;
}

// Pages of 7200 × 3600 with margins 100, 200, 300, 400 (left, right, top, bottom), one
// single-column descriptor per laid-out page; page 9 is unknown.
class PaperPagedList : public TestList {
public:
    uint32_t _GetColDesCount() const override { return static_cast<uint32_t>(m_des.size()); }
    void _SetColDesCount(uint32_t count) override { m_des.resize(count); }
    CPlvColDes* _GetColDes(uint32_t index) const override { return &m_des[index]; }
    bool _GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = 7200;
        *height = 3600;
        const int32_t given[4] = {100, 200, 300, 400};
        for (int i = 0; i < 4; ++i)
            margins[i] = given[i];
        return page != 9;
    }

    // Lays out the pages up to count, each reaching the paragraph m_reached gives it.
    void LayOut(uint32_t count)
    {
        const uint32_t from = _GetColDesCount();
        m_des.resize(count);
        for (uint32_t i = from; i < count; ++i)
            m_des[i]._GetColLayout(0, 0).m_end = CKwzParaPos(Para(std::min(m_reached(i), _GetParaCount()) - 1), 0);
    }

    mutable std::vector<CPlvColDes1> m_des;
    // Pages the whole text takes; pagination completes when it reaches them.
    uint32_t m_pages = 0;
    uint32_t (*m_reached)(uint32_t index) = TenPerPage;
};

// Lays out pages up to the one asked for, as the formatter does.
int g_paginations = 0;
bool Paginate(CPlvList* list, int32_t page, CKwzPara*, void*, int32_t, int32_t)
{
    ++g_paginations;
    auto* paged = static_cast<PaperPagedList*>(list);
    paged->LayOut(std::min(static_cast<uint32_t>(page) + 1, paged->m_pages));
    paged->_SetInvalidPage(paged->_GetColDesCount() < paged->m_pages);
    return true;
}

// A sub list of one page 1000 high, whose one descriptor's text takes the height the
// test gives it.
class AlignedList : public CPlvSubList {
public:
    uint32_t _GetListAbleMask() const override { return 0x2; }
    uint32_t _GetColDesCount() const override { return 1; }
    void _SetColDesCount(uint32_t) override {}
    CPlvColDes* _GetColDes(uint32_t) const override { return &m_des; }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = 5000;
        *height = 1000;
        for (int i = 0; i < 4; ++i)
            margins[i] = 0;
        return true;
    }
    void SetContent(int32_t extent) { m_des._GetColLayout(0, 0).m_nExtent = extent; }

    mutable CPlvColDes1 m_des;
};

}  // namespace

TEST(ListPages, PaperRectAndPageLayout)
{
    PaperPagedList list;
    CKwzRect rect(0, 0, 0, 0);
    EXPECT_TRUE(list._GetPaperRect(0, 1000, 2000, &rect, 0));
    EXPECT_EQ(rect.left, 900);
    EXPECT_EQ(rect.top, 1700);
    EXPECT_EQ(rect.right, 8400);
    EXPECT_EQ(rect.bottom, 6000);
    EXPECT_FALSE(list._GetPaperRect(0, 0, 0, nullptr, 0));
    EXPECT_FALSE(list._GetPaperRect(9, 0, 0, &rect, 0));

    PLVPGLO pglo;
    EXPECT_TRUE(list._GetPageLayout(0, &pglo));
    EXPECT_EQ(pglo.m_nContentWidth, 7200);
    EXPECT_EQ(pglo.m_nContentHeight, 3600);
    EXPECT_EQ(pglo.m_nPaperWidth, 7500);
    EXPECT_EQ(pglo.m_nPaperHeight, 4300);
    EXPECT_EQ(pglo.m_margins[2], 300);
    EXPECT_FALSE(list._GetPageLayout(0, nullptr));
}

TEST(ListPages, VerticalAlignmentOffset)
{
    struct Case {
        uint32_t align;
        int32_t content;  // a negative extent counts as no content
        int32_t offset;
    };
    const Case cases[] = {
        {PLVVERTALIGN_CENTER, 601, 199}, {PLVVERTALIGN_BOTTOM, 601, 399}, {PLVVERTALIGN_TOP, 601, 0},
        {PLVVERTALIGN_CENTER, 1000, 0},  {PLVVERTALIGN_BOTTOM, 4000, 0},  {PLVVERTALIGN_CENTER, -200, 500},
    };
    for (const Case& c : cases) {
        AlignedList list;
        list._SetVertAlign(c.align);
        list.SetContent(c.content);
        EXPECT_EQ(list._GetVertAlignOffset(0), c.offset) << c.align << "/" << c.content;
    }

    // A topic's text box asked without a page is not aligned.
    TestOwner box(&TestOwner::s_info);
    static PLVCTRLINFO textBox{11, nullptr, PLVCTRLID_TEXTBOX, 0, nullptr, nullptr, {}};
    TestOwner topicBox(&textBox);
    AlignedList list;
    list._SetVertAlign(PLVVERTALIGN_BOTTOM);
    list._SetParentCtrl(&topicBox);
    EXPECT_EQ(list._GetVertAlignOffset(-1), 0);
    EXPECT_EQ(list._GetVertAlignOffset(0), 1000);
    list._SetParentCtrl(&box);
    EXPECT_EQ(list._GetVertAlignOffset(-1), 1000);
}

class EstimatePageCountTest : public ::testing::Test {
protected:
    void SetUp() override { g_paginations = 0; }
    ~EstimatePageCountTest() override { PlvGetDefaultColDef(true); }

    // paragraphs paragraphs, laid out over pages pages, none laid out yet.
    void Fill(uint32_t paragraphs, uint32_t pages)
    {
        FillList(list, &owner, std::wstring(paragraphs - 1, L'|'));
        list.m_pages = pages;
        list._SetInvalidPage(true);
    }

    ParaShapeEnv env;
    TestOwner owner;
    PaperPagedList list;
};

TEST_F(EstimatePageCountTest, CompletePaginationAnswersTheDescriptorCount)
{
    Fill(3, 7);
    list._SetInvalidPage(false);
    list._SetColDesCount(7);
    bool invalid = true;
    EXPECT_EQ(list._EstimatePageCount(&invalid), 7u);
    EXPECT_FALSE(invalid);
    list._SetColDesCount(0);
    EXPECT_EQ(list._EstimatePageCount(&invalid), 1u);
    EXPECT_EQ(g_paginations, 0);
}

TEST_F(EstimatePageCountTest, ExtrapolatesFromTheFirstPages)
{
    PlvListPaginator::Scoped paginator(Paginate);
    Fill(100, 10);
    bool invalid = false;
    // Five pages reached paragraph 50 of 100.
    EXPECT_EQ(list._EstimatePageCount(&invalid), 10u);
    EXPECT_TRUE(invalid);
    EXPECT_EQ(list._GetColDesCount(), 5u);
    EXPECT_EQ(g_paginations, 1);

    // A text that fits in three pages is paginated completely.
    PaperPagedList shortList;
    FillList(shortList, &owner, L"a|b");
    shortList.m_pages = 3;
    shortList._SetInvalidPage(true);
    EXPECT_EQ(shortList._EstimatePageCount(&invalid), 3u);
    EXPECT_FALSE(invalid);
}

TEST_F(EstimatePageCountTest, StaysWithinBoundsWhilePaginationIsIncomplete)
{
    // Without a paginator nothing is laid out: still at least one page.
    Fill(50, 1000);
    list.m_reached = Stuck;
    bool invalid = false;
    EXPECT_EQ(list._EstimatePageCount(&invalid), 1u);
    EXPECT_TRUE(invalid);

    // Pages that barely advance would extrapolate past the bound: three more rounds
    // lay out more pages, then the estimate is held at the bound.
    PlvListPaginator::Scoped paginator(Paginate);
    PaperPagedList huge;
    FillList(huge, &owner, std::wstring(2500, L'|'));
    huge.m_pages = 100000;
    huge.m_reached = Stuck;
    huge._SetInvalidPage(true);
    EXPECT_EQ(huge._EstimatePageCount(&invalid), PLVLIST_MAX_PAGE_ESTIMATE);
    EXPECT_TRUE(invalid);
    EXPECT_EQ(g_paginations, 4);
    EXPECT_EQ(huge._GetColDesCount(), 625u);

    // A later round whose pages reach far enough brings the estimate under the bound.
    g_paginations = 0;
    PaperPagedList later;
    FillList(later, &owner, std::wstring(2500, L'|'));
    later.m_pages = 100000;
    later._SetInvalidPage(true);
    later.m_reached = [](uint32_t index) { return index < 5 ? 1u : (index + 1) * 10; };
    EXPECT_EQ(later._EstimatePageCount(&invalid), 250u);
    EXPECT_EQ(g_paginations, 2);
}

namespace {

struct Segment {
    uint32_t start;
    int32_t left;
    int32_t width;
    bool lineEnd;
};

void SetSegments(CKwzPara* para, std::initializer_list<Segment> segments)
{
    ASSERT_TRUE(para->_SetLineSegCount(static_cast<uint32_t>(segments.size())));
    uint32_t i = 0;
    for (const Segment& segment : segments) {
        CKwzLineSegBuf* seg = para->_GetLineSegBuf(i++);
        seg->_SetTextPos(segment.start);
        seg->_SetHorzPos(segment.left);
        seg->_SetHorzSize(segment.width);
        seg->_SetLineEnd(segment.lineEnd);
    }
}

}  // namespace

// The widest line counts by its last segment, and only the lines the descriptor shows.
TEST(ListPages, ContentWidthIsTheFurthestLineEnd)
{
    PaperPagedList list;
    TestOwner owner;
    FillList(list, &owner, L"abcdef|ghij|klm");
    EXPECT_EQ(list._GetContentWidth(0), 0) << "nothing laid out";
    ASSERT_NO_FATAL_FAILURE(SetSegments(list.Para(0), {{0, 0, 300, true}, {3, 0, 250, true}}));
    ASSERT_NO_FATAL_FAILURE(SetSegments(list.Para(1), {{0, 0, 100, false}, {2, 2000, 9000, true}}));
    ASSERT_NO_FATAL_FAILURE(SetSegments(list.Para(2), {{0, 0, 50000, true}}));
    list.m_des.resize(1);
    PLVCOLLO& column = list.m_des[0]._GetColLayout(0, 0);
    column.m_start = CKwzParaPos(list.Para(0), 3);
    column.m_end = CKwzParaPos(list.Para(2), 0);
    EXPECT_EQ(list._GetContentWidth(0), 11000) << "the line of paragraph 1 ends furthest";
    EXPECT_EQ(list._GetContentWidth(1), 0);

    column.m_end = CKwzParaPos(list.Para(1), 2);
    EXPECT_EQ(list._GetContentWidth(0), 250) << "from cell 3 of paragraph 0 up to cell 2 of paragraph 1";
}
