// The sign undo items as the sign manager handler records them: each edit undone and
// redone on the sheet's real sign manager.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/edit/CPlvSignManagerHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "params/PlvHostIds.h"
#include "tests/engine/support/SignTestKit.h"
#include "tests/engine/undo/look/support/LookUndoKit.h"

namespace {

// The map of the controller: records the sign changes its containers hear of.
class ListeningRoot : public CPlvMarkerNerve {
public:
    // Keeps only the first word of the GUID and the change kind. TestGuid(0x600) is heard as
    // 0x600, so a test can compare the calls as plain number pairs.
    void _OnSignChange(IPlvSignManager*, const _GUID& sign, uint32_t change, bool) override
    {
        heard.emplace_back(sign.Data1, change);
    }
    std::vector<std::pair<uint32_t, uint32_t>> heard;
};

// Each test makes an edit through the handler, which records an undo item in the sheet's list, and
// then calls that item directly. No undo manager moves between steps here, so a test must itself
// keep undo and redo in alternation.
class SignUndoTest : public ::testing::Test {
protected:
    SignUndoTest()
    {
        // The handler was built with the marker's address before this body runs, so the marker and
        // its sheet must be wired up here, ahead of the first edit.
        sheet.signs = &signs;
        marker.sheet = &sheet;
        marker.root = &root;
        marker.recordsUndo = true;
        signs._ResetDefault();
    }
    // The newest item stays in the list and is only borrowed. An edit must have recorded something
    // first, because back() on an empty list is undefined.
    IPlvUndoItem* Last() const { return sheet.undo.items.back(); }
    // Undo and Redo leave the item in place, so repeated calls replay one and the same item until
    // a further edit records a newer one.
    bool Undo() { return Last()->Undo(&marker); }
    bool Redo() { return Last()->Redo(&marker, 0); }

    // Declared first, so the undo makers are installed before the other members are built and put
    // back only after those are destroyed.
    ScopedLookUndo kinds;
    TestSheet sheet;
    CPlvSignManager signs;
    ListeningRoot root;
    TestMarker marker;
    CPlvSignManagerHandler handler{&marker};
};

}  // namespace

TEST_F(SignUndoTest, ADeletedGroupComesBackWholeAtTheEndEveryTime)
{
    AddUserGroup(signs, 0x500, PLVSIGN_TYPE_ICON, {1, 2});
    // A second group behind 0x500 makes the position visible: the deleted group starts ahead of
    // 0x600 but returns behind it.
    AddUserGroup(signs, 0x600, PLVSIGN_TYPE_ICON, {});
    ASSERT_TRUE(handler.DeleteSignGroup(TestGuid(0x500)));
    ASSERT_EQ(sheet.undo.items.size(), 1u);
    EXPECT_FALSE(signs._HasSignGroup(TestGuid(0x500)));
    // The second round starts from what redo left, which shows that the item can still rebuild the
    // group after it has been used once.
    for (int round = 0; round < 2; ++round) {
        // Cleared so that the flag read after the undo can only have been set by the undo.
        signs._SetDirty(false);
        ASSERT_TRUE(Undo());
        EXPECT_TRUE(signs._GetDirty());
        const CPlvSignGroup* back = signs._GetGroup(signs._GetCount() - 1);
        EXPECT_EQ(back->_GetGUID(), TestGuid(0x500));
        // The helper names a group by its number in decimal: 0x500 is 1280.
        EXPECT_EQ(std::wstring(back->_GetName()), L"group 1280");
        EXPECT_EQ(SignOrder(*back), (std::vector<uint32_t>{1, 2}));
        ASSERT_TRUE(Redo());
        EXPECT_FALSE(signs._HasSignGroup(TestGuid(0x500)));
    }
}

TEST_F(SignUndoTest, ACreatedGroupOrSignKeepsItsGuidThroughUndoAndRedo)
{
    CKwzParameterSet groupSet = NewGroupSet(L"Mine", PLVSIGN_TYPE_ICON);
    CPlvSignGroup* made = handler.InsertSignGroup(groupSet.GetInterface());
    ASSERT_NE(made, nullptr);
    // Copied by value, because the undo removes the group and the pointer must not be used after
    // that. From here on the group is found by GUID.
    const _GUID group = made->_GetGUID();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo());
        EXPECT_FALSE(signs._HasSignGroup(group));
        ASSERT_TRUE(Redo());
        ASSERT_TRUE(signs._HasSignGroup(group));
        EXPECT_EQ(std::wstring(signs._FindSignGroup(group, nullptr, false)->_GetName()), L"Mine");
    }

    CPlvSignGroup* user = signs._FindSignGroup(group, nullptr, false);
    CKwzParameterSet signSet = NewSignSet(_GUID{}, L"star", PLVSIGN_TYPE_ICON);
    // This insertion records a newer item, so the rounds below replay the sign's creation and
    // leave the group itself standing.
    CPlvSignItem* sign = handler.InsertSignItem(user, signSet.GetInterface());
    ASSERT_NE(sign, nullptr);
    const _GUID created = sign->_GetGUID();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo());
        EXPECT_EQ(user->_GetCount(), 0u);
        ASSERT_TRUE(Redo());
        ASSERT_EQ(user->_GetCount(), 1u);
        EXPECT_EQ(user->_GetSign(0)->_GetGUID(), created);
        EXPECT_EQ(std::wstring(user->_GetSign(0)->_GetKeyword()), L"star");
    }
}

