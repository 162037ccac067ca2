/*
 * Drives the sign handler of a marker against a real sign manager, with test versions of sheet,
 * marker, map root and undo items. An edit enters through the handler. With marker.recordsUndo
 * set, a maker supplies an undo item whose _Init may make the change itself, and the item lands in
 * sheet.undo.items; otherwise the manager is changed with nothing recorded. Several tests loop
 * over both settings, because the catalogue must end up the same either way. The global
 * g_undoItems links tests and undo items: it makes them refuse and counts those alive, and the
 * fixture resets it for each test.
 */
#include "engine/edit/CPlvSignManagerHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/undo/PlvSignUndoItems.h"
#include "params/PlvHostIds.h"
#include "tests/engine/support/SignTestKit.h"

namespace {

// The map of the controller: records the sign changes its containers hear of.
class ListeningRoot : public CPlvMarkerNerve {
public:
    void _OnSignChange(IPlvSignManager*, const _GUID& sign, uint32_t change, bool) override
    {
        // Data1 is enough to tell signs and groups apart here, as the test ids differ in that
        // field: group 0x600 is heard as 0x600.
        heard.emplace_back(sign.Data1, change);
    }
    // Kept in order of arrival; the renaming test compares the whole list, so an extra or swapped
    // notice fails it.
    std::vector<std::pair<uint32_t, uint32_t>> heard;
};

// What the test undo items do and how many are alive.
struct UndoItemsState {
    // The two refusals reach the handler at different points: with refuseMaking it gets no item at
    // all, with refuseInit it gets an item whose _Init returns false and which still has to be
    // destroyed.
    bool refuseMaking = false;
    bool refuseInit = false;
    int alive = 0;
};
UndoItemsState g_undoItems;

// Dereferences without a check, so the marker needs a sheet and the sheet a sign manager; the
// fixture's constructor sets both.
CPlvSignManager& SheetSigns(IPlvMarker* marker)
{
    return *marker->_GetSheet()->GetSignManager();
}

// Shared base of the four test items. It keeps the count of living items and answers Code, by
// which a test can tell which kind was recorded.
template <class I, uint32_t Code>
class TestUndoItem : public PlvTestUndoItem<I> {
public:
    TestUndoItem() { ++g_undoItems.alive; }
    ~TestUndoItem() override { --g_undoItems.alive; }
    uint32_t GetTypeCode() override { return Code; }
};

// Items that make their change the way the undo items do when they are initialised.
class GroupItem : public TestUndoItem<IPlvUndoItemInsertDeleteSignGroup, 0x73676964> {
public:
    // Insertion answers the new group through created and fails if the manager gives none.
    // Deletion leaves created alone and hands m_kept to the manager to receive the group.
    bool _Init(IPlvMarker* marker, bool insert, const _GUID& group, IKwzParameterSet* set,
               CPlvSignGroup** created) override
    {
        // Refusing comes before any call to the manager, so a failed item leaves the catalogue as
        // it was.
        if (g_undoItems.refuseInit)
            return false;
        if (!insert)
            return SheetSigns(marker)._DeleteSignGroup(group, &m_kept);
        // The flag is true for a set that belongs to the caller; sets fresh from
        // KwzCreateParameterSet are wrapped with false.
        CKwzParameterSet properties(set, true);
        *created = SheetSigns(marker)._NewSignGroup(properties, _GUID{});
        return *created != nullptr;
    }

private:
    CPlvSignGroup m_kept;
};

class SignItem : public TestUndoItem<IPlvUndoItemInsertDeleteCopySignItem, 0x73696964> {
public:
    // Insert answers the new sign through created. Copy first clones the source into m_kept and
    // then adds that clone, and succeeds only if both steps do. Any other mode removes the sign
    // from the group.
    bool _Init(IPlvMarker* marker, int mode, CPlvSignGroup* group, const _GUID& sign, IKwzParameterSet* set,
               const CPlvSignItem* source, CPlvSignItem** created) override
    {
        if (g_undoItems.refuseInit)
            return false;
        if (mode == PLVSIGNUNDO_INSERT) {
            CKwzParameterSet properties(set, true);
            *created = group->_NewSignItem(properties);
            return *created != nullptr;
        }
        if (mode == PLVSIGNUNDO_COPY)
            return source->_CopyTo(m_kept, false) && group->_AddSignItem(m_kept) != nullptr;
        return group->_RemoveSignItem(sign, false, SheetSigns(marker), true);
    }

private:
    CPlvSignItem m_kept;
};

// The two property items only accept or refuse. They write nothing, so in the recorded rounds a
// new name or keyword has to be put in place by the handler itself.
class GroupPropertyItem : public TestUndoItem<IPlvUndoItemSignGroupProperty, 0x73677072> {
public:
    bool _Init(IPlvMarker*, CPlvSignGroup*, IKwzParameterSet*) override { return !g_undoItems.refuseInit; }
};

class SignPropertyItem : public TestUndoItem<IPlvUndoItemSignItemProperty, 0x73697072> {
public:
    bool _Init(IPlvMarker*, CPlvSignItem*, IKwzParameterSet*) override { return !g_undoItems.refuseInit; }
};

// The maker of one kind: its interface made from the test class.
template <class I, class T>
I* Make()
{
    // The new item goes to the caller as a bare pointer, so the caller must record it or destroy
    // it.
    return g_undoItems.refuseMaking ? nullptr : new T;
}

class HandlerTest : public ::testing::Test {
protected:
    HandlerTest()
    {
        // The state is global and outlives a test, so a refusal left on by one test would
        // otherwise break the next.
        g_undoItems = UndoItemsState();
        sheet.signs = &signs;
        marker.sheet = &sheet;
        marker.root = &root;
        // Leaves three groups, the base of the counts below: 3 once user groups are gone, 4 with
        // one user group.
        signs._ResetDefault();
    }
    uint32_t Recorded() const { return static_cast<uint32_t>(sheet.undo.items.size()); }

