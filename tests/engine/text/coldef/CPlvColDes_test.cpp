/*
 * Checks the measuring and position lookup that CPlvColDes builds on its virtual accessors, using
 * a vector-backed descriptor and the single-column CPlvColDes1. Tests fill divisions with columns
 * that span a start and an end position, attach a column definition, and then ask for extents,
 * free height, the reached paragraph or the column holding a position. Flowing columns can be
 * compared by position alone, while the grid tests also need a list whose section links and column
 * breaks describe the rows. Those lists are therefore prepared before the descriptor is queried.
 */
#include "engine/text/coldef/CPlvColDes.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/coldef/CPlvColDes1.h"
#include "engine/text/list/CPlvArray2.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A descriptor of several divisions, each with its columns, spacing and definition.
class TestColDes : public CPlvColDes {
public:
    // Aggregate order matters: the tests brace-initialise columns, value and definition in this
    // sequence. The definition is a plain pointer and must outlive the descriptor's use of it.
    struct Division {
        std::vector<PLVCOLLO> cols;
        int16_t value = 0;
        CPlvColDef* def = nullptr;
    };
    std::vector<Division> divs;

    void _DropLayoutFrom(uint32_t) override {}
    uint32_t _GetDivCount() const override { return static_cast<uint32_t>(divs.size()); }
    // The accessors index the vectors directly, so a division or column number must be below its
    // count. A base method given a larger number, as in _GetDivPos(9), has to stop at _GetDivCount
    // first.
    uint32_t _GetColCount(uint32_t d) const override { return static_cast<uint32_t>(divs[d].cols.size()); }
    const PLVCOLLO& _GetColLayout(uint32_t d, uint32_t c) const override { return divs[d].cols[c]; }
    CPlvColDef* _GetDivColDef(uint32_t d) const override { return divs[d].def; }
    int16_t _GetDivValue(uint32_t d) const override { return divs[d].value; }
    void _ResetLayout() override { divs.assign(1, Division{{PLVCOLLO{}}}); }
    PLVCOLLO& _GetColLayoutAt(uint32_t d, uint32_t c) override { return divs[d].cols[c]; }
};

// Positions default to null paragraphs, which is enough for tests that measure extents; lookups by
// position need real start and end paragraphs.
PLVCOLLO Column(int32_t extent, CKwzPara* start = nullptr, uint32_t startIndex = 0, CKwzPara* end = nullptr,
                uint32_t endIndex = 0)
{
    PLVCOLLO col;
    col.m_start = CKwzParaPos(start, startIndex);
    col.m_end = CKwzParaPos(end, endIndex);
    col.m_nExtent = extent;
    return col;
}

// Same size, count columns, gap 0.
void InitSameSize(CPlvColDef& def, uint32_t count, uint32_t type = PLVCOLDEF_TYPE_FLOW)
{
    // A failed ASSERT leaves just this helper, not the calling test. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that they stop too instead of continuing with a half-prepared
    // definition.
    ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
    ASSERT_TRUE(def._SetCount(count));
    def._SetType(type);
}

class SectionList : public TestList {
public:
    // Gives the list an array for its column definition nodes, which the section tests need.
    CPlvArray2<CPlvColDefNode>* _GetColDefNodes() override { return &m_nodes; }

    CPlvArray2<CPlvColDefNode> m_nodes;
};

}  // namespace

TEST(CPlvColDes, ExtentsAndDivisionPositions)
{
    CPlvColDef one;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(one, 1));
    TestColDes des;
    des.divs.push_back({{Column(100), Column(300), Column(-5)}, 20, &one});
    des.divs.push_back({{Column(-40)}, 7, &one});
    des.divs.push_back({{Column(50), Column(10)}, 0, &one});
    // Negative extents never lower the result below 0: the maximum of 100, 300 and -5 is 300, and
    // a division holding just -40 gives 0.
    EXPECT_EQ(des._GetMaxExtent(0), 300);
    EXPECT_EQ(des._GetMaxExtent(1), 0);
    EXPECT_EQ(des._GetDivPos(0), 0);
    // A division starts after the largest extent and the value of those before it: 300 + 20 = 320,
    // then 0 + 7 more gives 327. The last division adds 50 for a total of 377.
    EXPECT_EQ(des._GetDivPos(1), 320);
    EXPECT_EQ(des._GetDivPos(2), 327);
    EXPECT_EQ(des.__GetTextLen(), 377);
    // Past the last division nothing more is added.
    EXPECT_EQ(des._GetDivPos(9), 377);
}

TEST(CPlvColDes, HasTypeNeedsSeveralColumns)
{
    CPlvColDef oneGrid;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(oneGrid, 1, PLVCOLDEF_TYPE_GRID));
    CPlvColDef twoBalanced;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(twoBalanced, 2, PLVCOLDEF_TYPE_BALANCED));
    TestColDes des;
    des.divs.push_back({{Column(0)}, 0, &oneGrid});
    des.divs.push_back({{Column(0), Column(0)}, 0, &twoBalanced});
    // oneGrid has the grid type but a single column, so it does not count; twoBalanced has two
    // columns and does.
    EXPECT_FALSE(des._HasType(PLVCOLDEF_TYPE_GRID));
    EXPECT_TRUE(des._HasType(PLVCOLDEF_TYPE_BALANCED));
    EXPECT_FALSE(des._HasType(PLVCOLDEF_TYPE_FLOW));
}