TEST_F(SignUndoTest, AnUndoneDeletionTakesTheSignBackFromTheGeneralGroup)
{
    CPlvSignGroup* user = AddUserGroup(signs, 0x500, PLVSIGN_TYPE_ICON, {8, 9});
    // With two references the deleted sign is still in use, so the deletion moves it to the
    // general icons group instead of dropping it.
    signs._ReferSign(TestGuid(8), PLVSIGN_REFER_ADD);
    signs._ReferSign(TestGuid(8), PLVSIGN_REFER_ADD);
    ASSERT_TRUE(handler.DeleteSignItem(user, TestGuid(8)));
    // The lookup takes a sign's GUID as well as a group's and answers with the group that holds
    // the sign.
    ASSERT_EQ(signs._FindSignGroup(TestGuid(8), nullptr, false)->_GetGUID(), TestGuid(PLVSIGNGROUP_GENERAL_ICONS));

    ASSERT_TRUE(Undo());
    // The sign returns at the end, not to its old place: {8, 9} becomes {9} on deletion and {9, 8}
    // on undo.
    EXPECT_EQ(SignOrder(*user), (std::vector<uint32_t>{9, 8}));
    EXPECT_EQ(user->_GetSign(1)->_GetReferCount(), 2u);
    // The general group held only the moved sign: it is gone with it.
    EXPECT_FALSE(signs._HasSignGroup(TestGuid(PLVSIGNGROUP_GENERAL_ICONS)));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(SignOrder(*user), std::vector<uint32_t>{9});
}

TEST_F(SignUndoTest, AnUndoneDeletionInResourcesLeavesOneUnmarkedSign)
{
    CPlvSignGroup* resources = signs._GetResourceGroup();
    resources->_InsertSignItem(TestGuid(7), L"Alice");
    signs._ReferSign(TestGuid(7), PLVSIGN_REFER_ADD);
    ASSERT_TRUE(handler.DeleteSignItem(resources, TestGuid(7)));
    // In the resource group a referenced sign stays in the list and is only marked as deleted, so
    // the undo must not add a second sign 7 beside it.
    ASSERT_TRUE(resources->_GetSign(0)->_GetDeleteState());

    ASSERT_TRUE(Undo());
    ASSERT_EQ(SignOrder(*resources), std::vector<uint32_t>{7});
    EXPECT_FALSE(resources->_GetSign(0)->_GetDeleteState());
    EXPECT_EQ(resources->_GetSign(0)->_GetReferCount(), 1u);
}

TEST_F(SignUndoTest, ACopiedSignGoesAndComesBack)
{
    CPlvSignGroup* from = AddUserGroup(signs, 0x500, PLVSIGN_TYPE_ICON, {5});
    CPlvSignGroup* to = AddUserGroup(signs, 0x600, PLVSIGN_TYPE_ICON, {6});
    ASSERT_TRUE(handler.CopySignItem(to, from->_GetSign(0)));
    ASSERT_EQ(SignOrder(*to), (std::vector<uint32_t>{6, 5}));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo());
        EXPECT_EQ(SignOrder(*to), std::vector<uint32_t>{6});
        ASSERT_TRUE(Redo());
        EXPECT_EQ(SignOrder(*to), (std::vector<uint32_t>{6, 5}));
    }
    // Undo and redo of the copy touch the target group only; the source keeps its sign throughout.
    EXPECT_EQ(SignOrder(*from), std::vector<uint32_t>{5});
}

