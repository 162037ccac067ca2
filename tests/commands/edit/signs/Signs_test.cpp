// The sheet's sign groups and signs through the engine: requests without a set, a sign
// request for an existing sign, renaming a group by one of its signs, pictures embedded
// as equal payloads, and what the sign manager or the command refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"
#include "tests/support/PlvTempFolder.h"

namespace {

IPlvSignManager* Signs(CommandWorld& world)
{
    // The manager is looked up anew on each call, so a check made after a command or an undo reads
    // the state of that moment and not one kept from before.
    return world.marker->_GetSignManagerHandler()->GetSignManager();
}

// Builds the set for the sign insert command. A null name or picture leaves its item out
// altogether, which is not the same as an empty string. An all-zero sign GUID asks for a new sign,
// while the GUID of an existing sign asks for a change to that one.
CKwzParameterSet SignRequest(const _GUID& sign, const _GUID& group, const wchar_t* name, const wchar_t* picture)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
    set.SetGUID(0x7000, sign);
    set.SetGUID(0x7001, group);
    if (name != nullptr)
        set.SetString(0x7002, name);
    if (picture != nullptr)
        set.SetString(0x7003, picture);
    return set;
}

TEST(Signs, EveryRequestWithoutASetIsRefused)
{
    CommandWorld world;
    // A real group with a sign gives the rename and delete commands something they could damage if
    // they ran without their set.
    world.AddSign(world.AddSignGroup(L"Marks", PLVSIGN_TYPE_TEXT), L"Done");
    const PlvSavedForm before = world.Saved();
    for (uint32_t id :
         {PLVAXON_SIGN_GROUP_INSERT, PLVAXON_SIGN_GROUP_INSERT_RIBBON, PLVAXON_SIGN_GROUP_RENAME,
          PLVAXON_SIGN_GROUP_DELETE, PLVAXON_SIGN_ITEM_INSERT, PLVAXON_SIGN_ITEM_RENAME, PLVAXON_SIGN_ITEM_DELETE}) {
        SCOPED_TRACE(id);
        // The caret is put on a topic before each run, so the result 0 comes from the absent set
        // and not from an absent selection.
        world.Caret(world.Topic(L"A"));
        EXPECT_EQ(world.Run(id), 0);
    }
    // One comparison after the loop covers all seven commands, because a change by any of them
    // would still show here.
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Signs, ARequestForAnExistingSignChangesItAndAGroupIsRenamedByItsSign)
{
    CommandWorld world;
    const _GUID group = world.AddSignGroup(L"Marks", PLVSIGN_TYPE_TEXT);
    const _GUID done = world.AddSign(group, L"Done");
    world.Caret(world.Topic(L"A"));
    const PlvSavedForm before = world.Saved();
    // The insert command gets the GUID of a sign that is already there, so it rewrites that sign's
    // keyword from Done to Finished. The count stays 1, and one undo brings the old keyword back.
    ASSERT_TRUE(world.Apply(PLVAXON_SIGN_ITEM_INSERT, SignRequest(done, group, L"Finished", nullptr)));
    EXPECT_EQ(Signs(world)->FindGroup(group)->GetCount(), 1u) << "no second sign";
    EXPECT_STREQ(Signs(world)->FindItem(done)->GetKeyword(), L"Finished");
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // The same command with a zero sign GUID adds a sign. The undo above left one sign in the
    // group, hence the count of 2.
    ASSERT_TRUE(world.Apply(PLVAXON_SIGN_ITEM_INSERT, SignRequest(_GUID{}, group, L"Later", nullptr)));
    EXPECT_EQ(Signs(world)->FindGroup(group)->GetCount(), 2u);

    CKwzParameterSet rename(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    // The GUID given here is the sign's, not the group's. The command has to find the group that
    // holds the sign and rename that.
    rename.SetGUID(PLVSIGN_ITEM_GUID, done);
    rename.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, PLVSIGN_TYPE_TEXT);
    rename.SetString(PLVSIGN_ITEM_TEXT, L"States");
    ASSERT_TRUE(world.Apply(PLVAXON_SIGN_GROUP_RENAME, rename));
    EXPECT_STREQ(Signs(world)->FindGroup(group)->GetName(), L"States");
}

TEST(Signs, TheSameFileGivesTheSamePayloadAndOnlyARegularFileIsTaken)
{
    CommandWorld world;
    const _GUID group = world.AddSignGroup(L"Pictures", PLVSIGN_TYPE_ICON);
    const std::wstring picture = (world.folder / L"sign.png").wstring();
    // The content is plain text behind a picture's extension, so the insert has to take the file's
    // bytes without needing them to decode as an image.
    PlvWriteText(world.folder / L"sign.png", "not much of a picture");
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_SIGN_ITEM_INSERT, SignRequest(_GUID{}, group, L"One", picture.c_str())));
    ASSERT_TRUE(world.Apply(PLVAXON_SIGN_ITEM_INSERT, SignRequest(_GUID{}, group, L"Two", picture.c_str())));
    IPlvSignGroup* held = Signs(world)->FindGroup(group);
    ASSERT_EQ(held->GetCount(), 2u);
    // Both reads advance the same cursor, so their order decides which sign is first and which is
    // second.
    uint32_t cursor = held->EnumItem();
    const uint32_t first = held->GetNextItem(cursor)->GetBinID();
    const uint32_t second = held->GetNextItem(cursor)->GetBinID();
    // Without this check, two signs that both carry the id 0 could reach the comparison below,
    // which is meant for two real payloads.
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(world.engine->_GetBinDataManager()->IsEquivalent(first, second)) << "the same payload";

    // The baseline is taken after the two inserts that succeed, so it contains both signs and the
    // three refusals below must add nothing to them.
    const PlvSavedForm before = world.Saved();
    const std::wstring folder = world.folderPath;
    EXPECT_FALSE(world.Apply(PLVAXON_SIGN_ITEM_INSERT, SignRequest(_GUID{}, group, L"Folder", folder.c_str())));
    // Reading this device never reaches an end, so the refusal has to come from the kind of file
    // and not from reading it through.
    EXPECT_FALSE(world.Apply(PLVAXON_SIGN_ITEM_INSERT, SignRequest(_GUID{}, group, L"Device", L"/dev/zero")));
    // No picture is named here, which leaves the zero group GUID as the reason for the refusal.
    EXPECT_FALSE(world.Apply(PLVAXON_SIGN_ITEM_INSERT, SignRequest(_GUID{}, _GUID{}, L"No group", nullptr)));
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Signs, AReservedGroupIsNotDeletedAndAnOwnGroupIs)
{
    CommandWorld world;
    const _GUID group = world.AddSignGroup(L"Marks", PLVSIGN_TYPE_TEXT);
    world.Caret(world.Topic(L"A"));
    CKwzParameterSet reserved(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    // A reserved group is addressed by a GUID whose first field is its number and whose other
    // fields are zero.
    reserved.SetGUID(PLVSIGN_ITEM_GUID, _GUID{PLVSIGNGROUP_TASK_PRIORITIES, 0, 0, {}});
    EXPECT_FALSE(world.Apply(PLVAXON_SIGN_GROUP_DELETE, reserved));
    // The second request differs from the first in its GUID alone, which ties the earlier refusal
    // to the reserved group and not to the form of the request.
    CKwzParameterSet own(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    own.SetGUID(PLVSIGN_ITEM_GUID, group);
    EXPECT_TRUE(world.Apply(PLVAXON_SIGN_GROUP_DELETE, own));
    EXPECT_EQ(Signs(world)->FindGroup(group), nullptr);
}

}  // namespace