    // Declared first and so destroyed last: the makers stay installed for the whole life of the
    // other members.
    PlvSignUndoMaker::Scoped maker{PLVSIGNUNDOMAKER{
        Make<IPlvUndoItemInsertDeleteSignGroup, GroupItem>, Make<IPlvUndoItemInsertDeleteCopySignItem, SignItem>,
        Make<IPlvUndoItemSignGroupProperty, GroupPropertyItem>, Make<IPlvUndoItemSignItemProperty, SignPropertyItem>}};
    TestSheet sheet;
    CPlvSignManager signs;
    ListeningRoot root;
    TestMarker marker;
    // Takes the marker's address, so it must come after marker. It is built before the
    // constructor's body connects sheet and root, which are in place only when a test starts.
    CPlvSignManagerHandler handler{&marker};
};

}  // namespace

TEST_F(HandlerTest, TheReservedGroupsCannotBeDeleted)
{
    // The two general groups are not among the three left by the reset; asking for them makes
    // them, so that all five reserved ids exist.
    signs._GetGeneralIconGroup();
    signs._GetGeneralTextMarkerGroup();
    for (bool recording : {false, true}) {
        marker.recordsUndo = recording;
        for (uint32_t reserved : {PLVSIGNGROUP_TASK_PRIORITIES, PLVSIGNGROUP_TASK_COMPLETE, PLVSIGNGROUP_GENERAL_ICONS,
                                  PLVSIGNGROUP_RESOURCES, PLVSIGNGROUP_GENERAL_TEXT_MARKERS}) {
            EXPECT_FALSE(handler.DeleteSignGroup(TestGuid(reserved))) << reserved;
            EXPECT_TRUE(signs._HasSignGroup(TestGuid(reserved))) << reserved;
        }
    }
    EXPECT_EQ(Recorded(), 0u);
}

TEST_F(HandlerTest, GroupsAreMadeAndDeletedWithAndWithoutUndo)
{
    CKwzParameterSet set = NewGroupSet(L"Mine", PLVSIGN_TYPE_ICON);
    CPlvSignGroup* direct = handler.InsertSignGroup(set.GetInterface());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(std::wstring(direct->_GetName()), L"Mine");
    EXPECT_TRUE(handler.DeleteSignGroup(direct->_GetGUID()));

    marker.recordsUndo = true;
    CPlvSignGroup* recorded = handler.InsertSignGroup(set.GetInterface());
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(handler.DeleteSignGroup(recorded->_GetGUID()));
    // One record for the insertion and one for the deletion; the earlier unrecorded pair adds
    // none.
    EXPECT_EQ(Recorded(), 2u);
    EXPECT_EQ(signs._GetCount(), 3u);
    EXPECT_EQ(handler.InsertSignGroup(nullptr), nullptr);
}

