/*
 * Exercises the sign manager's groups and the life of a sign as references to it come and go. A
 * sign of the general icons or the resources that loses its last reference moves into a holding
 * group, and adding a reference brings it back; signs in user groups stay where they are. Further
 * tests cover resetting, copying, deleting groups, making general groups on demand and relinking a
 * picture that arrives late. Many tests clear the dirty flag just before the step of interest, so
 * that the flag tells about that step alone.
 */
#include "engine/styles/signs/CPlvSignManager.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "engine/shell/PlvLoadString.h"
#include "tests/engine/support/SignTestKit.h"

namespace {

// These numbers are the first field of the reserved groups' GUIDs: TestGuid turns them into GUIDs,
// and GroupOrder returns lists of them.
constexpr uint32_t kTP = PLVSIGNGROUP_TASK_PRIORITIES;
constexpr uint32_t kTC = PLVSIGNGROUP_TASK_COMPLETE;
constexpr uint32_t kGI = PLVSIGNGROUP_GENERAL_ICONS;
constexpr uint32_t kRS = PLVSIGNGROUP_RESOURCES;
constexpr uint32_t kGT = PLVSIGNGROUP_GENERAL_TEXT_MARKERS;

// The engine's texts: the key itself, so names show where they came from.
bool KeyAsText(const char*, const char* key, wchar_t* buffer, int capacity)
{
    // In a wide format string %s takes a narrow string, so the key is widened into the buffer, and
    // capacity limits what is written.
    std::swprintf(buffer, static_cast<size_t>(capacity), L"%s", key);
    return true;
}

class SignManagerTest : public ::testing::Test {
protected:
    // A sign of General Icons referred to once, as an icon marker makes it.
    void AddGeneralIcon(uint32_t guid)
    {
        // Asking for the group also makes it if it is not there. Inserting a sign does not count
        // as a reference, so the call below brings the count to 1 and a single release is the last
        // one.
        manager._GetGeneralIconGroup()->_InsertSignItem(TestGuid(guid), L"icon");
        manager._ReferSign(TestGuid(guid), PLVSIGN_REFER_ADD);
    }

    CPlvSignManager manager;
    PlvLoadStringProc::Scoped texts{KeyAsText};
};

}  // namespace

TEST_F(SignManagerTest, ResetGivesThreeEmptyDefaultGroups)
{
    // This group must be gone after the reset, which replaces the content instead of adding to it.
    AddUserGroup(manager, 0x500, PLVSIGN_TYPE_ICON, {1});
    manager._SetDirty(false);
    manager._ResetDefault();
    EXPECT_EQ(GroupOrder(manager), (std::vector<uint32_t>{kTP, kTC, kRS}));
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(manager._GetGroup(i)->_IsEmpty());
    EXPECT_EQ(manager._GetGroup(0)->_GetType(), 7u);
    EXPECT_EQ(manager._GetGroup(2)->_GetType(), 9u);
    EXPECT_EQ(std::wstring(manager._GetGroup(1)->_GetName()), L"ENGINE_IDS_TASK_COMPLETE");
    EXPECT_TRUE(manager.GetDirty());
    manager.ClearDirty();
    EXPECT_FALSE(manager.GetDirty());

    uint32_t cursor = manager.EnumGroup();
    EXPECT_EQ(manager.GetNextGroup(cursor)->GetGUID()->Data1, kTP);
    // The cursor counts from 1 and uses 0 for the end. Reading the first group moves it to 2,
    // reading at 3 returns the last group and sets it to 0, and from there calls return null and
    // leave it at 0.
    EXPECT_EQ(cursor, 2u);
    cursor = 3;
    EXPECT_EQ(manager.GetNextGroup(cursor)->GetGUID()->Data1, kRS);
    EXPECT_EQ(cursor, 0u);
    EXPECT_EQ(manager.GetNextGroup(cursor), nullptr);
    EXPECT_EQ(cursor, 0u);
}

TEST_F(SignManagerTest, ALastReleasedGeneralIconIsHeldAndComesBack)
{
    manager._ResetDefault();
    AddGeneralIcon(0x1000);
    manager._SetDirty(false);
    EXPECT_FALSE(manager._GetDirty());  // adding a reference leaves the flag alone

    // The last release takes the sign out of General Icons, removes the group that is now empty
    // and keeps the sign in the icon holding group.
    manager._ReferSign(TestGuid(0x1000), PLVSIGN_REFER_RELEASE);
    EXPECT_EQ(manager.FindItem(TestGuid(0x1000)), nullptr);
    EXPECT_FALSE(manager.HasGroup(TestGuid(kGI)));
    EXPECT_EQ(manager._GetIconHoldingGroup()._GetCount(), 1u);
    EXPECT_TRUE(manager._GetDirty());

    // The GUID is in no listed group at this point, so the sign is fetched from the holding group
    // and its general group is made again.
    manager._ReferSign(TestGuid(0x1000), PLVSIGN_REFER_ADD);
    uint32_t index = 0;
    // The lookup takes the GUID of a sign as well as that of a group, and returns the group that
    // contains the sign.
    CPlvSignGroup* group = manager._FindSignGroup(TestGuid(0x1000), &index, false);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->_GetGUID(), TestGuid(kGI));
    // A position found this way counts from 1: the remade group is fourth, after the three default
    // groups.
    EXPECT_EQ(index, 4u);
    EXPECT_EQ(manager._GetSignItem(TestGuid(0x1000))->_GetReferCount(), 1u);
    EXPECT_TRUE(manager._GetIconHoldingGroup()._IsEmpty());
}

