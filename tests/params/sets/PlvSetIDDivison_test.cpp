/*
 * Checks the lookup of set and item descriptions by id, and the validators that item descriptions
 * point to. Sets go by address into one shared table, which the first test fills with its own
 * local objects and empties again at its end. The validator tests call the check functions through
 * the common interface, so they cover the overrides and the refusing defaults of the base.
 */
#include "params/sets/PlvSetIDDivison.h"

#include <gtest/gtest.h>
#include <limits>

#include "params/sets/IValidityFunction.h"

namespace {

TEST(PlvSetIDDivison, FindsTheFirstDescriptionAndItem)
{
    // With no set added yet, the lookup answers null instead of failing.
    EXPECT_EQ(PlvSetIDDivison::FindItem(538, 1), nullptr);
    ASSERT_EQ(PlvGetSetIDDivisions().size(), 1u);
    EXPECT_EQ(PlvGetSetIDDivisions().at(0), PlvSetIDDivison::GetObject());

    PlvItemID width{0x4002, L"width", &g_validateNull};
    PlvItemID visible{0x4003, L"visible", &g_validateSwitch};
    PlvItemID shadow{0x4003, L"shadow", &g_validateNull};
    PlvSetID first{538, {&width, &visible, &shadow}};
    PlvSetID duplicate{538, {}};
    // Both sets carry id 538. The table keeps both, so its size is 2, but a search stops at the
    // first one added.
    PlvSetIDDivison::AddSet(&first);
    PlvSetIDDivison::AddSet(&duplicate);

    EXPECT_EQ(PlvSetIDDivison::FindSet(538), &first);
    EXPECT_EQ(PlvSetIDDivison::FindItem(538, 0x4003), &visible);
    EXPECT_EQ(PlvSetIDDivison::FindItem(538, 0x4004), nullptr);
    EXPECT_EQ(PlvSetIDDivison::FindItem(539, 0x4002), nullptr);
    EXPECT_EQ(PlvSetIDDivison::GetTable().size(), 2u);
    // The table holds addresses of locals of this test, so it must be emptied before they go out
    // of scope.
    PlvSetIDDivison::GetTable().clear();
}

TEST(Validators, RangeAcceptsOnlyItsBoundsAndType)
{
    IValidityFunction& range = g_validateSwitch;
    EXPECT_EQ(range.GetFlags(), 1);
    EXPECT_TRUE(range.CheckInt(0));
    EXPECT_TRUE(range.CheckInt(1));
    EXPECT_FALSE(range.CheckInt(-1));
    EXPECT_FALSE(range.CheckInt(2));
    // The value 1 lies in the range but is refused as unsigned and as double, because only the
    // signed 32-bit check is open.
    EXPECT_FALSE(range.CheckUInt(1));
    EXPECT_FALSE(range.CheckDouble(1.0));
}

TEST(Validators, NullAcceptsAndBaseRefusesEveryType)
{
    BassCheck base;
    struct Expect {
        IValidityFunction* validator;
        bool accepts;
    };
    for (const Expect& e : {Expect{&g_validateNull, true}, Expect{&base, false}}) {
        IValidityFunction& v = *e.validator;
        EXPECT_EQ(v.CheckInt(std::numeric_limits<int32_t>::min()), e.accepts);
        EXPECT_EQ(v.CheckUInt(7), e.accepts);
        EXPECT_EQ(v.CheckInt64(-1), e.accepts);
        EXPECT_EQ(v.CheckUInt64(~0ull), e.accepts);
        EXPECT_EQ(v.CheckPointer(nullptr), e.accepts);
        EXPECT_EQ(v.CheckFloat(0.5f), e.accepts);
        EXPECT_EQ(v.CheckDouble(-2.0), e.accepts);
        EXPECT_EQ(v.GetFlags(), 0);
        EXPECT_EQ(v.GetFloatParam2(), 0.0);
    }
}

}  // namespace
