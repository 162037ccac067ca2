// The theme colour item: the sheet's twelve colours put back and replaced again.
#include <gtest/gtest.h>

#include <array>

#include "engine/book/CPlvSheet.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/BaseComObject.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/undo/look/support/LookUndoKit.h"

namespace {

// A controller of the sheet without a map of its own: the theme colour step needs none.
class SheetMarker : public TestMarker {
public:
    IPlvSheet* real = nullptr;
    IPlvSheet* _GetSheet() override { return real; }
};

using Colors = std::array<uint64_t, PLV_THEME_COLOR_COUNT>;

class ThemeColorUndoTest : public ::testing::Test {
protected:
    ThemeColorUndoTest()
    {
        EXPECT_TRUE(sheet._Init(nullptr));
        marker.real = &sheet;
        Colors start{};
        for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
            start[i] = 0x100000 + i;
        Apply(Values(start, PLV_THEME_COLOR_COUNT));
        before = Current();
    }
    ~ThemeColorUndoTest() override
    {
        for (IPlvUndoItem* item : undo.items)
            item->Release();
        undo.items.clear();
    }

    static CKwzParameterSet Values(const Colors& colors, uint32_t count)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
        for (uint32_t i = 0; i < count; ++i)
            set.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST + i, 10, colors[i]);
        return set;
    }
    void Apply(const CKwzParameterSet& set)
    {
        CPlvThemeColor scheme(*sheet._GetThemeColor());
        ASSERT_TRUE(scheme._SetParameterSet(set));
        ASSERT_TRUE(sheet._SetThemeColor(scheme));
    }
    Colors Current() const
    {
        Colors colors{};
        for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
            colors[i] = sheet._GetThemeColor()->_GetRawColor(i);
        return colors;
    }
    // Records the change of the set as the editing controller does, then makes it.
    IPlvUndoItem* Change(const CKwzParameterSet& set)
    {
        EXPECT_TRUE(PlvRecordUndoItem(undo, PlvLookUndoMaker::Get().newChangeThemeColor,
                                      static_cast<IPlvMarker*>(&marker), set.GetInterface()));
        Apply(set);
        return undo.items.back();
    }

    ScopedLookUndo kinds;
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    SheetMarker marker;
    TestUndoManager undo;
    Colors before{};
};

}  // namespace

TEST_F(ThemeColorUndoTest, UndoRestoresAllTwelveColoursAndRedoTheChange)
{
    Colors changed{};
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        changed[i] = 0x200000 + i * 7;
    IPlvUndoItem* item = Change(Values(changed, PLV_THEME_COLOR_COUNT));
    ASSERT_EQ(Current(), changed);
    // The controller has no map: the step finds no place on one and needs none.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(item->Undo(&marker));
        EXPECT_EQ(Current(), before);
        ASSERT_TRUE(item->Redo(&marker, 0));
        EXPECT_EQ(Current(), changed);
    }
}

// The values hold only the first five colours: redo applies them to the scheme it
// finds, as the change did, so the other seven stay.
TEST_F(ThemeColorUndoTest, RedoOfAPartialChangeKeepsTheOtherColoursAsTheChangeDid)
{
    Colors changed = before;
    changed[4] = 0xABCDEF;
    IPlvUndoItem* item = Change(Values(changed, 5));
    ASSERT_EQ(Current(), changed);
    ASSERT_TRUE(item->Undo(&marker));
    EXPECT_EQ(Current(), before);
    ASSERT_TRUE(item->Redo(&marker, 0));
    EXPECT_EQ(Current(), changed);
}

TEST_F(ThemeColorUndoTest, RedoWithoutValuesFailsAndLeavesTheScheme)
{
    ASSERT_TRUE(PlvRecordUndoItem(undo, PlvLookUndoMaker::Get().newChangeThemeColor, static_cast<IPlvMarker*>(&marker),
                                  static_cast<IKwzParameterSet*>(nullptr)));
    IPlvUndoItem* item = undo.items.back();
    EXPECT_FALSE(item->Redo(&marker, 0));
    EXPECT_EQ(Current(), before);
}