TEST_F(HandlerTest, SignsOfGeneralGroupsAreNeverRecordedThoseOfUserGroupsOnce)
{
    marker.recordsUndo = true;
    CKwzParameterSet set = NewSignSet(_GUID{}, L"icon", PLVSIGN_TYPE_ICON);
    // Cleared first, so that the dirty state seen below can only come from the insertion.
    signs._SetDirty(false);
    ASSERT_NE(handler.InsertSignItem(signs._GetGeneralIconGroup(), set.GetInterface()), nullptr);
    EXPECT_EQ(Recorded(), 0u);
    EXPECT_TRUE(signs._GetDirty());
    EXPECT_EQ(sheet.modified, 0) << "the marker that uses the sign marks the sheet";

    CPlvSignGroup* user = AddUserGroup(signs, 0x500, PLVSIGN_TYPE_ICON, {});
    CPlvSignItem* made = handler.InsertSignItem(user, set.GetInterface());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Recorded(), 1u);
    EXPECT_EQ(sheet.undo.items[0]->GetTypeCode(), 0x73696964u);
    EXPECT_EQ(user->_GetCount(), 1u);
}

// A group or sign the person made, renamed or deleted is a change of the map: without the
// sheet's mark the window closes without asking and the change is lost.
TEST_F(HandlerTest, EveryChangeOfTheCatalogueMarksTheSheetChanged)
{
    CKwzParameterSet groupSet = NewGroupSet(L"Status", PLVSIGN_TYPE_TEXT);
    CKwzParameterSet signSet = NewSignSet(_GUID{}, L"Open", PLVSIGN_TYPE_TEXT);
    // Each edit gets a fresh user group holding one sign, so _GetSign(0) is valid and a deletion
    // in one round cannot disturb the next.
    const std::vector<std::pair<const char*, std::function<bool(CPlvSignGroup&)>>> edits = {
        {"add group", [&](CPlvSignGroup&) { return handler.InsertSignGroup(groupSet.GetInterface()) != nullptr; }},
        {"delete group", [&](CPlvSignGroup& user) { return handler.DeleteSignGroup(user._GetGUID()); }},
        {"rename group",
         [&](CPlvSignGroup& user) { return handler.SetSignGroupProperty(&user, groupSet.GetInterface()); }},
        {"add sign",
         [&](CPlvSignGroup& user) { return handler.InsertSignItem(&user, signSet.GetInterface()) != nullptr; }},
        {"delete sign",
         [&](CPlvSignGroup& user) { return handler.DeleteSignItem(&user, user._GetSign(0)->_GetGUID()); }},
        {"copy sign", [&](CPlvSignGroup& user) { return handler.CopySignItem(&user, user._GetSign(0)); }},
        {"rename sign",
         [&](CPlvSignGroup& user) { return handler.SetSignItemProperty(user._GetSign(0), signSet.GetInterface()); }},
    };
    // Each round uses two ids, one for the group and one for its sign: 0x500 and 0x501, then 0x502
    // and 0x503, up to 0x51A and 0x51B after seven edits done twice.
    uint32_t next = 0x500;
    for (bool recording : {false, true}) {
        marker.recordsUndo = recording;
        for (const auto& [name, edit] : edits) {
            CPlvSignGroup* user = AddUserGroup(signs, next, PLVSIGN_TYPE_TEXT, {next + 1});
            next += 2;
            sheet.modified = 0;
            ASSERT_TRUE(edit(*user)) << name;
            // modified is a counter, so an edit that marks the sheet twice fails as well as one
            // that does not mark it.
            EXPECT_EQ(sheet.modified, 1) << name << (recording ? ", recorded" : "");
        }
    }

    sheet.modified = 0;
    EXPECT_EQ(handler.DeleteSignGroup(TestGuid(PLVSIGNGROUP_RESOURCES)), false);
    EXPECT_EQ(handler.InsertSignGroup(nullptr), nullptr);
    EXPECT_EQ(sheet.modified, 0) << "a refused edit changes nothing";
}

