#include "engine/text/list/CPlvList.h"

#include <gtest/gtest.h>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/list/CPlvArray2.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A list kind that holds a node table.
class SectionList : public TestList {
public:
    CPlvArray2<CPlvColDefNode>* _GetColDefNodes() override { return &m_nodes; }

    CPlvArray2<CPlvColDefNode> m_nodes;
};

class ListSectionsTest : public ::testing::Test {
protected:
    ~ListSectionsTest() override { PlvGetDefaultColDef(true); }

    // Puts a column definition of count columns and the type at the start of
    // paragraph n; anchoring marks the paragraph as a section start.
    CPlvColDef* AddColDef(uint32_t n, uint32_t count, uint32_t type)
    {
        auto* def = new CPlvColDef;
        EXPECT_TRUE(def->_InitCtrl(nullptr, nullptr));
        EXPECT_TRUE(def->_SetCount(count));
        def->_SetType(type);
        EXPECT_TRUE(list._InsertCtrlEx(list.Para(n), 0, def));
        return def;
    }
    void MarkStale() { list._SetUpdateFlags(list._GetUpdateFlags() | KWZ_LISTUPDATE_SECTIONS); }
    // The paragraphs of text with a grid section of two columns from paragraph first on
    // and a column break at paragraph broken, the links rebuilt.
    void MakeGrid(const wchar_t* text, uint32_t first, uint32_t broken)
    {
        FillList(list, &owner, text);
        AddColDef(first, 2, PLVCOLDEF_TYPE_GRID);
        list.Para(broken)->_SetBreak(PLVPARABREAK_COLUMN);
        MarkStale();
        ASSERT_TRUE(list._UpdateSecDefLink());
    }
    const CPlvColDefNode& Node(int32_t n) { return list.m_nodes[n]; }

    ParaShapeEnv env;
    TestOwner owner;
    SectionList list;
};

}  // namespace

TEST_F(ListSectionsTest, ListWithoutSectionsUsesTheDefaultEverywhere)
{
    FillList(list, &owner, L"a|b|c");
    MarkStale();
    EXPECT_TRUE(list._UpdateSecDefLink());
    EXPECT_TRUE(list.m_nodes._IsEmpty());
    EXPECT_EQ(list._GetUpdateFlags() & KWZ_LISTUPDATE_SECTIONS, 0);
    for (uint32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(list._GetColDefNode(list.Para(n)), nullptr);
        EXPECT_EQ(list._GetColDef(list.Para(n)), PlvGetDefaultColDef());
    }
}

TEST_F(ListSectionsTest, SectionStartAfterTheHeadAddsTheHeadsSectionFirst)
{
    FillList(list, &owner, L"a|b|c|d");
    CPlvColDef* two = AddColDef(2, 2, PLVCOLDEF_TYPE_FLOW);
    MarkStale();
    ASSERT_TRUE(list._UpdateSecDefLink());
    ASSERT_EQ(list.m_nodes._GetCount(), 2);
    EXPECT_EQ(Node(0)._GetColDef(), PlvGetDefaultColDef());
    EXPECT_EQ(Node(0)._GetFirstPara(), list.Para(0));
    EXPECT_EQ(Node(1)._GetColDef(), two);
    EXPECT_EQ(Node(1)._GetFirstPara(), list.Para(2));
    EXPECT_EQ(Node(1)._GetColCount(), 2u);
    EXPECT_EQ(Node(1)._GetRowCount(), 0u);

    const int32_t expected[] = {0, 0, 1, 1};
    for (uint32_t n = 0; n < 4; ++n)
        EXPECT_EQ(list._GetColDefNode(list.Para(n)), &Node(expected[n])) << n;
    EXPECT_EQ(list._GetColDef(list.Para(3)), two);
    EXPECT_EQ(list._GetColDef(list.Para(1)), PlvGetDefaultColDef());
}

TEST_F(ListSectionsTest, HeadWithItsOwnDefinitionIsTheOnlyNode)
{
    FillList(list, &owner, L"a|b");
    CPlvColDef* three = AddColDef(0, 3, PLVCOLDEF_TYPE_BALANCED);
    MarkStale();
    ASSERT_TRUE(list._UpdateSecDefLink());
    ASSERT_EQ(list.m_nodes._GetCount(), 1);
    EXPECT_EQ(Node(0)._GetColDef(), three);
    EXPECT_EQ(list._GetColDef(list.Para(1)), three);
}

TEST_F(ListSectionsTest, TableIsRebuiltOnlyWhenTheLinksAreStale)
{
    FillList(list, &owner, L"a|b|c");
    AddColDef(1, 2, PLVCOLDEF_TYPE_FLOW);
    MarkStale();
    ASSERT_TRUE(list._UpdateSecDefLink());
    ASSERT_EQ(list.m_nodes._GetCount(), 2);
    // A section start the list was not told about is not seen...
    list.Para(2)->_SetBreak(PLVPARABREAK_SECTION);
    ASSERT_TRUE(list._UpdateSecDefLink());
    EXPECT_EQ(list.m_nodes._GetCount(), 2);
    // ...until the links are invalidated; a section start without a definition of its
    // own uses the default.
    MarkStale();
    ASSERT_TRUE(list._UpdateSecDefLink());
    ASSERT_EQ(list.m_nodes._GetCount(), 3);
    EXPECT_EQ(Node(2)._GetColDef(), PlvGetDefaultColDef());
    EXPECT_EQ(Node(2)._GetFirstPara(), list.Para(2));
}

