// Attachments through the engine: adding files to one topic and to several, the limit of
// what one attachment holds, the pop-over's data with where it opens, and removing one
// file the pop-over names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/core/PlvShowItems.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzComPtr.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using Names = std::vector<std::wstring>;

constexpr uint32_t kAttachmentsHidden = PlvItemHiddenBit(PLVCTRLID_ATTACHMENT);

// Numbers from zero, so a stem of held and a count of 2 give held0.txt and held1.txt. A count of
// zero gives an empty list.
Names NumberedNames(const std::wstring& stem, int count)
{
    Names names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_wstring(i) + L".txt");
    return names;
}

// The assertion ends only this helper, not the test that called it. The failure is still recorded,
// but the caller goes on with a topic lacking its attachment.
void Attach(CommandWorld& world, CPlvNeuron* topic, const Names& names)
{
    const CKwzParameterSet set = world.AttachmentSet(names);
    ASSERT_NE(world.AddItem(topic, PLVCTRLID_ATTACHMENT, set.GetInterface()), nullptr);
}

TEST(Attachments, NewFilesFollowATopicsOwnAndATopicWithoutOneGetsOne)
{
    CommandWorld world;
    Attach(world, world.Topic(L"A"), {L"a.txt"});
    // The word is replaced, not extended, so the hidden attachments are its only set bit and
    // adding files must bring it to exactly 0.
    world.sheet->SetShowHideFlag(kAttachmentsHidden);
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet({L"b.txt", L"c.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")), (Names{L"a.txt", L"b.txt", L"c.txt"}));
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
    ASSERT_TRUE(world.UndoOne());
    // The undo is not relied on to bring the hidden bit back, because the word was changed outside
    // the undo steps. It is restored by hand so that the comparison is about the topics' files.
    world.sheet->SetShowHideFlag(kAttachmentsHidden);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    world.Caret(world.Topic(L"B"));
    // B has no attachment of its own, so here the command has to create one. The ribbon's command
    // is used for this half and gives the same kind of result.
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ATTACHMENT_RIBBON, world.AttachmentSet({L"b.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"B")), (Names{L"b.txt"}));
}

TEST(Attachments, EverySelectedTopicKeepsItsOwnFilesAndGetsOnlyTheNewOnes)
{
    CommandWorld world;
    Attach(world, world.Topic(L"A"), {L"a.txt"});
    Attach(world, world.Topic(L"B"), {L"b.txt"});
    // A and B hold different files and C holds none. If the files of one topic were merged once
    // and given to all, a.txt would turn up in B or C.
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet({L"new.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")), (Names{L"a.txt", L"new.txt"}));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"B")), (Names{L"b.txt", L"new.txt"}));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"C")), (Names{L"new.txt"}));
}

TEST(Attachments, FilesBeyondWhatOneAttachmentHoldsAreRefused)
{
    CommandWorld world;
    // One place is left free, which lets the same attachment test both sides of the limit: two
    // more files go one beyond it, one more file fills it exactly.
    const Names held = NumberedNames(L"held", static_cast<int>(PLVSOMAATTACHMENT_MAX_SET) - 1);
    Attach(world, world.Topic(L"A"), held);
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    // The request is refused as a whole. Taking x.txt into the free place and dropping y.txt would
    // be wrong, and the unchanged names rule it out.
    EXPECT_FALSE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet({L"x.txt", L"y.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")), held);
    world.Caret(world.Topic(L"B"));
    // A topic without an attachment has the limit applied to the new files alone, so one more than
    // the maximum is refused and no attachment is made. The saved form covers both refusals.
    const Names many = NumberedNames(L"new", static_cast<int>(PLVSOMAATTACHMENT_MAX_SET) + 1);
    EXPECT_FALSE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet(many)));
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_ADD_ATTACHMENT, world.AttachmentSet({L"last.txt"})));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")).size(), static_cast<size_t>(PLVSOMAATTACHMENT_MAX_SET));
}

