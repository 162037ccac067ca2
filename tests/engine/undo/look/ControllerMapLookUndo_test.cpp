// The sheet's theme colours and background changed through the real editing controller
// and recorded with the real undo items: undone and redone on the sheet.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/styles/colors/CPlvThemeColor.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/undo/look/support/LookUndoKit.h"

namespace {

// Changes one theme colour, then the background, through the controller, and checks which kind of
// item was recorded before undoing and redoing it. Results are read from the sheet and, for the
// background, from the drawing double's shape table. Each test clears the history first, so that
// the recorded codes are those of its own change.
constexpr uint32_t kTclr = 0x74636C72;
constexpr uint32_t kMbps = 0x6D627073;

class ControllerMapLookTest : public MarkerMapTest {
protected:
    // The items hold shape contexts of the drawing engine: they go while it is there.
    ~ControllerMapLookTest() override
    {
        ClearHistory();
        sheet._SetBackgroundPresentShapeID(0, false);
    }
    uint64_t Color(uint32_t index) { return sheet._GetThemeColor()->_GetRawColor(index); }

    // Members go after the destructor's body but before the base class with its sheet. The sheet
    // therefore has to let go of its background in that body, while this engine still exists.
    ApplyingPresentEngine drawing;
    ScopedLookUndo kinds;
};

}  // namespace

TEST_F(ControllerMapLookTest, ASchemeChangeComesBackAndGoesAgain)
{
    CPlvThemeColor scheme;
    scheme._SetDefault();
    ASSERT_TRUE(sheet._SetThemeColor(scheme));
    const uint64_t before = Color(2);
    ClearHistory();
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    // Flipping the low 16 bits gives a different colour whatever the default is: 0x123456 would
    // become 0x12CBA9.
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

TEST_F(ControllerMapLookTest, ABackgroundChangeComesBackAndGoesAgain)
{
    ClearHistory();
    CKwzParameterSet fill(KwzCreateParameterSet(PLVSET_SHAPE), false);
    ASSERT_TRUE(fill.SetInt(kShapeFillItem, 2, PRESENT_FILL_TEXTURE));
    ASSERT_TRUE(marker->_SetBackgroundShape(false, fill.GetInterface()));
    ASSERT_EQ(Codes(), std::vector<uint32_t>{kMbps});
    // The fill is compared, not the id, so the test does not depend on which id the table hands
    // out.
    ASSERT_EQ(drawing.table.Value(sheet._GetBackgroundPresentShapeID()).fill, PRESENT_FILL_TEXTURE);

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(sheet._GetBackgroundPresentShapeID(), 0u) << "the sheet had no background";
    ASSERT_TRUE(Undo().items.front()->Redo(marker, 0));
    EXPECT_EQ(drawing.table.Value(sheet._GetBackgroundPresentShapeID()).fill, PRESENT_FILL_TEXTURE);
}
