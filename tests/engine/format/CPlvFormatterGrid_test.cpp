#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "tests/engine/format/support/PagedList.h"

namespace {

// Where a column's text starts and ends, by paragraph number and index.
struct Cut {
    uint32_t para;
    uint32_t pos;
    bool operator==(const Cut&) const = default;
};
Cut CutOf(const CKwzParaPos& pos)
{
    return {pos._GetPara() != nullptr ? pos._GetPara()->_GetParaNum() : 0xFFFFFFFFu, pos._GetPos()};
}
std::ostream& operator<<(std::ostream& out, const Cut& cut)
{
    return out << cut.para << ":" << cut.pos;
}

struct ColumnRecord {
    Cut start;
    Cut end;
    int32_t extent;
    bool operator==(const ColumnRecord&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ColumnRecord& r)
{
    return out << "[" << r.start << " " << r.end << " " << r.extent << "]";
}

// Where every line of a paragraph starts.
std::vector<uint32_t> LineStarts(const CKwzPara* para)
{
    std::vector<uint32_t> starts;
    for (uint32_t line = 0; line < para->_GetLineCount(); ++line)
        starts.push_back(para->_GetLineStart(line));
    return starts;
}

std::wstring Words(const wchar_t* word, int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += std::wstring(word) + L" ";
    return text;
}

class GridTest : public PagedFixture {
protected:
    // The texts as paragraphs, laid out from the first one on in a grid of the columns;
    // each paragraph numbered in cellStarts starts a cell.
    void Grid(const std::vector<std::wstring>& texts, uint32_t columns, const std::vector<uint32_t>& cellStarts)
    {
        Texts(texts);
        auto* def = new CPlvColDef;
        ASSERT_TRUE(def->_InitCtrl(nullptr, nullptr));
        ASSERT_TRUE(def->_SetCount(columns));
        def->_SetType(PLVCOLDEF_TYPE_GRID);
        ASSERT_TRUE(list._InsertCtrlEx(list._GetHeadPara(), 0, def));
        for (uint32_t n : cellStarts)
            Para(n)->_SetBreak(PLVPARABREAK_COLUMN);
        list._SetUpdateFlags(list._GetUpdateFlags() | KWZ_LISTUPDATE_SECTIONS);
        list._UpdateParaInfo();
        list._ResetPagination(0);
        grid = def;
    }
    CKwzPara* Para(uint32_t n) { return Nth(list, n); }
    static CKwzPara* Nth(PagedList& paged, uint32_t n)
    {
        CKwzPara* para = paged._GetHeadPara();
        for (uint32_t i = 0; i < n; ++i)
            para = para->_GetNext();
        return para;
    }
    ColumnRecord Record(uint32_t page, uint32_t division, uint32_t column)
    {
        const PLVCOLLO& col = list._GetColDes(page)->_GetColLayout(division, column);
        return {CutOf(col.m_start), CutOf(col.m_end), col.m_nExtent};
    }
    // Every column record of every page, in order.
    std::vector<ColumnRecord> AllRecords()
    {
        std::vector<ColumnRecord> records;
        for (uint32_t page = 0; page < list._GetColDesCount(); ++page) {
            const CPlvColDes* des = list._GetColDes(page);
            for (uint32_t d = 0; d < des->_GetDivCount(); ++d)
                for (uint32_t c = 0; c < des->_GetColCount(d); ++c)
                    records.push_back(Record(page, d, c));
        }
        return records;
    }
    int32_t ColumnWidth()
    {
        int32_t end = 0;
        const int32_t begin = grid->_GetColumnOffset(false, 0, list.m_width, &end, nullptr);
        return end - begin;
    }