TEST(Attachments, ThePopOverGetsTheFilesAndTheRectangleOnlyFromAViewsController)
{
    CommandWorld world;
    Attach(world, world.Topic(L"A"), {L"a.txt", L"b.txt"});
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_MANAGE_ATTACHMENT), 0);
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_MANAGE_ATTACHMENT), 1);

    // The rectangle is measured from the topic's place on the map, so the map is laid out before
    // the set is asked for.
    world.LayOut();
    const CKwzParameterSet set = world.Initialize(PLVAXON_MANAGE_ATTACHMENT);
    ASSERT_FALSE(set.IsEmpty());
    CKwzParameterArray names;
    ASSERT_TRUE(set.GetItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, names));
    EXPECT_EQ(names.GetCount(), 2);
    // The number 0x4003 is used at two levels: in the outer set it holds the rectangle, in the
    // rectangle it holds the bottom edge. Inside, 0x4001 and 0x4002 are left and right and 0x4000
    // is the top.
    CKwzParameterSet rect;
    ASSERT_TRUE(set.GetItemSet(0x4003, rect));
    EXPECT_LT(rect.GetUInt(0x4001), rect.GetUInt(0x4002)) << "left of right";
    EXPECT_LT(rect.GetUInt(0x4000), rect.GetUInt(0x4003)) << "top above bottom";
    EXPECT_EQ(rect.GetUInt(0x4004), world.Topic(L"A")->_GetEffectiveGrowthDir(true));

    // A controller the sheet makes for work without a view.
    const CKwzComPtr<IPlvMarker> viewless(world.sheet->CreateMarker(), false);
    // The sheet returns the interface, but the range is reached through the concrete class, so the
    // cast has to succeed before the selection can be set.
    auto* sheetMarker = dynamic_cast<CPlvMarker*>(static_cast<IPlvMarker*>(viewless));
    ASSERT_NE(sheetMarker, nullptr);
    // This controller has a range of its own. The caret placed through the world does not reach
    // it, so topic A is selected here separately.
    sheetMarker->_GetRange()->_SetNeuronSelect(false, world.Topic(L"A"), false);
    IKwzParameterSet* made = nullptr;
    // Called directly with the controller as an argument, since the world's own Initialize takes
    // none. The file names are still handed out; only the rectangle is left out.
    ASSERT_TRUE(PlvAxonOnInitialize(sheetMarker, PLVAXON_MANAGE_ATTACHMENT, &made));
    const CKwzParameterSet without(made, false);
    EXPECT_TRUE(without.ItemExist(PLVSOMAATTACHMENT_ITEM_PATHS));
    EXPECT_FALSE(without.ItemExist(0x4003)) << "a controller without a view measures nothing";

    // The pop-over serves one topic, so a second selected topic turns it off even though A still
    // has files.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    EXPECT_EQ(world.EnableState(PLVAXON_MANAGE_ATTACHMENT), 0);
}

// Whether the topic's files hold, in order, the payloads of the files of the set given.
bool HoldsFilesOf(CommandWorld& world, CPlvNeuron* topic, const CKwzParameterSet& files, const std::vector<int>& order)
{
    // The order lists positions in the original set. After removing the middle of three it is 0,
    // 2: the held file 0 is compared with original 0 and held file 1 with original 2. The counts
    // must agree first, so the loop never reads past the held files.
    CKwzParameterArray held;
    CKwzParameterArray expected;
    if (!world.Attachment(topic).GetItemArray(PLVSOMAATTACHMENT_ITEM_FILES, held) ||
        !files.GetItemArray(PLVSOMAATTACHMENT_ITEM_FILES, expected) ||
        held.GetCount() != static_cast<int64_t>(order.size()))
        return false;
    // Payloads are compared by the data manager and not by id, because two ids can stand for the
    // same payload.
    IPlvBinDataManager* data = world.engine->_GetBinDataManager();
    for (size_t i = 0; i < order.size(); ++i)
        if (!data->IsEquivalent(held.GetBinData(static_cast<int64_t>(i)), expected.GetBinData(order[i])))
            return false;
    return true;
}

// The removed field is an index into attached, counted from zero, and left gives the names
// expected afterwards in order. An empty left means that the attachment itself must be gone.
struct FileRemoval {
    const char* name;
    Names attached;
    int64_t removed;
    Names left;
};