TEST_F(HandlerTest, DeletingSignsMarksResourcesAndRehomesOthers)
{
    CPlvSignGroup* resources = signs._GetResourceGroup();
    resources->_InsertSignItem(TestGuid(7), L"Alice");
    signs._ReferSign(TestGuid(7), PLVSIGN_REFER_ADD);
    CPlvSignGroup* user = AddUserGroup(signs, 0x500, PLVSIGN_TYPE_ICON, {8, 9});
    signs._ReferSign(TestGuid(8), PLVSIGN_REFER_ADD);

    for (bool recording : {false, true}) {
        marker.recordsUndo = recording;
        // A resource sign in use stays in its group and only gets the delete state, hence the
        // count of 1.
        ASSERT_TRUE(handler.DeleteSignItem(resources, TestGuid(7)));
        EXPECT_EQ(resources->_GetCount(), 1u);
        EXPECT_TRUE(signs._GetSignItem(TestGuid(7))->_GetDeleteState());
        // Takes the mark off again, so the recorded round starts from the same state.
        resources->_GetSign(0)->_SetDeleteState(false);
    }
    ASSERT_TRUE(handler.DeleteSignItem(user, TestGuid(8)));
    // Sign 8 is still referred to, so it moves to the general group matching its icon type. The
    // user group no longer has it, and the general group refuses to delete it.
    EXPECT_EQ(signs._FindSignGroup(TestGuid(8), nullptr, false)->_GetGUID(), TestGuid(PLVSIGNGROUP_GENERAL_ICONS));
    EXPECT_FALSE(handler.DeleteSignItem(user, TestGuid(8)));
    EXPECT_FALSE(handler.DeleteSignItem(signs._GetGeneralIconGroup(), TestGuid(8)));
}

TEST_F(HandlerTest, RenamingTextGroupsAndReferencedTextSignsTellsTheTopics)
{
    for (bool recording : {false, true}) {
        marker.recordsUndo = recording;
        root.heard.clear();
        // The groups of the first round stay in the manager, so the second uses 0x601, 0x701 and
        // sign 0x11.
        const uint32_t shift = recording ? 1 : 0;
        CPlvSignGroup* text = AddUserGroup(signs, 0x600 + shift, PLVSIGN_TYPE_TEXT, {0x10 + shift});
        CPlvSignGroup* icons = AddUserGroup(signs, 0x700 + shift, PLVSIGN_TYPE_ICON, {});
        CKwzParameterSet rename = NewGroupSet(L"renamed", PLVSIGN_TYPE_TEXT);
        ASSERT_TRUE(handler.SetSignGroupProperty(text, rename.GetInterface()));
        ASSERT_TRUE(handler.SetSignGroupProperty(text, rename.GetInterface()));  // unchanged: silent
        CKwzParameterSet iconRename = NewGroupSet(L"renamed", PLVSIGN_TYPE_ICON);
        ASSERT_TRUE(handler.SetSignGroupProperty(icons, iconRename.GetInterface()));

        CPlvSignItem* sign = text->_GetSign(0);
        CKwzParameterSet keyword(KwzCreateParameterSet(PLVSET_SIGN), false);
        keyword.SetString(PLVSIGN_ITEM_TEXT, L"quiet");
        ASSERT_TRUE(handler.SetSignItemProperty(sign, keyword.GetInterface()));  // nobody refers to it
        sign->_AddRefer();
        keyword.SetString(PLVSIGN_ITEM_TEXT, L"loud");
        ASSERT_TRUE(handler.SetSignItemProperty(sign, keyword.GetInterface()));
        EXPECT_EQ(std::wstring(sign->_GetKeyword()), L"loud");
        // Only two of the five edits are heard: the first text group rename with change 2, then
        // the referenced sign with change 1.
        EXPECT_EQ(root.heard, (std::vector<std::pair<uint32_t, uint32_t>>{{0x600 + shift, 2}, {0x10 + shift, 1}}))
            << recording;
    }
    // All five property edits of the recorded round count, even the unchanged rename and the
    // silent ones.
    EXPECT_EQ(Recorded(), 5u);
}

