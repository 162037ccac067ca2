// A text list's properties changed through the real controller and taken back.
#include "engine/undo/text/CPlvUndoItemListProperty.h"

#include <gtest/gtest.h>

#include "engine/text/list/CPlvSubList.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using ListPropertyTest = TextUndoTest;

// Undo gives the list the properties it had before the change (the set held only the
// alignment, so the wrap stays), redo the changed ones; each puts the caret at the
// list's first place.
TEST_F(ListPropertyTest, UndoGivesBackTheFormerPropertiesAndRedoTheNewOnes)
{
    auto* title = dynamic_cast<CPlvSubList*>(list);
    ASSERT_NE(title, nullptr);
    title->_SetVertAlign(PLVVERTALIGN_CENTER);
    title->_SetLineWrap(2);
    CKwzParameterSet set(KwzCreateParameterSet(0x4321), false);
    set.SetUInt(PLVSUBLIST_ITEM_VERTALIGN, KWZ_PARAM_UINT32, PLVVERTALIGN_BOTTOM);
    Caret(2, 2);
    ASSERT_TRUE(Step([&] { return marker->_SetListProperty(false, set.GetInterface()); }));
    EXPECT_EQ(Codes(), "lspr");
    EXPECT_EQ(title->_GetVertAlign(), PLVVERTALIGN_BOTTOM);

    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(title->_GetVertAlign(), PLVVERTALIGN_CENTER);
    EXPECT_EQ(title->_GetLineWrap(), 2u);
    EXPECT_EQ(Where(), "0:0") << "the caret goes to the list's first place";

    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(title->_GetVertAlign(), PLVVERTALIGN_BOTTOM);
    EXPECT_EQ(title->_GetLineWrap(), 2u);
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

}  // namespace