TEST_F(SignManagerTest, ReleasingOnceLeavesOneHeldCopy)
{
    AddGeneralIcon(0x1000);
    manager._ReferSign(TestGuid(0x1000), PLVSIGN_REFER_RELEASE);
    AddGeneralIcon(0x1000);  // the same sign made again while a copy is held
    // A copy from the first release is already held, so the count stays at 1. For 0x2000 below no
    // copy is held yet, and the same request adds one.
    manager._ReferSign(TestGuid(0x1000), PLVSIGN_REFER_RELEASE_ONCE);
    EXPECT_EQ(manager._GetIconHoldingGroup()._GetCount(), 1u);

    AddGeneralIcon(0x2000);
    manager._ReferSign(TestGuid(0x2000), PLVSIGN_REFER_RELEASE_ONCE);
    EXPECT_EQ(manager._GetIconHoldingGroup()._GetCount(), 2u);
}

TEST_F(SignManagerTest, UnreferencedSignsOfOtherGroupsStayPut)
{
    manager._ResetDefault();
    AddUserGroup(manager, 0x500, PLVSIGN_TYPE_TEXT, {1});
    manager._ReferSign(TestGuid(1), PLVSIGN_REFER_ADD);
    // Adding the reference is over, so a raised flag at the end could only come from the two
    // releases.
    manager._SetDirty(false);
    manager._ReferSign(TestGuid(1), PLVSIGN_REFER_RELEASE);
    manager._ReferSign(TestGuid(1), PLVSIGN_REFER_RELEASE);  // never below 0
    ASSERT_NE(manager._GetSignItem(TestGuid(1)), nullptr);
    EXPECT_EQ(manager._GetSignItem(TestGuid(1))->_GetReferCount(), 0u);
    EXPECT_FALSE(manager._GetDirty());
}

TEST_F(SignManagerTest, DeletingAUserGroupRehomesItsReferencedSigns)
{
    AddUserGroup(manager, 0x500, PLVSIGN_TYPE_ICON, {1, 2});
    AddUserGroup(manager, 0x600, PLVSIGN_TYPE_TEXT, {3, 4});
    manager._ReferSign(TestGuid(1), PLVSIGN_REFER_ADD);
    manager._ReferSign(TestGuid(3), PLVSIGN_REFER_ADD);
    // The referenced signs move to the general group that fits their kind, 1 to the icons and 3 to
    // the text markers, and keep their counts. Signs 2 and 4 have no references and go with their
    // groups.
    ASSERT_TRUE(manager._DeleteSignGroup(TestGuid(0x500), nullptr));
    ASSERT_TRUE(manager._DeleteSignGroup(TestGuid(0x600), nullptr));
    EXPECT_EQ(GroupOrder(manager), (std::vector<uint32_t>{kGI, kGT}));
    EXPECT_EQ(SignOrder(*manager._GetGroup(0)), std::vector<uint32_t>{1});
    EXPECT_EQ(SignOrder(*manager._GetGroup(1)), std::vector<uint32_t>{3});
    EXPECT_EQ(manager._GetSignItem(TestGuid(1))->_GetReferCount(), 1u);
    // The unreferenced ones are gone, not held.
    EXPECT_EQ(manager._GetSignItem(TestGuid(2)), nullptr);
    EXPECT_TRUE(manager._GetIconHoldingGroup()._IsEmpty());
    EXPECT_FALSE(manager._DeleteSignGroup(TestGuid(0x500), nullptr));
}