TEST(CPlvColDes, AverageFreeHeight)
{
    // Same size: the rounded mean over all columns, unfilled ones counting as empty.
    CPlvColDef three;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(three, 3));
    TestColDes same;
    same.divs.push_back({{Column(100), Column(200), Column(300)}, 0, &three});
    // The divisor stays 3 whatever the number of filled columns: (100 + 200) / 3 = 100 leaves 900,
    // 600 / 3 = 200 leaves 800, and no filled column leaves the full 1000.
    EXPECT_EQ(same._GetAverageFree(9000, 1000, 2), 900);
    EXPECT_EQ(same._GetAverageFree(9000, 1000, 3), 800);
    EXPECT_EQ(same._GetAverageFree(9000, 1000, 0), 1000);

    // Own widths: weighted by width in hundreds of units.
    CPlvColDef halves;
    ASSERT_TRUE(halves._InitCtrl(nullptr, nullptr));
    // Same-size mode is switched off before the widths are set, so that the columns use their own.
    // They are parts of 32768, hence 16384 is half.
    halves._SetSameSize(0);
    ASSERT_TRUE(halves._SetCount(2));
    ASSERT_TRUE(halves._SetWidth(0, 16384));
    ASSERT_TRUE(halves._SetWidth(1, 16384));
    TestColDes own;
    own.divs.push_back({{Column(200), Column(0)}, 0, &halves});
    // Each half of 10000 is 5000, or 50 hundreds. The weighted mean is (50 * 200 + 50 * 0) / 100 =
    // 100, leaving 900 of the 1000.
    EXPECT_EQ(own._GetAverageFree(10000, 1000, 1), 900);

    // Gaps that take the whole width leave nothing to divide by.
    ASSERT_TRUE(halves._SetGap(0, 0x8000));
    EXPECT_EQ(own._GetAverageFree(100, 1000, 1), 0);
}

TEST(CPlvColDes, ReachedParagraph)
{
    ParaShapeEnv env;
    TestOwner owner;
    SectionList list;
    // Paragraphs 1 to 4 form a grid section of two columns with column breaks at
    // paragraphs 2 and 4.
    FillList(list, &owner, L"a|b|c|d|e|f");
    auto* grid = new CPlvColDef;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(*grid, 2, PLVCOLDEF_TYPE_GRID));
    // The definition goes into the list as a control, so it is created on the heap. Definitions
    // that just a descriptor points to can stay on the stack.
    ASSERT_TRUE(list._InsertCtrlEx(list.Para(1), 0, grid));
    list.Para(2)->_SetBreak(PLVPARABREAK_COLUMN);
    list.Para(4)->_SetBreak(PLVPARABREAK_COLUMN);
    // Setting breaks by hand is followed by flagging the sections as out of date; the update below
    // then works from the new breaks.
    list._SetUpdateFlags(list._GetUpdateFlags() | KWZ_LISTUPDATE_SECTIONS);
    ASSERT_TRUE(list._UpdateSecDefLink());

    // The first row: column 0 shows paragraph 1, column 1 paragraphs 2 and part of 3.
    TestColDes des;
    des.divs.push_back(
        {{Column(10, list.Para(1), 0, list.Para(2), 0), Column(10, list.Para(2), 0, list.Para(3), 1)}, 0, grid});
    // The second column ends inside paragraph 3, and the grid answer is 3. The flowing descriptor
    // below ends at cell 2 of paragraph 4 and answers 5.
    EXPECT_EQ(des._GetReachedParaNum(list), 3u);

    CPlvColDef flow;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(flow, 2));
    TestColDes plain;
    plain.divs.push_back(
        {{Column(10, list.Para(0), 0, list.Para(1), 0), Column(10, list.Para(1), 0, list.Para(4), 2)}, 0, &flow});
    EXPECT_EQ(plain._GetReachedParaNum(list), 5u);

    // The single-column descriptor of the list kinds measures the same way.
    CPlvColDes1 single;
    single._GetColLayout(0, 0) = Column(640, list.Para(0), 0, list.Para(2), 0);
    EXPECT_EQ(single._GetMaxExtent(0), 640);
    PlvGetDefaultColDef(true);
}