    // Three rows of two columns (cells 0-1 | 2-3, 4 | 5, 6 | empty) in a page that ends
    // in the middle of the long cell 4; firstRow receives the first row's height.
    void CrossingGrid(int32_t* firstRow)
    {
        list.m_width = 4000;
        list.m_height = 1000000;
        ASSERT_NO_FATAL_FAILURE(Grid(CrossingTexts(), 2, {2, 4, 5, 6}));
        // On one tall page the rows are three divisions, one below the other.
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
        ASSERT_EQ(list._GetColDesCount(), 1u);
        ASSERT_EQ(list._GetColDes(0)->_GetDivCount(), 3u);
        *firstRow = list._GetColDes(0)->_GetMaxExtent(0);
        list.m_height = *firstRow + list._GetColDes(0)->_GetMaxExtent(1) / 2;
        list._ResetPagination(0);
    }
    static std::vector<std::wstring> CrossingTexts()
    {
        return {
            L"",                 // 0: the grid's definition; cell (0, 0)
            Words(L"aaaa", 6),   // 1
            Words(L"gggg", 10),  // 2: cell (0, 1)
            L"nn",               // 3
            Words(L"abcd", 60),  // 4: cell (1, 0)
            Words(L"oooo", 2),   // 5: cell (1, 1)
            L"qqqq",             // 6: cell (2, 0); cell (2, 1) is empty
        };
    }