TEST_F(SignManagerTest, ADeletedReferencedResourceIsMarkedThenHeldAndRestoredWithItsMark)
{
    manager._ResetDefault();
    CPlvSignGroup* resources = manager._GetResourceGroup();
    resources->_InsertSignItem(TestGuid(7), L"Alice");
    manager._ReferSign(TestGuid(7), PLVSIGN_REFER_ADD);
    // Markers may still refer to this resource, so removing it sets the delete mark and leaves the
    // sign in its group until the last reference is released.
    EXPECT_TRUE(resources->_RemoveSignItem(TestGuid(7), false, manager, true));
    ASSERT_NE(manager._GetSignItem(TestGuid(7)), nullptr);
    EXPECT_TRUE(manager._GetSignItem(TestGuid(7))->_GetDeleteState());

    manager._ReferSign(TestGuid(7), PLVSIGN_REFER_RELEASE);
    EXPECT_EQ(manager._GetSignItem(TestGuid(7)), nullptr);
    EXPECT_EQ(manager._GetTextHoldingGroup()._GetCount(), 1u);
    manager._ReferSign(TestGuid(7), PLVSIGN_REFER_ADD);
    CPlvSignItem* back = manager._GetSignItem(TestGuid(7));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->_GetDeleteState());
    // The sign returns to the resource group and not to the general text markers, although both
    // groups have type 9.
    EXPECT_EQ(manager._FindSignGroup(TestGuid(7), nullptr, false), manager._GetResourceGroup());
}

TEST_F(SignManagerTest, CopyingAManagerKeepsItsGroupsOnceAndInOrder)
{
    CPlvSignManager other;
    other._ResetDefault();
    AddUserGroup(other, 0x500, PLVSIGN_TYPE_TEXT, {1});
    other._GetResourceGroup()->_InsertSignItem(TestGuid(2), L"Bob");
    // The source already has the three default groups, and copying must not add them a second
    // time.
    manager._CopyFrom(other);
    EXPECT_EQ(GroupOrder(manager), (std::vector<uint32_t>{kTP, kTC, kRS, 0x500}));
    EXPECT_EQ(SignOrder(*manager._FindSignGroup(TestGuid(kRS), nullptr, false)), std::vector<uint32_t>{2});
    EXPECT_TRUE(manager._GetDirty());

    // A manager without the defaults gets them after its own groups.
    CPlvSignManager bare;
    AddUserGroup(bare, 0x700, PLVSIGN_TYPE_ICON, {3});
    // The manager still holds the groups of the first copy; 0x500 has to disappear along with
    // them.
    manager._CopyFrom(bare);
    EXPECT_EQ(GroupOrder(manager), (std::vector<uint32_t>{0x700, kTP, kTC, kRS}));
}

TEST_F(SignManagerTest, GeneralGroupsAreMadeOnDemandWithoutDirtying)
{
    manager._SetDirty(false);
    EXPECT_EQ(manager._FindSignGroup(TestGuid(kGT), nullptr, false), nullptr);
    uint32_t index = 9;
    CPlvSignGroup* made = manager._FindSignGroup(TestGuid(kGT), &index, true);
    ASSERT_NE(made, nullptr);
    // For a group it has just made the call stores 0 over the 9, unlike the position counted from
    // 1 that a found group gives.
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(made->_GetType(), 9u);
    EXPECT_EQ(manager._GetGeneralTextMarkerGroup(), made);
    // Even with creation allowed, a GUID that belongs to no general group makes nothing.
    EXPECT_EQ(manager._FindSignGroup(TestGuid(0x999), nullptr, true), nullptr);
    EXPECT_FALSE(manager._GetDirty());
    EXPECT_TRUE(CPlvSignManager::_IsUserGroup(TestGuid(0x999)));
    for (uint32_t reserved : {kTP, kTC, kGI, kRS, kGT})
        EXPECT_FALSE(CPlvSignManager::_IsUserGroup(TestGuid(reserved))) << reserved;
}

TEST_F(SignManagerTest, ASignWaitingForItsPictureIsRelinkedWhenItArrives)
{
    BinDataTestEnv env;
    // This GUID ties the steps together: the online entry is added under it, the file is delivered
    // to it and RelinkImage searches by it.
    const _GUID instance{0xABC, 1, 1, {1, 0, 0, 0, 0, 0, 0, 0}};
    const uint32_t online = env.manager.AddOnline(1, instance);
    CPlvSignItem* sign = manager._GetGeneralIconGroup()->_InsertSignItem(TestGuid(5), L"waiting");
    sign->_SetBinID(online);
    // The path "..." marks a sign as still waiting for its picture, and RelinkImage passes over
    // signs with another path.
    sign->_SetImagePath(L"...");
    EXPECT_EQ(manager.FindItemByImagePath(L"..."), sign);
    EXPECT_FALSE(manager.RelinkImage(instance));  // still online: nothing to relink

    ASSERT_TRUE(env.manager.SetOnlineFile(instance, env.WriteFile("came.png", "C").c_str(), 0, _GUID{}));
    manager._SetDirty(false);
    ASSERT_TRUE(manager.RelinkImage(instance));
    EXPECT_NE(std::wstring(sign->_GetImagePath()), L"...");
    // The new path leads to a readable file with the delivered content, so the sign was linked to
    // the payload itself.
    EXPECT_EQ(BinDataTestEnv::ReadFile(std::wstring(sign->_GetImagePath())), "C");
    EXPECT_TRUE(manager._GetDirty());
    EXPECT_FALSE(manager.RelinkImage(instance));  // its path is no longer "..."
    env.manager.ReleaseData(online);
}