TEST(CPlvColDes, SingleColumnDescriptorIsOneDefaultDivision)
{
    ParaShapeEnv env;
    TestOwner owner;
    TestList list;
    FillList(list, &owner, L"ab|cd|ef");
    list._UpdateParaInfo();
    CPlvColDes1 single;
    single._GetColLayout(0, 0) = Column(300, list.Para(1), 0, list.Para(2), 0);
    // Index 3 is beyond the single division, yet the default definition and a value of 0 come
    // back: this descriptor does not depend on the division number.
    EXPECT_EQ(single._GetDivColDef(3), PlvGetDefaultColDef());
    EXPECT_EQ(single._GetDivValue(3), 0);
    EXPECT_EQ(single.__GetTextLen(), 300);

    int32_t division = -1;
    int32_t column = -1;
    // The column runs from the start of paragraph 1 up to, but not including, the start of
    // paragraph 2. Cell 1 of paragraph 1 is inside, paragraph 0 is before it (-1), and paragraph 2
    // itself is already after it (1).
    EXPECT_EQ(single._ComparePos(&list, CKwzParaPos(list.Para(1), 1), &division, &column), 0);
    EXPECT_EQ(division, 0);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(single._ComparePos(&list, CKwzParaPos(list.Para(0), 1), nullptr, nullptr), -1);
    EXPECT_EQ(single._ComparePos(&list, CKwzParaPos(list.Para(2), 0), nullptr, nullptr), 1);
    PlvGetDefaultColDef(true);
}

TEST(CPlvColDes, ComparePositionWithFlowingColumns)
{
    ParaShapeEnv env;
    TestOwner owner;
    SectionList list;
    FillList(list, &owner, L"ab|cd|ef|gh|ij");
    list._UpdateParaInfo();
    CPlvColDef two;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(two, 2));
    CPlvColDef one;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(one, 1));
    // Two divisions: two columns over paragraphs 1 and 2, then one column up to cell 1
    // of paragraph 3.
    TestColDes des;
    des.divs.push_back(
        {{Column(0, list.Para(1), 0, list.Para(2), 0), Column(0, list.Para(2), 0, list.Para(3), 0)}, 0, &two});
    des.divs.push_back({{Column(0, list.Para(3), 0, list.Para(3), 1)}, 0, &one});

    struct Case {
        uint32_t para, index;
        int32_t order, division, column;
    };
    // Ends are exclusive and a shared boundary belongs to what follows. Cell 2 of paragraph 1 is
    // still column 0, paragraph 3 cell 0 opens division 1, and cell 1 of that paragraph is past
    // the end. Outside positions leave division and column at -1.
    const Case cases[] = {
        {0, 2, -1, -1, -1}, {1, 0, 0, 0, 0},   {1, 2, 0, 0, 0},   {2, 1, 0, 0, 1},
        {3, 0, 0, 1, 0},    {3, 1, 1, -1, -1}, {4, 0, 1, -1, -1},
    };
    for (const Case& c : cases) {
        int32_t division = -1;
        int32_t column = -1;
        EXPECT_EQ(des._ComparePos(&list, CKwzParaPos(list.Para(c.para), c.index), &division, &column), c.order)
            << c.para << "/" << c.index;
        EXPECT_EQ(division, c.division) << c.para << "/" << c.index;
        EXPECT_EQ(column, c.column) << c.para << "/" << c.index;
    }
    // Both output pointers may be null when just the order is wanted.
    EXPECT_EQ(des._ComparePos(&list, CKwzParaPos(list.Para(2), 0), nullptr, nullptr), 0);
}

TEST(CPlvColDes, ComparePositionInAGridRow)
{
    ParaShapeEnv env;
    TestOwner owner;
    SectionList list;
    // Paragraphs 1 to 4 form a grid section of two columns with column breaks at
    // paragraphs 2 and 4; the descriptor shows its first row.
    FillList(list, &owner, L"a|b|c|d|e|f");
    auto* grid = new CPlvColDef;
    ASSERT_NO_FATAL_FAILURE(InitSameSize(*grid, 2, PLVCOLDEF_TYPE_GRID));
    ASSERT_TRUE(list._InsertCtrlEx(list.Para(1), 0, grid));
    list.Para(2)->_SetBreak(PLVPARABREAK_COLUMN);
    list.Para(4)->_SetBreak(PLVPARABREAK_COLUMN);
    // The sections are flagged as out of date but not updated here, so _ComparePos is called with
    // that update still pending.
    list._SetUpdateFlags(list._GetUpdateFlags() | KWZ_LISTUPDATE_SECTIONS);
    TestColDes des;
    des.divs.push_back(
        {{Column(0, list.Para(1), 0, list.Para(2), 0), Column(0, list.Para(2), 0, list.Para(4), 0)}, 0, grid});

    struct Case {
        uint32_t para;
        int32_t order, column;
    };
    // Paragraph 0 lies outside the section, paragraph 4 in its second row.
    const Case cases[] = {{0, -1, -1}, {1, 0, 0}, {2, 0, 1}, {3, 0, 1}, {4, 1, -1}};
    for (const Case& c : cases) {
        int32_t column = -1;
        EXPECT_EQ(des._ComparePos(&list, CKwzParaPos(list.Para(c.para), 0), nullptr, &column), c.order) << c.para;
        EXPECT_EQ(column, c.column) << c.para;
    }
    PlvGetDefaultColDef(true);
}
