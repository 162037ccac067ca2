// Named schemes of the manager's list: their parameter set and their table references.
#include "engine/styles/colors/CPlvThemeColorItem.h"

#include <gtest/gtest.h>

#include <string>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/styles/support/StylesTestEnv.h"

namespace {

// The colours are set after the nested set has been created inside the item's set, so they must
// reach it through the shared nested set. Ids start at 0x4001 for colour 0, which makes 0x4005
// colour 4, accent 1.
CKwzParameterSet ItemSet(const wchar_t* name, uint64_t accent1)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    CKwzParameterSet colors;
    set.SetUInt(PLV_THEMECOLORITEM_FLAGS, KWZ_PARAM_UINT8, PLV_THEMECOLOR_CUSTOM | PLV_THEMECOLOR_FREE);
    set.SetString(PLV_THEMECOLORITEM_NAME, name);
    set.CreateItemSet(PLV_THEMECOLORITEM_COLORS, PLVSET_THEME_COLOR, colors);
    colors.SetUInt64(0x4005, KWZ_PARAM_UINT64, accent1);
    return set;
}

}  // namespace

TEST(CPlvThemeColorItem, ParameterSetExchangesFlagsNameAndScheme)
{
    // Declared before the item so that it is destroyed after it: the item still has a table
    // reference to give up when it goes.
    ThemeColorTableScope table;
    CPlvThemeColorItem item;
    // A fresh item is custom and names table entry 0, the default scheme.
    EXPECT_EQ(item._GetFlag(), PLV_THEMECOLOR_CUSTOM);
    EXPECT_EQ(item._GetThemeColorID(), 0u);

    const std::wstring longName(70, L'n');
    CKwzParameterSet set = ItemSet(longName.c_str(), 0x00FF0000FF123456ull);
    ASSERT_TRUE(item._SetProperties(set));
    EXPECT_EQ(item._GetFlag(), PLV_THEMECOLOR_CUSTOM | PLV_THEMECOLOR_FREE);
    // Names are cut at 60 characters: 70 go in and the first 60 come back.
    EXPECT_EQ(std::wstring(item._GetName()), longName.substr(0, 60));
    ASSERT_NE(item._GetThemeColorID(), 0u);
    // The nested set names one colour; the others are black, not the default's.
    EXPECT_EQ(item._GetThemeColor()->_GetRawColor(4), 0x00FF0000FF123456ull);
    EXPECT_EQ(item._GetThemeColor()->_GetRawColor(1), 0u);

    CKwzParameterSet out(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    ASSERT_TRUE(item._GetProperties(out));
    EXPECT_EQ(out.GetType(PLV_THEMECOLORITEM_FLAGS), KWZ_PARAM_UINT8);
    // 6 is the custom and free flags together.
    EXPECT_EQ(out.GetUInt(PLV_THEMECOLORITEM_FLAGS), 6u);
    EXPECT_EQ(std::wstring(out.GetString(PLV_THEMECOLORITEM_NAME)), longName.substr(0, 60));
    CKwzParameterSet colors;
    ASSERT_TRUE(out.GetItemSet(PLV_THEMECOLORITEM_COLORS, colors));
    EXPECT_EQ(colors.GetSetID(), PLVSET_THEME_COLOR);
    // All twelve colours are written, although the set that was read held just one.
    EXPECT_EQ(colors.GetItemCount(), 12);
    EXPECT_EQ(colors.GetUInt64(0x4005), 0x00FF0000FF123456ull);

    // A set without colours keeps the scheme.
    const uint32_t id = item._GetThemeColorID();
    CKwzParameterSet renamed(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    renamed.SetString(PLV_THEMECOLORITEM_NAME, L"other");
    ASSERT_TRUE(item._SetProperties(renamed));
    EXPECT_EQ(item._GetThemeColorID(), id);
    EXPECT_EQ(std::wstring(item._GetName()), L"other");
}

TEST(CPlvThemeColorItem, CopiesAndResetsHoldTheirReferences)
{
    ThemeColorTableScope table;
    CPlvThemeColorItem item;
    CKwzParameterSet set = ItemSet(L"a", 0x00FF0000FF000001ull);
    ASSERT_TRUE(item._SetProperties(set));
    // The pointer is used again after the last reference is dropped. A freed entry stays in the
    // table with a count of 0, so the count can still be read.
    const CPlvThemeColor* scheme = item._GetThemeColor();
    {
        // The copy takes a reference of its own and gives it back at the end of the block: the
        // count goes from 1 to 2 and back to 1.
        CPlvThemeColorItem copy = item;
        EXPECT_EQ(copy._GetThemeColorID(), item._GetThemeColorID());
        EXPECT_EQ(scheme->_GetRefCnt(), 2);
    }
    EXPECT_EQ(scheme->_GetRefCnt(), 1);
    item._Reset();
    EXPECT_EQ(scheme->_GetRefCnt(), 0);
    EXPECT_EQ(item._GetThemeColorID(), 0u);
    EXPECT_EQ(item._GetName()[0], L'\0');
    EXPECT_EQ(item._GetFlag(), PLV_THEMECOLOR_CUSTOM);

    // The interface fills a set of colours from the scheme.
    CKwzParameterSet colors(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    EXPECT_TRUE(item.GetProperties(colors.GetInterface()));
    // After the reset the item names the default scheme again, whose colour 1, light 1, is opaque
    // white.
    EXPECT_EQ(colors.GetUInt64(0x4002), 0x00FF0000FFFFFFFFull);
}
