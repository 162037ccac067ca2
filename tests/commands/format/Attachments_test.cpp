// Attachments through the engine: adding files to one topic and to several, the limit of
// what one attachment holds, and the pop-over's data with where it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/edit/PlvShowItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/select/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzComPtr.h"
#include "params/CKwzParameterArray.h"
#include "params/CKwzParameterSet.h"
#include "params/PlvAxonEntry.h"
#include "params/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using Names = std::vector<std::wstring>;

// The sheet's show and hide flag holds a bit per kind of item, and this is the one for
// attachments.
constexpr uint32_t kAttachmentsHidden = PlvItemHiddenBit(PLVCTRLID_ATTACHMENT);

Names NumberedNames(const std::wstring& stem, int count)
{
    Names names;
    // The number is part of the name, so no two files in a list are equal. A count of 0 gives an
    // empty list.
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_wstring(i) + L".txt");
    return names;
}

// A failed assertion in here leaves this helper and not the test that called it, so the test goes
// on and reports its own failures as well.
void Attach(CommandWorld& world, CPlvNeuron* topic, const Names& names)
{
    const CKwzParameterSet set = world.AttachmentSet(names);
    ASSERT_NE(world.AddItem(topic, PLVCTRLID_ATTACHMENT, set.GetInterface()), nullptr);
}

TEST(Attachments, NewFilesFollowATopicsOwnAndATopicWithoutOneGetsOne)
{
    CommandWorld world;
    Attach(world, world.Topic(L"A"), {L"a.txt"});
    // Attachments are hidden before files are added, so that the add command has to show them
    // again. The flag is expected to be 0 afterwards.
    world.sheet->SetShowHideFlag(kAttachmentsHidden);
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet({L"b.txt", L"c.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")), (Names{L"a.txt", L"b.txt", L"c.txt"}));
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
    ASSERT_TRUE(world.UndoOne());
    // The hide flag is set again by hand before the comparison, so what is checked of the undo is
    // the list of files and not the flag.
    world.sheet->SetShowHideFlag(kAttachmentsHidden);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    world.Caret(world.Topic(L"B"));
    // The ribbon's command runs on B, which has no attachment yet, so the command has to create
    // one for the new file.
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ATTACHMENT_RIBBON, world.AttachmentSet({L"b.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"B")), (Names{L"b.txt"}));
}

TEST(Attachments, EverySelectedTopicKeepsItsOwnFilesAndGetsOnlyTheNewOnes)
{
    CommandWorld world;
    Attach(world, world.Topic(L"A"), {L"a.txt"});
    Attach(world, world.Topic(L"B"), {L"b.txt"});
    // Two topics with different files and one with none are selected together. The new list has to
    // be joined to each topic's own, since one joined list given to all would carry a.txt over to
    // B and C.
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet({L"new.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")), (Names{L"a.txt", L"new.txt"}));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"B")), (Names{L"b.txt", L"new.txt"}));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"C")), (Names{L"new.txt"}));
}

TEST(Attachments, FilesBeyondWhatOneAttachmentHoldsAreRefused)
{
    CommandWorld world;
    // One less than the limit leaves room for exactly one more file.
    const Names held = NumberedNames(L"held", static_cast<int>(PLVSOMAATTACHMENT_MAX_SET) - 1);
    Attach(world, world.Topic(L"A"), held);
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    // Two files would exceed the limit by one. The request is refused as a whole, and x.txt is not
    // taken although it would still fit.
    EXPECT_FALSE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet({L"x.txt", L"y.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")), held);
    world.Caret(world.Topic(L"B"));
    // Here the request alone exceeds the limit, on a topic without an attachment. The comparison
    // below also shows that no empty attachment is left behind on B.
    const Names many = NumberedNames(L"new", static_cast<int>(PLVSOMAATTACHMENT_MAX_SET) + 1);
    EXPECT_FALSE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet(many)));
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    world.Caret(world.Topic(L"A"));
    // Reaching the limit exactly is allowed. Together with the refusal above, this fixes the
    // border on both sides.
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet({L"last.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")).size(), static_cast<size_t>(PLVSOMAATTACHMENT_MAX_SET));
}

TEST(Attachments, ThePopOverGetsTheFilesAndTheRectangleOnlyFromAViewsController)
{
    CommandWorld world;
    Attach(world, world.Topic(L"A"), {L"a.txt", L"b.txt"});
    world.Caret(world.Topic(L"B"));
    // B has no attachment, so there is nothing to manage. The same question on A gives 1.
    EXPECT_EQ(world.EnableState(PLVAXON_MANAGE_ATTACHMENT), 0);
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_MANAGE_ATTACHMENT), 1);

    // The rectangle is read from positions that the layout works out, so the layout has to come
    // first.
    world.LayOut();
    const CKwzParameterSet set = world.Initialize(PLVAXON_MANAGE_ATTACHMENT);
    ASSERT_FALSE(set.IsEmpty());
    CKwzParameterArray names;
    ASSERT_TRUE(set.GetItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, names));
    EXPECT_EQ(names.GetCount(), 2);
    CKwzParameterSet rect;
    ASSERT_TRUE(set.GetItemSet(0x4003, rect));
    // Unlike the place of a note, this rectangle must have a real width and height, so equal edges
    // fail.
    EXPECT_LT(rect.GetUInt(0x4001), rect.GetUInt(0x4002)) << "left of right";
    EXPECT_LT(rect.GetUInt(0x4000), rect.GetUInt(0x4003)) << "top above bottom";
    EXPECT_EQ(rect.GetUInt(0x4004), world.Topic(L"A")->_GetEffectiveGrowthDir(true));

    // A controller the sheet makes for work without a view.
    const CKwzComPtr<IPlvMarker> viewless(world.sheet->CreateMarker(), false);
    // The initialize function is called with the concrete class, so the interface is cast down,
    // and a failed cast ends the test here. The result is a plain pointer into the object held by
    // the smart pointer above, which must outlive it.
    auto* sheetMarker = dynamic_cast<CPlvMarker*>(static_cast<IPlvMarker*>(viewless));
    ASSERT_NE(sheetMarker, nullptr);
    // The topic is selected in this controller's own range, as the selection of the world's view
    // is a separate one.
    sheetMarker->_GetRange()->_SetNeuronSelect(false, world.Topic(L"A"), false);
    IKwzParameterSet* made = nullptr;
    // The function is called directly to pass in this controller. It returns the set through the
    // pointer, and the wrapper below takes it up.
    ASSERT_TRUE(PlvAxonOnInitialize(sheetMarker, PLVAXON_MANAGE_ATTACHMENT, &made));
    const CKwzParameterSet without(made, false);
    EXPECT_TRUE(without.ItemExist(PLVSOMAATTACHMENT_ITEM_PATHS));
    EXPECT_FALSE(without.ItemExist(0x4003)) << "a controller without a view measures nothing";

    // Two selected topics switch the command off even though A has files, because the pop-over
    // belongs to one topic.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    EXPECT_EQ(world.EnableState(PLVAXON_MANAGE_ATTACHMENT), 0);
}

}  // namespace
