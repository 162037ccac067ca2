// The walk's invalidation after numbering changes: each list once, a list already
// invalidated again only where a grid column definition lays its columns out apart.
#include "engine/model/tree/CPlvNerveScan2.h"

#include <gtest/gtest.h>

#include "engine/text/coldef/CPlvColDef.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A list with one column descriptor whose definition has the test's type, counting the
// descriptor invalidations.
class ColumnList : public TestList {
public:
    explicit ColumnList(uint32_t type)
    {
        EXPECT_TRUE(m_def._InitCtrl(nullptr, nullptr));
        m_def._SetType(type);
    }
    uint32_t _GetColDesCount() const override { return 1; }
    CPlvColDef* _GetColDef(CKwzPara*) override { return &m_def; }
    void _InvalidateColDes(uint32_t, CPlvList*, bool) override { ++invalidated; }

    int invalidated = 0;

private:
    CPlvColDef m_def;
};

TEST(CPlvNerveScan2, NumberingInvalidatesAListOnceUnlessItsColumnsAreAGrid)
{
    ParaShapeEnv env;
    struct Case {
        const char* name;
        uint32_t type;
        int expected;
    };
    const Case cases[] = {
        {"flowing columns", PLVCOLDEF_TYPE_FLOW, 1},
        {"balanced columns", PLVCOLDEF_TYPE_BALANCED, 1},
        {"grid", PLVCOLDEF_TYPE_GRID, 3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ColumnList list(row.type);
        FillList(list, nullptr, L"a|b|c");
        ColumnList other(PLVCOLDEF_TYPE_GRID);
        FillList(other, nullptr, L"d");
        CPlvNerveScan2 scan(&list);
        for (uint32_t n = 0; n < 3; ++n)
            scan._InvalidatePos(list.Para(n), 0, &list, false);
        EXPECT_EQ(list.invalidated, row.expected);
        scan._InvalidatePos(other.Para(0), 0, &other, false);
        scan._InvalidatePos(list.Para(0), 0, &list, false);
        EXPECT_EQ(list.invalidated, row.expected + 1) << "another list in between: invalidated anew";
        EXPECT_EQ(other.invalidated, 1);
    }
}

}  // namespace