TEST(AttachmentFileDeletion, TheNamedFileGoesWithItsNameAndTheLastTakesTheAttachment)
{
    const FileRemoval cases[] = {
        {"the only file", {L"a.txt"}, 0, {}},
        {"the first of three", {L"a.txt", L"b.txt", L"c.txt"}, 0, {L"b.txt", L"c.txt"}},
        {"the middle of three", {L"a.txt", L"b.txt", L"c.txt"}, 1, {L"a.txt", L"c.txt"}},
        {"the last of three", {L"a.txt", L"b.txt", L"c.txt"}, 2, {L"a.txt", L"b.txt"}},
    };
    for (const FileRemoval& removal : cases) {
        SCOPED_TRACE(removal.name);
        CommandWorld world;
        CPlvNeuron* topic = world.Topic(L"A");
        Attach(world, topic, removal.attached);
        // The files are read before the deletion, as they are the reference for what each
        // remaining name should still hold.
        const CKwzParameterSet files = world.Attachment(topic);
        world.sheet->SetShowHideFlag(kAttachmentsHidden);
        const PlvSavedForm before = world.Saved();
        world.Caret(topic);
        ASSERT_TRUE(world.Apply(PLVAXON_DELETE_ATTACHMENT_FILE, world.AttachedFileRequest(topic, removal.removed)));
        EXPECT_EQ(world.AttachedNames(topic), removal.left);
        EXPECT_EQ(topic->_GetSomaCount(PLVCTRLID_ATTACHMENT), removal.left.empty() ? 0 : 1);
        // Collects the positions that survive. For three files with index 1 removed it holds 0 and
        // 2, which is the order HoldsFilesOf expects.
        std::vector<int> kept;
        for (int i = 0; i < static_cast<int>(removal.attached.size()); ++i)
            if (i != removal.removed)
                kept.push_back(i);
        // When the only file is removed there is no attachment left to read, and the soma count of
        // 0 above has already covered that case.
        if (!kept.empty()) {
            EXPECT_TRUE(HoldsFilesOf(world, topic, files, kept)) << "each name keeps its own file";
        }
        EXPECT_EQ(world.sheet->GetShowHideFlag() & kAttachmentsHidden, 0u);
        ASSERT_TRUE(world.UndoOne());
        // As the hidden bit was set outside the undo steps, it is put back before the forms are
        // compared.
        world.sheet->SetShowHideFlag(kAttachmentsHidden);
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

TEST(AttachmentFileDeletion, OfTwoFilesHoldingOnePayloadOnlyTheFirstGoes)
{
    CommandWorld world;
    IPlvBinDataManager* data = world.engine->_GetBinDataManager();
    const uint32_t shared = world.AddFileData(L"shared.txt", "shared");
    const uint32_t other = world.AddFileData(L"other.txt", "other");
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
    CKwzParameterArray files;
    CKwzParameterArray names;
    ASSERT_TRUE(set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, 3, files));
    ASSERT_TRUE(set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, 3, names));
    // Files and titles are paired by position, so index 1 and 2 share a payload and differ only in
    // name. The different file comes first, so removing simply the first entry would fail.
    const uint32_t entries[] = {other, shared, shared};
    const wchar_t* titles[] = {L"other", L"first copy", L"second copy"};
    for (int64_t i = 0; i < 3; ++i) {
        files.SetBinData(i, entries[i], data);
        names.SetString(i, titles[i]);
    }
    ASSERT_NE(world.AddItem(world.Topic(L"A"), PLVCTRLID_ATTACHMENT, set.GetInterface()), nullptr);
    world.Caret(world.Topic(L"A"));

    // The request holds its own reference to the payload, a different id from both files'.
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_ATTACHMENT_FILE), false);
    // The file is named by its payload, which fits both copies. The first match in order goes, so
    // first copy disappears and second copy stays.
    request.SetBinData(PLVATTACHMENTFILE_ITEM_DATA, shared, data);
    ASSERT_TRUE(world.Apply(PLVAXON_DELETE_ATTACHMENT_FILE, request));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")), (Names{L"other", L"second copy"}));

    // A file the attachment does not hold changes nothing and is no failure.
    const uint32_t stranger = world.AddFileData(L"stranger.txt", "stranger");
    // The same request set is reused with its data item overwritten, now naming a payload that no
    // file of the topic holds.
    request.SetBinData(PLVATTACHMENTFILE_ITEM_DATA, stranger, data);
    EXPECT_TRUE(world.Apply(PLVAXON_DELETE_ATTACHMENT_FILE, request));
    EXPECT_EQ(world.AttachedNames(world.Topic(L"A")), (Names{L"other", L"second copy"}));
    // The ids given out by AddFileData are released by the test itself, after the last set has
    // been filled from them.
    for (uint32_t id : {shared, other, stranger})
        data->ReleaseData(id);
}

TEST(AttachmentFileDeletion, RefusalsChangeNothingAndLeaveAttachmentsHidden)
{
    CommandWorld world;
    Attach(world, world.Topic(L"A"), {L"a.txt", L"b.txt"});
    world.sheet->SetShowHideFlag(kAttachmentsHidden);
    const PlvSavedForm before = world.Saved();
    // Built while it names a real file of A, so that its later refusal on B is due to the topic
    // and not to a faulty request.
    const CKwzParameterSet requestForA = world.AttachedFileRequest(world.Topic(L"A"), 0);

    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ATTACHMENT_FILE), 1);
    // The command is enabled on A, yet running it needs a set that names a file. Both the run
    // without a set and the one with an empty set are refused.
    EXPECT_EQ(world.Run(PLVAXON_DELETE_ATTACHMENT_FILE), 0) << "run by id, without the file";
    EXPECT_FALSE(world.Apply(PLVAXON_DELETE_ATTACHMENT_FILE,
                             CKwzParameterSet(KwzCreateParameterSet(PLVSET_ATTACHMENT_FILE), false)));
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ATTACHMENT_FILE), 0);
    EXPECT_FALSE(world.Apply(PLVAXON_DELETE_ATTACHMENT_FILE, requestForA)) << "a topic without an attachment";
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ATTACHMENT_FILE), 0) << "several selected";

    // Every refusal above must happen before the command shows attachments again, so the word
    // still equals the hidden bit alone.
    EXPECT_EQ(world.sheet->GetShowHideFlag(), kAttachmentsHidden);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

}  // namespace