TEST_F(HandlerTest, ARefusedUndoItemDiscardsTheHistoryAndChangesNothing)
{
    marker.recordsUndo = true;
    CPlvSignGroup* user = AddUserGroup(signs, 0x500, PLVSIGN_TYPE_TEXT, {1});
    CKwzParameterSet groupSet = NewGroupSet(L"new", PLVSIGN_TYPE_TEXT);
    CKwzParameterSet signSet = NewSignSet(_GUID{}, L"new", PLVSIGN_TYPE_TEXT);
    for (bool making : {true, false}) {
        g_undoItems.refuseMaking = making;
        g_undoItems.refuseInit = !making;
        const int trims = sheet.undo.trims;
        EXPECT_EQ(handler.InsertSignGroup(groupSet.GetInterface()), nullptr);
        EXPECT_EQ(handler.InsertSignItem(user, signSet.GetInterface()), nullptr);
        EXPECT_FALSE(handler.DeleteSignItem(user, TestGuid(1)));
        EXPECT_FALSE(handler.SetSignGroupProperty(user, groupSet.GetInterface()));
        EXPECT_FALSE(handler.SetSignItemProperty(user->_GetSign(0), signSet.GetInterface()));
        // Each of the five refused edits discards the history once, whether the item could not be
        // made or not initialised.
        EXPECT_EQ(sheet.undo.trims, trims + 5) << making;
        EXPECT_EQ(signs._GetCount(), 4u);
        EXPECT_EQ(SignOrder(*user), std::vector<uint32_t>{1});
        // The kit names a group by its id in decimal, and 0x500 is 1280.
        EXPECT_EQ(std::wstring(user->_GetName()), L"group 1280");
        EXPECT_EQ(std::wstring(user->_GetSign(0)->_GetKeyword()), L"k1");
        // Items whose _Init refused must have been destroyed; a leaked one would still be counted.
        EXPECT_EQ(g_undoItems.alive, 0);
    }
    EXPECT_EQ(Recorded(), 0u);
}

TEST_F(HandlerTest, WithoutMakersEditsAreMadeUnrecordedAndTheHistoryStays)
{
    // Replaces the fixture's makers until the test ends. Having no maker differs from a maker that
    // refuses: the edit goes ahead and the history is kept.
    PlvSignUndoMaker::Scoped none{PLVSIGNUNDOMAKER{}};
    marker.recordsUndo = true;
    CPlvSignGroup* user = AddUserGroup(signs, 0x500, PLVSIGN_TYPE_TEXT, {1, 2});
    CKwzParameterSet groupSet = NewGroupSet(L"renamed", PLVSIGN_TYPE_TEXT);
    CKwzParameterSet signSet = NewSignSet(_GUID{}, L"new", PLVSIGN_TYPE_TEXT);
    CPlvSignGroup* made = handler.InsertSignGroup(groupSet.GetInterface());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(handler.DeleteSignGroup(made->_GetGUID()));
    CPlvSignItem* sign = handler.InsertSignItem(user, signSet.GetInterface());
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(handler.DeleteSignItem(user, TestGuid(2)));
    EXPECT_TRUE(handler.CopySignItem(user, user->_GetSign(0)));
    EXPECT_TRUE(handler.SetSignGroupProperty(user, groupSet.GetInterface()));
    EXPECT_TRUE(handler.SetSignItemProperty(user->_GetSign(0), signSet.GetInterface()));
    EXPECT_EQ(std::wstring(user->_GetName()), L"renamed");
    // Signs 1 and 2, plus the inserted one, minus sign 2, plus the copy make 3.
    EXPECT_EQ(user->_GetCount(), 3u);
    EXPECT_EQ(Recorded(), 0u);
    EXPECT_EQ(sheet.undo.trims, 0) << "no edit discards the history";
}

TEST_F(HandlerTest, SignsAreCopiedFromAnotherSheetUnreferenced)
{
    BinDataTestEnv env;
    const uint32_t picture = env.manager.AddLinkFile(L"/pictures/star.png");
    CPlvSignManager other;
    CPlvSignGroup* source = AddUserGroup(other, 0x900, PLVSIGN_TYPE_ICON, {42});
    CPlvSignItem* star = source->_GetSign(0);
    star->_SetBinID(picture);
    // A misleading path: the copy must answer the path of the linked picture, not this text.
    star->_SetImagePath(L"somewhere else");
    star->_AddRefer();

    for (bool recording : {false, true}) {
        marker.recordsUndo = recording;
        CPlvSignGroup* target = signs._GetGeneralIconGroup();
        ASSERT_TRUE(handler.CopySignItem(target, star));
        const CPlvSignItem* copy = target->_GetSign(target->_GetCount() - 1);
        EXPECT_EQ(copy->_GetGUID(), TestGuid(42));
        EXPECT_EQ(std::wstring(copy->_GetKeyword()), L"k42");
        // The source has one reference, which belongs to its own sheet and must not travel with
        // the copy.
        EXPECT_EQ(copy->_GetReferCount(), 0u);
        EXPECT_EQ(std::wstring(copy->_GetImagePath()), L"/pictures/star.png");
        EXPECT_TRUE(env.manager.IsEquivalent(copy->_GetBinID(), picture));
    }
    // Unlike an insertion into a general group, a copy into one is recorded, once for the
    // recording round.
    EXPECT_EQ(Recorded(), 1u);
}