    CPlvColDef* grid = nullptr;
    PagedList alone;
};

// Three rows of two columns; the second row's first cell runs over the page's end. Each
// row starts below the tallest column of the row before; the long cell goes on at the top
// of the next page where it stopped, beside its finished neighbour, and the last row
// follows below it. Every cell breaks into the lines its text takes alone at the
// column's width, and the long cell leaves the first page where it would alone in the
// room below the first row.
TEST_F(GridTest, RowsStackAndARowCrossingThePageGoesOnInEachColumn)
{
    int32_t firstRow = 0;
    ASSERT_NO_FATAL_FAILURE(CrossingGrid(&firstRow));
    const std::vector<std::wstring> texts = CrossingTexts();
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_EQ(list._GetColDesCount(), 2u);
    const CPlvColDes* first = list._GetColDes(0);
    const CPlvColDes* second = list._GetColDes(1);
    ASSERT_EQ(first->_GetDivCount(), 2u);
    ASSERT_EQ(second->_GetDivCount(), 2u);

    Fill(alone, texts);
    alone.m_width = ColumnWidth();
    alone.m_height = 1000000;
    ASSERT_EQ(RunOn(alone, PLVREQ_MULTI_PAGE), PLVPAGE_END);
    for (uint32_t n = 1; n < texts.size(); ++n)
        EXPECT_EQ(LineStarts(Para(n)), LineStarts(Nth(alone, n))) << n;

    const uint32_t end4 = Para(4)->_GetCharCount();
    // Page 0, row 0: each column its own cell; the second is the taller.
    EXPECT_EQ(Record(0, 0, 1).extent, firstRow);
    EXPECT_GT(firstRow, Record(0, 0, 0).extent);
    EXPECT_EQ(Record(0, 0, 0).start, (Cut{0, 0}));
    EXPECT_EQ(Record(0, 0, 0).end, (Cut{1, Para(1)->_GetCharCount()}));
    EXPECT_EQ(Record(0, 0, 1).start, (Cut{2, 0}));
    EXPECT_EQ(Record(0, 0, 1).end, (Cut{3, Para(3)->_GetCharCount()}));
    // Page 0, row 1 below it; its short cell whole, its long one cut where the same text
    // alone in the room left below row 0 would be.
    EXPECT_EQ(first->_GetDivPos(1), firstRow);
    const ColumnRecord longCell = Record(0, 1, 0);
    Fill(alone, {texts[4]});
    alone.m_height = list.m_height - firstRow;
    ASSERT_EQ(RunOn(alone, PLVREQ_MULTI_PAGE), PLVPAGE_END);
    EXPECT_EQ(longCell.start, (Cut{4, 0}));
    EXPECT_EQ(longCell.end, (Cut{4, alone._GetColDes(0)->_GetColLayout(0, 0).m_end._GetPos()}));
    EXPECT_GT(longCell.end.pos, 0u);
    EXPECT_LT(longCell.end.pos, end4);
    EXPECT_EQ(Record(0, 1, 1).start, (Cut{5, 0}));
    EXPECT_EQ(Record(0, 1, 1).end, (Cut{5, Para(5)->_GetCharCount()}));
    // Page 1, row 1 goes on: the long cell from where it stopped, its neighbour empty.
    EXPECT_EQ(Record(1, 0, 0).start, longCell.end);
    EXPECT_EQ(Record(1, 0, 0).end, (Cut{4, end4}));
    EXPECT_EQ(Record(1, 0, 1).start, Record(1, 0, 1).end);
    EXPECT_EQ(Record(1, 0, 1).extent, 0);
    // Page 1, row 2 below the rest of the long cell; its empty cell has no text.
    EXPECT_EQ(second->_GetDivPos(1), Record(1, 0, 0).extent);
    EXPECT_EQ(Record(1, 1, 0).start, (Cut{6, 0}));
    EXPECT_EQ(Record(1, 1, 0).end, (Cut{6, Para(6)->_GetCharCount()}));
    EXPECT_EQ(Record(1, 1, 1).start, (Cut{0, PLVTEXTLIST_PREV_END}));
    EXPECT_EQ(Record(1, 1, 1).extent, 0);

    // The list finds every place on the page, row and column that shows it.
    struct Place {
        uint32_t para, pos;
        int32_t page, division, column;
    };
    const Place places[] = {
        {1, 0, 0, 0, 0}, {3, 0, 0, 0, 1}, {4, 0, 0, 1, 0}, {4, longCell.end.pos, 1, 0, 0},
        {5, 0, 0, 1, 1}, {6, 0, 1, 1, 0},
    };
    for (const Place& place : places) {
        int32_t division = -1;
        int32_t column = -1;
        EXPECT_EQ(list._SearchColDes(CKwzParaPos(Para(place.para), place.pos), &division, &column), place.page)
            << place.para << ":" << place.pos;
        EXPECT_EQ(division, place.division) << place.para << ":" << place.pos;
        EXPECT_EQ(column, place.column) << place.para << ":" << place.pos;
    }

    // A run resumed at page 1 lays it out as the whole run did, whatever the formatter
    // ran in between.
    const std::vector<ColumnRecord> whole = AllRecords();
    alone._ResetPagination(0);
    ASSERT_EQ(RunOn(alone, PLVREQ_MULTI_PAGE), PLVPAGE_END);
    formatter._SetList(&list);
    ASSERT_TRUE(formatter._StartFormatting(1));
    ASSERT_EQ(formatter._Paginate(true), PLVPAGE_END);
    EXPECT_EQ(AllRecords(), whole);
}

// A page laid out again (a picture behind the text) restarts a grid row that began the
// page in all its columns, although a division of one column followed it.
TEST_F(GridTest, PageLaidOutAgainRestartsEveryColumnOfItsFirstRow)
{
    ASSERT_NO_FATAL_FAILURE(Grid({L"", L"xx", L"after the grid"}, 2, {1}));
    Para(2)->_SetBreak(PLVPARABREAK_SECTION);
    // At the page's top, above the division it is anchored in: behind the grid's text.
    CPlvGenShapeObject* picture = Picture(0, 300, 300, Para(2));
    picture->_SetVertRelTo(0);
    list._SetUpdateFlags(list._GetUpdateFlags() | KWZ_LISTUPDATE_SECTIONS);
    list._ResetPagination(0);
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_EQ(list._GetColDesCount(), 1u);
    ASSERT_EQ(list._GetColDes(0)->_GetDivCount(), 2u);
    EXPECT_TRUE(picture->_GetPlacementAt(0)->_IsPlaced());
    EXPECT_EQ(Record(0, 0, 0).start, (Cut{0, 0}));
    EXPECT_EQ(Record(0, 0, 1).start, (Cut{1, 0}));
    EXPECT_EQ(Record(0, 0, 1).end, (Cut{1, Para(1)->_GetCharCount()}));
    EXPECT_EQ(Record(0, 1, 0).start, (Cut{2, 0}));
}

// A grid row before a division break keeps its columns as their cells fill them: grid
// columns are never balanced.
TEST_F(GridTest, RowBeforeADivisionBreakIsNotBalanced)
{
    list.m_width = 4000;
    list.m_height = 1000000;
    ASSERT_NO_FATAL_FAILURE(Grid({L"", Words(L"gggg", 20), L"after the grid"}, 2, {1}));
    Para(2)->_SetBreak(PLVPARABREAK_SECTION);
    list._SetUpdateFlags(list._GetUpdateFlags() | KWZ_LISTUPDATE_SECTIONS);
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_EQ(list._GetColDes(0)->_GetDivCount(), 2u);
    EXPECT_EQ(Record(0, 0, 0).end, (Cut{0, Para(0)->_GetCharCount()}));
    EXPECT_EQ(Record(0, 0, 1).end, (Cut{1, Para(1)->_GetCharCount()}));
    EXPECT_GE(Record(0, 0, 1).extent, 3 * Record(0, 0, 0).extent);
    EXPECT_EQ(Record(0, 1, 0).start, (Cut{2, 0}));
}

// A run resumed on the page after a picture's anchor carries the picture's next
// placement in the column of the cell it is anchored in.
TEST_F(GridTest, ContinuedShapeWaitsInItsCellsColumn)
{
    int32_t firstRow = 0;
    ASSERT_NO_FATAL_FAILURE(CrossingGrid(&firstRow));
    // In cell (1, 1), whose row goes on on page 1.
    CPlvGenShapeObject* picture = Picture(0, 300, 300, Para(5));
    picture->_SetVertRelTo(PLVSO_VREL_PARA);
    picture->_SetFlowWithText(true);
    LinkToMap();
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_EQ(list._GetColDesCount(), 2u);
    ASSERT_EQ(picture->_GetPageAnchored(), 0);

    picture->_SetHasInvalidPlacement(true);
    ASSERT_TRUE(formatter._StartFormatting(1));
    EXPECT_EQ(formatter._GetColShapeList(0, 0)._GetCount(), 0);
    ASSERT_EQ(formatter._GetColShapeList(0, 1)._GetCount(), 1);
    EXPECT_EQ(formatter._GetColShapeList(0, 1)._Get(0)->_GetShapeObject(), picture);
    formatter._ResetShapeLists(0);
    picture->_SetHasInvalidPlacement(false);
}

// Whether a new page that starts in a grid has passed the target paragraph: every column
// stands in its own cell, so a target is passed when it lies in an earlier row, or in a
// cell of this row before where its column stands.
TEST_F(GridTest, TargetReachedByEveryColumnOfTheRow)
{
    ASSERT_NO_FATAL_FAILURE(Grid(CrossingTexts(), 2, {2, 4, 5, 6}));
    formatter._SetList(&list);
    formatter._SetNerve(&map.nerve);
    formatter.m_requestFlags = 0;
    ASSERT_TRUE(formatter._StartFormatting(0));
    const uint32_t mid = Para(4)->_GetLineStart(1);
    const uint32_t end5 = Para(5)->_GetCharCount();
    struct Case {
        uint32_t para0, pos0, para1, pos1;
        uint32_t target;
        bool reached;
    };
    const Case cases[] = {
        // Row 1 starts the page.
        {4, 0, 5, 0, 3, true},
        {4, 0, 5, 0, 4, false},
        {4, 0, 5, 0, 5, false},
        // Row 1 goes on: cell 4 in the middle, cell 5 done on the page before.
        {4, mid, 5, end5, 5, true},
        {4, mid, 5, end5, 4, false},
        // Row 2 starts the page; its second cell is empty.
        {6, 0, 0, PLVTEXTLIST_PREV_END, 5, true},
        {6, 0, 0, PLVTEXTLIST_PREV_END, 6, false},
    };
    for (const Case& c : cases) {
        formatter._SetTextList(0, Para(c.para0), c.pos0, 0);
        formatter._SetTextList(0, Para(c.para1), c.pos1, 1);
        formatter.m_target = c.target;
        EXPECT_EQ(formatter._IsTargetReached(), c.reached)
            << c.para0 << ":" << c.pos0 << " " << c.para1 << ":" << c.pos1 << " target " << c.target;
    }
}

// A grid of more short rows than a page holds divisions goes on on the next page
// instead of failing the run.
TEST_F(GridTest, RowsBeyondThePagesDivisionsGoOnTheNextPage)
{
    std::vector<std::wstring> texts(600, L"x");
    std::vector<uint32_t> cells;
    for (uint32_t n = 1; n < texts.size(); ++n)
        cells.push_back(n);
    list.m_height = 100000000;
    ASSERT_NO_FATAL_FAILURE(Grid(texts, 2, cells));
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_EQ(list._GetColDesCount(), 2u);
    EXPECT_EQ(list._GetColDes(0)->_GetDivCount(), PLVCOLDES_MAX_COUNT);
    EXPECT_EQ(list._GetColDes(1)->_GetDivCount(), 300u - PLVCOLDES_MAX_COUNT);
    EXPECT_EQ(Record(1, 0, 0).start, (Cut{2 * PLVCOLDES_MAX_COUNT, 0}));
}

}  // namespace
