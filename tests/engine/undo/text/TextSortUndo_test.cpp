// A text sort through the real controller and the real text undo items: one step, which
// undo takes back to the unsorted paragraphs and redo sorts again.
#include <gtest/gtest.h>

#include "engine/edit/sort/CPlvSortManager.h"
#include "engine/edit/sort/CSortHandler.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using TextSortUndo = TextUndoTest;

TEST_F(TextSortUndo, TheSortIsOneStepThatUndoesAndRedoes)
{
    CKwzParameterSet options(KwzCreateParameterSet(PLVSET_SORT), false);
    CKwzParameterArray kinds;
    ASSERT_TRUE(options.CreateItemArray(PLVSORT_ITEM_KEYS, 1, kinds));
    kinds.SetUInt(0, KWZ_PARAM_UINT32, 1);
    // The selection ends inside the last paragraph: whole paragraphs are sorted.
    CPlvRange* range = marker->_GetRange();
    CPlvListPos2 from;
    from._Set(list, Para(0), 1);
    range->_SetListPosEx(false, &from, 1);
    ASSERT_TRUE(range->_BeginTextSelection(PLV_SELKIND_TEXT));
    CPlvListPos2 to;
    to._Set(list, Para(2), 2);
    range->_SetListPosEx(true, &to, 1);

    ASSERT_TRUE(Step([&] { return marker->_GetSortManager()->SortText(options.GetInterface()); }));
    const std::wstring sorted = L"ghi|def|abc";
    EXPECT_EQ(Text(), sorted);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi");
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Text(), sorted);
    }
}

}  // namespace
