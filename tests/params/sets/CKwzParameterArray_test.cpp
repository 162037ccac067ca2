/*
 * Checks the wrapper around an array interface: typed access by index, deep copies, and how
 * wrappers share or replace the array they hold. Setters grow the array as needed. Getters answer
 * zero, an empty string or a zero GUID when the index or the kind does not fit.
 */
#include "params/sets/CKwzParameterArray.h"

#include <gtest/gtest.h>

#include "tests/params/support/TestBinDataManager.h"

namespace {

const _GUID kArrayGuid = {9, 8, 7, {6, 5, 4, 3, 2, 1, 0, 1}};

TEST(CKwzParameterArray, TypedSettersGrowAndGettersStayNeutralOutside)
{
    TestBinDataManager manager;
    CKwzParameterArray array(KwzCreateParameterArray(0), false);
    ASSERT_TRUE(array.SetInt(0, KWZ_PARAM_INT8, -1));
    ASSERT_TRUE(array.SetUInt(1, KWZ_PARAM_UINT16, 65535));
    ASSERT_TRUE(array.SetInt64(2, KWZ_PARAM_INT64, -2));
    ASSERT_TRUE(array.SetUInt64(3, KWZ_PARAM_UINT64, 1ull << 40));
    ASSERT_TRUE(array.SetFloat(4, KWZ_PARAM_FLOAT, 3.5f));
    ASSERT_TRUE(array.SetDouble(5, KWZ_PARAM_DOUBLE, 0.125));
    ASSERT_TRUE(array.SetString(6, L"s"));
    ASSERT_TRUE(array.SetGUID(7, kArrayGuid));
    ASSERT_TRUE(array.SetBinData(9, 3, &manager));  // index 8 stays empty
    // This call and the next must fail without growing the array: the count of 10 comes from index
    // 9.
    EXPECT_FALSE(array.SetBinData(10, 3, nullptr));
    EXPECT_FALSE(array.SetInt(-1, KWZ_PARAM_INT32, 1));
    EXPECT_EQ(array.GetCount(), 10);

    EXPECT_EQ(array.GetInt(0), -1);
    EXPECT_EQ(array.GetUInt(1), 65535u);
    // -2 is kept in all 64 bits and comes back as 0xFFFFFFFFFFFFFFFE.
    EXPECT_EQ(array.GetUInt64(2), static_cast<uint64_t>(-2));
    EXPECT_EQ(array.GetUInt64(3), 1ull << 40);
    EXPECT_EQ(array.GetFloat(4), 3.5f);
    EXPECT_EQ(array.GetDouble(5), 0.125);
    EXPECT_STREQ(array.GetString(6), L"s");
    EXPECT_TRUE(array.GetGUID(7) == kArrayGuid);
    EXPECT_EQ(array.GetItemParam(8)->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(array.GetBinData(9), 3u);
    EXPECT_EQ(manager.Refs(3), 1);

    EXPECT_EQ(array.GetInt(10), 0);
    EXPECT_EQ(array.GetUInt(-1), 0u);
    EXPECT_STREQ(array.GetString(10), L"");
    EXPECT_EQ(array.GetBinData(6), 0u);
    EXPECT_TRUE(array.GetGUID(10) == _GUID{});

    CKwzParameterArray copy(KwzCreateParameterArray(0), false);
    ASSERT_TRUE(copy.Copy(array));
    EXPECT_EQ(copy.GetCount(), 10);
    EXPECT_EQ(manager.Refs(3), 2);
    // Nine elements leave out index 9, the binary data, so the copy gives back the reference it
    // had taken.
    ASSERT_TRUE(copy.SetCount(9));
    EXPECT_EQ(manager.Refs(3), 1);

    CKwzParam value;
    ASSERT_TRUE(array.GetItemValue(6, value));
    ASSERT_TRUE(copy.SetItemValue(0, value));  // stored as a copy of its own
    EXPECT_NE(copy.GetString(0), array.GetString(6));
    EXPECT_FALSE(array.GetItemValue(10, value));
}

TEST(CKwzParameterArray, HoldingAndHandingOver)
{
    CKwzParameterArray array;
    EXPECT_TRUE(array.IsEmpty());
    array = KwzCreateParameterArray(2);
    EXPECT_FALSE(array.IsEmpty());
    CKwzParameterArray shared;
    // Assigning a wrapper shares the array instead of copying it. When array later receives a new
    // one, it gives up just its own hold, so shared still sees two elements.
    shared = array;
    EXPECT_EQ(shared.GetInterface(), array.GetInterface());
    array = KwzCreateParameterArray(1);
    EXPECT_EQ(shared.GetCount(), 2);
    EXPECT_EQ(array.GetCount(), 1);
}

}  // namespace
