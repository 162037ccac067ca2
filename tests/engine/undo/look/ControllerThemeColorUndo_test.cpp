// The sheet's theme colours changed through the real editing controller and recorded with
// the real undo item: undone and redone on the sheet.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/styles/CPlvThemeColor.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/undo/look/support/LookUndoKit.h"

namespace {

// Changes one colour of the sheet's scheme through the controller and follows it through undo and
// redo, reading the raw value back from the sheet each time.
constexpr uint32_t kTclr = 0x74636C72;

class ControllerThemeColorTest : public MarkerMapTest {
protected:
    uint64_t Color(uint32_t index) { return sheet._GetThemeColor()->_GetRawColor(index); }

    ScopedLookUndo kinds;
};

}  // namespace

TEST_F(ControllerThemeColorTest, ASchemeChangeComesBackAndGoesAgain)
{
    CPlvThemeColor scheme;
    scheme._SetDefault();
    ASSERT_TRUE(sheet._SetThemeColor(scheme));
    const uint64_t before = Color(2);
    // Setting the default scheme above is only preparation; clearing the history leaves the next
    // change as the only one that Codes can report.
    ClearHistory();
    CKwzParameterSet set(KwzCreateParameterSet(PLV_THEMECOLOR_SET_ID), false);
    // The set names a single colour, addressed as first item plus index. Exclusive-or with
    // 0x00FFFF changes it for certain, and index 5 is left out so that it can serve as the
    // control.
    ASSERT_TRUE(set.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST + 2, KWZ_PARAM_UINT64, before ^ 0x00FFFF));
    ASSERT_TRUE(marker->_SetThemeColor(0, set.GetInterface()));
    ASSERT_EQ(Codes(), std::vector<uint32_t>{kTclr});
    ASSERT_EQ(Color(2), before ^ 0x00FFFF);

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(Color(2), before);
    ASSERT_TRUE(Undo().items.front()->Redo(marker, 0));
    EXPECT_EQ(Color(2), before ^ 0x00FFFF);
    EXPECT_EQ(Color(5), scheme._GetRawColor(5)) << "the other colours stay";
}