TEST_F(ListSectionsTest, KindWithoutATableHasNoNodes)
{
    TestList plain;
    FillList(plain, &owner, L"a|b");
    plain._SetUpdateFlags(KWZ_LISTUPDATE_SECTIONS);
    EXPECT_TRUE(plain._UpdateSecDefLink());
    EXPECT_EQ(plain._GetUpdateFlags() & KWZ_LISTUPDATE_SECTIONS, 0);
    EXPECT_EQ(plain._GetColDefNode(plain.Para(1)), nullptr);
    EXPECT_EQ(plain._GetColDef(plain.Para(1)), PlvGetDefaultColDef());
}

TEST_F(ListSectionsTest, GridSectionFillsRowsAtColumnBreaks)
{
    // Paragraphs 1 to 4 form a grid section of two columns; paragraph 5 starts the next
    // section. Column breaks at paragraphs 2 and 4.
    FillList(list, &owner, L"a|b|c|d|e|f");
    AddColDef(1, 2, PLVCOLDEF_TYPE_GRID);
    list.Para(2)->_SetBreak(PLVPARABREAK_COLUMN);
    list.Para(4)->_SetBreak(PLVPARABREAK_COLUMN);
    list.Para(5)->_SetBreak(PLVPARABREAK_SECTION);
    MarkStale();
    ASSERT_TRUE(list._UpdateSecDefLink());
    ASSERT_EQ(list.m_nodes._GetCount(), 3);
    const CPlvColDefNode& grid = Node(1);
    ASSERT_EQ(grid._GetRowCount(), 2u);
    EXPECT_EQ(grid._GetPara(0, 0), list.Para(1));
    EXPECT_EQ(grid._GetPara(0, 1), list.Para(2));
    EXPECT_EQ(grid._GetPara(1, 0), list.Para(4));
    EXPECT_FALSE(grid._IsEmpty(1, 0));
    // The section ended before the last cell: it holds the stop paragraph, empty.
    EXPECT_TRUE(grid._IsEmpty(1, 1));
    EXPECT_EQ(grid._GetPara(1, 1), list.Para(5));
    // Cells the node does not have.
    EXPECT_EQ(grid._GetPara(2, 0), nullptr);
    EXPECT_TRUE(grid._IsEmpty(0, 2));

    struct Case {
        uint32_t para;
        int32_t row, col;
    };
    const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {3, 0, 1}, {4, 1, 0}, {5, 1, 0}};
    for (const Case& c : cases) {
        int32_t col = -1;
        EXPECT_EQ(grid._Find(list.Para(c.para), &col), c.row) << c.para;
        EXPECT_EQ(col, c.col) << c.para;
        EXPECT_EQ(grid._Find(list.Para(c.para), nullptr), c.row) << c.para;
    }
    EXPECT_EQ(grid._Find(list.Para(0), nullptr), -1);
}

TEST_F(ListSectionsTest, GridSectionEndingAtTheListEnd)
{
    ASSERT_NO_FATAL_FAILURE(MakeGrid(L"a|b|c", 0, 1));
    ASSERT_EQ(list.m_nodes._GetCount(), 1);
    const CPlvColDefNode& grid = Node(0);
    ASSERT_EQ(grid._GetRowCount(), 1u);
    EXPECT_EQ(grid._GetPara(0, 0), list.Para(0));
    EXPECT_EQ(grid._GetPara(0, 1), list.Para(1));
    EXPECT_FALSE(grid._IsEmpty(0, 1));

    // A fourth paragraph with another column break starts a second row.
    CKwzPara* fourth = list._NewParaAfter(nullptr, list.Para(2), 1, 1, 1, 0);
    ASSERT_NE(fourth, nullptr);
    fourth->_SetBreak(PLVPARABREAK_COLUMN);
    MarkStale();
    ASSERT_TRUE(list._UpdateSecDefLink());
    ASSERT_EQ(grid._GetRowCount(), 2u);
    EXPECT_EQ(grid._GetPara(1, 0), fourth);
    EXPECT_TRUE(grid._IsEmpty(1, 1));
    EXPECT_EQ(grid._GetPara(1, 1), list.Para(0));
}

TEST_F(ListSectionsTest, ColumnBreakInAGridRebuildsItsRows)
{
    // Paragraphs 1 to 4 form a grid section of two columns with a column break at 2:
    // one row (1, 2). Paragraph 0 lies in a flowing section.
    ASSERT_NO_FATAL_FAILURE(MakeGrid(L"a|b|c|d|e", 1, 2));
    ASSERT_EQ(Node(1)._GetRowCount(), 1u);

    struct Case {
        const char* name;
        uint32_t para;
        uint8_t breaks;
        uint32_t rows;
    };
    const Case cases[] = {
        {"a break set in the grid", 3, PLVPARABREAK_COLUMN, 2},
        {"a break cleared in the grid", 2, 0, 1},
        {"a paragraph break outside the grid", 0, 0, 1},
    };
    for (const Case& c : cases) {
        list._SetParaBreak(list.Para(c.para), c.breaks, false);
        EXPECT_EQ(list.Para(c.para)->_GetBreak() & PLVPARABREAK_COLUMN, c.breaks) << c.name;
        ASSERT_NE(list._GetColDefNode(list.Para(3)), nullptr) << c.name;
        EXPECT_EQ(list._GetColDefNode(list.Para(3))->_GetRowCount(), c.rows) << c.name;
    }
}
