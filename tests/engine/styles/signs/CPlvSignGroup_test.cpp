/*
 * Exercises sign groups through a manager that owns them: where a new sign is placed, how the walk
 * over signs ends, and what a copy shares with its source. The group's type decides placement, by
 * the GUID's first field or at the end. A GUID must be unique within its group but may occur in
 * another.
 */
#include "engine/styles/signs/CPlvSignGroup.h"

#include <gtest/gtest.h>

#include "params/PlvHostIds.h"
#include "tests/engine/support/SignTestKit.h"

TEST(SignGroupTest, OrderedGroupsPlaceNewSignsByTheirGuidsFirstField)
{
    CPlvSignManager manager;
    CPlvSignGroup* group = AddUserGroup(manager, 0x500, PLVSIGN_TYPE_ORDERED | PLVSIGN_TYPE_ICON, {0x65, 0x66, 0x67});
    CKwzParameterSet set = NewSignSet(TestGuid(0x66), L"twin", 0);
    // Equal first fields: the new sign goes after its equal, before 0x67.
    _GUID twin = TestGuid(0x66);
    // Only the second field differs, so the GUID is a new one while its sort key equals that of
    // the existing sign.
    twin.Data2 = 1;
    set.SetGUID(PLVSIGN_ITEM_GUID, twin);
    ASSERT_NE(group->_NewSignItem(set), nullptr);
    EXPECT_EQ(SignOrder(*group), (std::vector<uint32_t>{0x65, 0x66, 0x66, 0x67}));
    EXPECT_EQ(group->_GetSign(2)->_GetGUID(), twin);

    // The same GUID twice in one group is refused; a null GUID gets a new one and the
    // group's type.
    EXPECT_EQ(group->_NewSignItem(set), nullptr);
    CKwzParameterSet fresh = NewSignSet(_GUID{}, L"fresh", PLVSIGN_TYPE_TEXT);
    CPlvSignItem* made = group->_NewSignItem(fresh);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->_GetGUID(), _GUID{});
    // The set asked for a text sign, but the group's type replaces it.
    EXPECT_EQ(made->_GetType(), PLVSIGN_TYPE_ORDERED | PLVSIGN_TYPE_ICON);
    // Three initial signs, the twin and the fresh one; the refused duplicate added nothing.
    EXPECT_EQ(group->_GetCount(), 5u);

    // Another group accepts the GUID; an unordered group appends.
    CPlvSignGroup* plain = AddUserGroup(manager, 0x501, PLVSIGN_TYPE_ICON, {0x70, 0x10});
    ASSERT_NE(plain->_NewSignItem(set), nullptr);
    EXPECT_EQ(SignOrder(*plain), (std::vector<uint32_t>{0x70, 0x10, 0x66}));
}

TEST(SignGroupTest, NextItemAfterWrapsAndCursorsEndAtZero)
{
    CPlvSignManager manager;
    CPlvSignGroup* group = AddUserGroup(manager, 0x500, PLVSIGN_TYPE_ICON, {1, 2, 3});
    EXPECT_EQ(group->_GetNextItemAfter(TestGuid(1))->_GetGUID().Data1, 2u);
    EXPECT_EQ(group->_GetNextItemAfter(TestGuid(3))->_GetGUID().Data1, 1u);
    EXPECT_EQ(group->_GetNextItemAfter(TestGuid(9)), nullptr);
    CPlvSignGroup* single = AddUserGroup(manager, 0x501, PLVSIGN_TYPE_ICON, {7});
    // With a single sign the wrap leads back to that sign, not to null.
    EXPECT_EQ(single->_GetNextItemAfter(TestGuid(7))->_GetGUID().Data1, 7u);

    uint32_t cursor = group->EnumItem();
    std::vector<uint32_t> seen;
    while (IPlvSignItem* sign = group->GetNextItem(cursor))
        seen.push_back(sign->GetGUID()->Data1);
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(cursor, 0u);
    // A cursor beyond the end gives null and is reset to 0, so a stale value ends a loop.
    cursor = 9;
    EXPECT_EQ(group->GetNextItem(cursor), nullptr);
    EXPECT_EQ(cursor, 0u);
    EXPECT_EQ(CPlvSignGroup().EnumItem(), 0u);
}

TEST(SignGroupTest, CopiesCarrySignsWithTheirCounts)
{
    CPlvSignManager manager;
    CPlvSignGroup* group = AddUserGroup(manager, 0x500, PLVSIGN_TYPE_TEXT, {1, 2});
    group->_GetSign(1)->_AddRefer();
    CPlvSignGroup copy;
    group->_CopyTo(copy);
    EXPECT_EQ(copy._GetGUID(), TestGuid(0x500));
    // The kit names the group after its number in decimal, and 0x500 is 1280.
    EXPECT_EQ(std::wstring(copy._GetName()), L"group 1280");
    EXPECT_EQ(copy._GetSign(1)->_GetReferCount(), 1u);
    copy._GetSign(0)->_SetKeyword(L"changed");
    // The copy has signs of its own, so changing a keyword there leaves the source at "k1".
    EXPECT_EQ(std::wstring(group->_GetSign(0)->_GetKeyword()), L"k1");
    copy._Reset();
    EXPECT_EQ(copy._GetGUID(), _GUID{});
    EXPECT_TRUE(copy._IsEmpty());
}
