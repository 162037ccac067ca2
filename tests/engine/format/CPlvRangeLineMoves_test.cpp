// The text commands that move the caret along its laid-out line: the list is laid out
// first, then the caret goes to its line's start, or to its end shown at the line's end.
#include <gtest/gtest.h>

#include "engine/format/PlvPaginateTo.h"
#include "engine/format/PlvPosValidate.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/range/CPlvRange.h"
#include "tests/engine/format/support/PagedList.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

class LineMoveTest : public PagedFixture {
protected:
    void SetUp() override
    {
        PagedFixture::SetUp();
        owner.m_nerve = &map.nerve;
        PlvFormatterCache::_Release(nullptr);
        // Lines "abcd ", "efgh ", "ijkl" in a column 1000 wide.
        list.m_width = 1000;
        Texts({L"abcd efgh ijkl", L"mnop"});
        marker.kind = PLV_MARKER_SHEET;
        range._SetEditMode(PLV_EDITMODE_TEXT);
    }
    void TearDown() override { PlvFormatterCache::_Release(nullptr); }
    void CaretAt(uint32_t index)
    {
        CPlvListPos2 pos;
        pos._Set(&list, list._GetHeadPara(), index);
        range._SetPosEx(pos);
    }

    PlvListPaginator::Scoped paginator{&PaginateThroughFormatter};
    PlvListPosValidator::Scoped validator{&PlvDoListPosValidate};
    TestMarker marker;
    CPlvRange range{&marker};
};

TEST_F(LineMoveTest, LineStartAndEndOfTheCaretsLine)
{
    const struct {
        uint32_t id;
        uint32_t from;
        uint32_t to;
        bool charEnd;
    } cases[] = {
        {33676, 7, 5, false},  // the second line's start
        {33677, 7, 10, true},  // its end, the caret shown there
        {33676, 12, 10, false},
        {33677, 12, 14, false},  // the paragraph's last line ends at the caret end
    };
    for (const auto& row : cases) {
        CaretAt(row.from);
        ASSERT_TRUE(range._MoveTextCaret(0, row.id)) << row.id << " from " << row.from;
        EXPECT_EQ(range._GetPos()->_GetPos(), row.to) << row.id << " from " << row.from;
        EXPECT_EQ(range._GetPos()->_GetCharEnd(), row.charEnd) << row.id << " from " << row.from;
    }
}

// Without a validator the text cannot be laid out and the caret stays.
TEST_F(LineMoveTest, NoLineMoveWithoutLayout)
{
    PlvListPosValidator::Scoped none{nullptr};
    CaretAt(7);
    EXPECT_FALSE(range._MoveTextCaret(0, 33676));
    EXPECT_EQ(range._GetPos()->_GetPos(), 7u);
}

}  // namespace