TEST_F(SignUndoTest, PropertyChangesUndoneTellTheTopicsOnlyWhenTheShownTextChanged)
{
    const std::wstring long60(60, L'n');
    CPlvSignGroup* text = AddUserGroup(signs, 0x600, PLVSIGN_TYPE_TEXT, {0x10});
    CKwzParameterSet rename = NewGroupSet(long60.c_str(), PLVSIGN_TYPE_TEXT);
    ASSERT_TRUE(handler.SetSignGroupProperty(text, rename.GetInterface()));
    // The edit itself may have notified the map, so the list is emptied to count only what undo
    // and redo report.
    root.heard.clear();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(std::wstring(text->_GetName()), L"group 1536");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(std::wstring(text->_GetName()), long60);
    // One notice for each step, undo and redo, carrying the group's number and change kind 2.
    EXPECT_EQ(root.heard, (std::vector<std::pair<uint32_t, uint32_t>>{{0x600, 2}, {0x600, 2}}));

    // Only characters past the 60th differ: the topics show the same text.
    CKwzParameterSet longer = NewGroupSet((long60 + L"tail").c_str(), PLVSIGN_TYPE_TEXT);
    // The names have 60 and 64 characters and share the first 60, so both steps succeed without a
    // notice.
    ASSERT_TRUE(handler.SetSignGroupProperty(text, longer.GetInterface()));
    root.heard.clear();
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(root.heard.empty());

    // A text sign keeps its old properties as a set; a referenced one tells kind 1.
    CPlvSignItem* sign = text->_GetSign(0);
    sign->_AddRefer();
    CKwzParameterSet keyword(KwzCreateParameterSet(PLVSET_SIGN), false);
    keyword.SetString(PLVSIGN_ITEM_TEXT, L"loud");
    ASSERT_TRUE(handler.SetSignItemProperty(sign, keyword.GetInterface()));
    root.heard.clear();
    ASSERT_TRUE(Undo());
    // The helper's keyword is the letter k and the sign's number in decimal: 0x10 gives k16.
    EXPECT_EQ(std::wstring(sign->_GetKeyword()), L"k16");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(std::wstring(sign->_GetKeyword()), L"loud");
    EXPECT_EQ(root.heard, (std::vector<std::pair<uint32_t, uint32_t>>{{0x10, 1}, {0x10, 1}}));
}

TEST_F(SignUndoTest, AnIconSnapshotBringsBackThePictureNoSignHoldsAnyMore)
{
    BinDataTestEnv env;
    const uint32_t star = env.manager.AddLinkFile(L"/pictures/star.png");
    const uint32_t moon = env.manager.AddLinkFile(L"/pictures/moon.png");
    CPlvSignGroup* icons = AddUserGroup(signs, 0x500, PLVSIGN_TYPE_ICON, {3});
    CPlvSignItem* sign = icons->_GetSign(0);
    sign->_SetBinID(env.manager.AddRefData(star));
    sign->_AddRefer();

    CKwzParameterSet change(KwzCreateParameterSet(PLVSET_SIGN), false);
    change.SetString(PLVSIGN_ITEM_TEXT, L"moon");
    change.SetBinData(PLVSIGN_ITEM_IMAGE, moon, &env.manager);
    ASSERT_TRUE(handler.SetSignItemProperty(sign, change.GetInterface()));
    ASSERT_TRUE(env.manager.IsEquivalent(sign->_GetBinID(), moon));
    // The sign already shows moon, and here the test gives up its own hold on star, so the undo
    // depends on the picture kept by the recorded item.
    env.manager.ReleaseData(star);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(std::wstring(sign->_GetKeyword()), L"k3");
    EXPECT_EQ(std::wstring(env.manager.GetDataPath(sign->_GetBinID())), L"/pictures/star.png");
    EXPECT_EQ(sign->_GetReferCount(), 1u);
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(env.manager.IsEquivalent(sign->_GetBinID(), moon));
    EXPECT_EQ(std::wstring(sign->_GetKeyword()), L"moon");
    env.manager.ReleaseData(moon);
    // The items hold pictures of the manager, which goes with the test.
    for (IPlvUndoItem* item : sheet.undo.items)
        item->Release();
    // The released pointers must not stay in the list, which outlives this test body.
    sheet.undo.items.clear();
    icons->_Release();
}

TEST_F(SignUndoTest, AStepWhoseGroupOrSignIsGoneFailsAndChangesNothing)
{
    CPlvSignGroup* text = AddUserGroup(signs, 0x600, PLVSIGN_TYPE_TEXT, {0x10});
    CKwzParameterSet rename = NewGroupSet(L"renamed", PLVSIGN_TYPE_TEXT);
    ASSERT_TRUE(handler.SetSignGroupProperty(text, rename.GetInterface()));
    // Kept now, because the next edit records a newer item and Last() would then return that one.
    IPlvUndoItem* groupItem = Last();
    CKwzParameterSet keyword(KwzCreateParameterSet(PLVSET_SIGN), false);
    keyword.SetString(PLVSIGN_ITEM_TEXT, L"loud");
    ASSERT_TRUE(handler.SetSignItemProperty(text->_GetSign(0), keyword.GetInterface()));
    IPlvUndoItem* signItem = Last();

    CPlvSignManager other;
    AddUserGroup(other, 0x700, PLVSIGN_TYPE_TEXT, {0x11});
    // The items look up their targets through the marker's sheet when they run, so swapping the
    // manager makes both the group and the sign impossible to find.
    sheet.signs = &other;
    other._SetDirty(false);
    EXPECT_FALSE(groupItem->Undo(&marker));
    EXPECT_FALSE(signItem->Undo(&marker));
    EXPECT_FALSE(other._GetDirty());
    // The other manager is local to this test while the sheet belongs to the fixture, so the
    // pointer is put back before the local one is destroyed.
    sheet.signs = &signs;
    EXPECT_EQ(std::wstring(text->_GetName()), L"renamed");
}
