// Text markers and resources through the engine: switching a sign on and off on the caret
// topic and on selections, taking listed signs off, and a resource item that keeps its
// task when its last resource goes.
#include <gtest/gtest.h>

#include <vector>

#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/CPlvTextMarker.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using GuidList = std::vector<_GUID>;

// Not zero, so a task that survived can be told from an empty one when m_dueDate is read back.
constexpr uint64_t kDueDate = 1767225600;

// A sheet with a group of three text marker signs.
struct TagSheet {
    // Members are initialised in the order they are declared: the world must come first, then the
    // group made in it, then the signs put into the group. Reordering them would use a world or a
    // group that does not exist yet.
    CommandWorld world;
    _GUID group = world.AddSignGroup(L"Tags", PLVSIGN_TYPE_TEXT);
    _GUID a = world.AddSign(group, L"a");
    _GUID b = world.AddSign(group, L"b");
    _GUID c = world.AddSign(group, L"c");
};

// Builds the request for both kinds of sign. They differ in the set ID alone and keep their list
// under the same item, 0x4001.
CKwzParameterSet ListSet(uint32_t setID, const GuidList& signs)
{
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    CKwzParameterArray array;
    // The array is created even for no signs, so an empty list differs from a set without a list,
    // and the tests use both. It belongs to the set from here on, which is why filling it
    // afterwards is enough.
    set.CreateItemArray(0x4001, static_cast<int64_t>(signs.size()), array);
    for (size_t i = 0; i < signs.size(); ++i)
        array.SetGUID(static_cast<int64_t>(i), signs[i]);
    return set;
}

CKwzParameterSet TextSet(const GuidList& signs)
{
    return ListSet(PLVSET_TEXT_MARKER, signs);
}

CKwzParameterSet ResourceSet(const GuidList& signs)
{
    return ListSet(PLVSET_RESOURCE, signs);
}

// A resource set whose task has a due date.
CKwzParameterSet ResourceWithDueDate(const GuidList& signs)
{
    CKwzParameterSet set = ResourceSet(signs);
    CKwzParameterSet task;
    // The task is a set nested in the resource set. It has to be created there first; the due date
    // is then written through it.
    set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task);
    task.SetUInt64(PLVTASK_ITEM_DUE, KWZ_PARAM_UINT64, kDueDate);
    return set;
}

// Null when the topic has no text marker, since a dynamic_cast of a null pointer gives null. Tests
// use that to see that the item itself is gone.
CPlvTextMarker* TextMarkerOf(CommandWorld& world, const wchar_t* title)
{
    return dynamic_cast<CPlvTextMarker*>(PlvGetTopicSoma(world.Topic(title), PLVCTRLID_TEXTMARKER));
}

CPlvSomaResource* ResourceOf(CommandWorld& world, const wchar_t* title)
{
    return dynamic_cast<CPlvSomaResource*>(PlvGetTopicSoma(world.Topic(title), PLVCTRLID_RESOURCE));
}

// The topic's text marker signs in order; empty without a text marker.
GuidList TextSigns(CommandWorld& world, const wchar_t* title)
{
    GuidList signs;
    if (CPlvTextMarker* marker = TextMarkerOf(world, title))
        for (const CPlvTextMarker::TEXTMARKERITEM& item : marker->_GetSigns())
            signs.push_back(item.sign);
    return signs;
}

// Empty both when the topic has no resource item and when the item lists nothing. Where the
// difference matters, as for an item that keeps its task, the tests also check ResourceOf.
GuidList Resources(CommandWorld& world, const wchar_t* title)
{
    CPlvSomaResource* resource = ResourceOf(world, title);
    return resource != nullptr ? resource->_GetResources() : GuidList{};
}

// A fatal assertion needs a function that returns void. It leaves just this helper, so a test goes
// on even if the text marker could not be added.
void AddTextMarker(CommandWorld& world, const wchar_t* title, const GuidList& signs)
{
    ASSERT_NE(world.AddItem(world.Topic(title), PLVCTRLID_TEXTMARKER, TextSet(signs).GetInterface()), nullptr);
}

TEST(TextMarkers, InsertPutsNewSignsInFrontAndTogglesThemOff)
{
    TagSheet signs;
    CommandWorld& world = signs.world;
    AddTextMarker(world, L"A", {signs.b, signs.c});
    AddTextMarker(world, L"B", {signs.a});
    // The flag bit that hides text markers; inserting one has to clear it.
    world.sheet->SetShowHideFlag(0x10);

    world.Caret(world.Topic(L"A"));
    // A lists b and c. The new sign goes in front, giving a, b, c, and the same request again
    // leaves b, c.
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_TEXT_MARKER, TextSet({signs.a})));
    EXPECT_EQ(TextSigns(world, L"A"), (GuidList{signs.a, signs.b, signs.c}));
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u) << "text markers shown";
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_TEXT_MARKER, TextSet({signs.a})));
    EXPECT_EQ(TextSigns(world, L"A"), (GuidList{signs.b, signs.c})) << "a second time takes it off";

    world.Caret(world.Topic(L"C"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_TEXT_MARKER, TextSet({signs.b})));
    EXPECT_EQ(TextSigns(world, L"C"), GuidList{signs.b}) << "a new text marker";

    // Saved while B still has its text marker with sign a, so the undo has to bring back the item
    // together with its list.
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"B"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_TEXT_MARKER, TextSet({signs.a})));
    EXPECT_EQ(TextMarkerOf(world, L"B"), nullptr) << "its last sign gone, the text marker goes";
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(TextMarkers, OnASelectionTheSignGoesOnlyWhenEveryTopicListsIt)
{
    TagSheet signs;
    CommandWorld& world = signs.world;
    AddTextMarker(world, L"A", {signs.a});
    AddTextMarker(world, L"B", {signs.c});

    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    // A lists the sign but B does not, so the command adds it where it is missing: B goes from c
    // to a, c.
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_TEXT_MARKER, TextSet({signs.a})));
    EXPECT_EQ(TextSigns(world, L"A"), GuidList{signs.a}) << "left as it was";
    EXPECT_EQ(TextSigns(world, L"B"), (GuidList{signs.a, signs.c}));
    EXPECT_EQ(world.range->_GetSelCount(), 2) << "the view's selection stays";

    // Now both topics list the sign, so the same request takes it off. A has nothing left and
    // loses its text marker; B is back to c.
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_TEXT_MARKER, TextSet({signs.a})));
    EXPECT_EQ(TextMarkerOf(world, L"A"), nullptr);
    EXPECT_EQ(TextSigns(world, L"B"), GuidList{signs.c});
}

TEST(TextMarkers, InsertRequestsOtherThanOneSignAreRefused)
{
    TagSheet signs;
    CommandWorld& world = signs.world;
    AddTextMarker(world, L"A", {signs.b});
    world.Caret(world.Topic(L"A"));
    const PlvSavedForm before = world.Saved();
    struct Case {
        const char* what;
        CKwzParameterSet set;
    };
    // Too many signs, none, one that is null, and no array at all. A has b to begin with, so a
    // request wrongly taken as an insertion or a removal would change the saved form.
    const Case cases[] = {
        {"two signs", TextSet({signs.a, signs.c})},
        {"an empty list", TextSet({})},
        {"the null GUID", TextSet({_GUID{}})},
        {"no list", CKwzParameterSet(KwzCreateParameterSet(PLVSET_TEXT_MARKER), false)},
    };
    for (const Case& refused : cases) {
        EXPECT_FALSE(world.Apply(PLVAXON_INSERT_TEXT_MARKER, refused.set)) << refused.what;
        // The same requests go to the resource command, which has to refuse them as well.
        EXPECT_FALSE(world.Apply(PLVAXON_INSERT_RESOURCE, refused.set)) << refused.what;
    }
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(TextMarkers, DeleteTakesEveryListedSignAndAnEmptiedTextMarker)
{
    TagSheet signs;
    CommandWorld& world = signs.world;
    AddTextMarker(world, L"A", {signs.a, signs.b, signs.c});
    AddTextMarker(world, L"C", {signs.a, signs.b});

    // B has no text marker, so the button is off, and sending the request anyway is refused.
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_TEXT_MARKER), 0);
    EXPECT_FALSE(world.Apply(PLVAXON_DELETE_TEXT_MARKER, TextSet({signs.a}))) << "no text marker";

    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_TEXT_MARKER), 1);
    // The format painter is started just so that its end can be seen once the deletion has run.
    ASSERT_TRUE(PlvBeginPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER, PLVMODE_ARGUMENT_ONCE));
    // The listed signs stand on either side of b, so both must be found although they are not
    // neighbours.
    ASSERT_TRUE(world.Apply(PLVAXON_DELETE_TEXT_MARKER, TextSet({signs.a, signs.c})));
    EXPECT_EQ(TextSigns(world, L"A"), GuidList{signs.b});
    EXPECT_FALSE(PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER)) << "the pointer mode ended";

    // A lists just b, so it loses the whole text marker. B has none and does not make the command
    // fail. C goes from a, b to a.
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_TRUE(world.Apply(PLVAXON_DELETE_TEXT_MARKER, TextSet({signs.b}))) << "B, without one, is passed over";
    EXPECT_EQ(TextMarkerOf(world, L"A"), nullptr);
    EXPECT_EQ(TextSigns(world, L"C"), GuidList{signs.a});
}

TEST(TextMarkers, RemoveAllTakesEveryTextMarkerOfTheTargets)
{
    TagSheet signs;
    CommandWorld& world = signs.world;
    AddTextMarker(world, L"A", {signs.a, signs.b});
    AddTextMarker(world, L"B", {signs.c});
    const PlvSavedForm before = world.Saved();
    // C has no text marker and is selected too; it must not stop the other two from losing theirs.
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_EQ(world.Run(PLVAXON_REMOVE_ALL_TEXT_MARKERS), 1);
    EXPECT_EQ(TextMarkerOf(world, L"A"), nullptr);
    EXPECT_EQ(TextMarkerOf(world, L"B"), nullptr);
    // A single undo restores the text markers of both topics, so the removal has to be one step.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Resources, InsertAppendsAndTogglesOffOnEveryTopicThatListsIt)
{
    TagSheet signs;
    CommandWorld& world = signs.world;
    world.AddItem(world.Topic(L"A"), PLVCTRLID_RESOURCE, ResourceSet({signs.b, signs.c}).GetInterface());
    world.AddItem(world.Topic(L"B"), PLVCTRLID_RESOURCE, ResourceSet({signs.a}).GetInterface());
    // The bit that hides resources, next to the 0x10 of text markers.
    world.sheet->SetShowHideFlag(0x20);

    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_RESOURCE, ResourceSet({signs.a})));
    // A new resource goes to the end of the list, where a new text marker sign goes to the front.
    EXPECT_EQ(Resources(world, L"A"), (GuidList{signs.b, signs.c, signs.a}));
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);

    // Both topics list a by now, so the request switches it off on both: A keeps b and c, and B's
    // item is left empty.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_RESOURCE, ResourceSet({signs.a})));
    EXPECT_EQ(Resources(world, L"A"), (GuidList{signs.b, signs.c}));
    EXPECT_EQ(ResourceOf(world, L"B"), nullptr) << "nothing left and no task: the item goes";

    // With a boundary selected there is no topic to put the resource on, so the request is
    // refused.
    world.SelectItem(world.AddBoundary(world.Topic(L"C")));
    EXPECT_FALSE(world.Apply(PLVAXON_INSERT_RESOURCE, ResourceSet({signs.a}))) << "no topic targets";
}

// Taking a topic's last resource off, by the delete command or by switching it off, keeps
// an item that still carries a task: the task would be lost with it.
TEST(Resources, AnItemThatCarriesATaskOutlivesItsLastResource)
{
    TagSheet signs;
    CommandWorld& world = signs.world;
    // A and B carry a task with their one resource, and C has two resources without a task. A is
    // emptied by the delete command and B by the insert command used as a switch.
    world.AddItem(world.Topic(L"A"), PLVCTRLID_RESOURCE, ResourceWithDueDate({signs.a}).GetInterface());
    world.AddItem(world.Topic(L"B"), PLVCTRLID_RESOURCE, ResourceWithDueDate({signs.a}).GetInterface());
    world.AddItem(world.Topic(L"C"), PLVCTRLID_RESOURCE, ResourceSet({signs.a, signs.b}).GetInterface());

    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_RESOURCE), 1);
    ASSERT_TRUE(world.Apply(PLVAXON_DELETE_RESOURCE, ResourceSet({signs.a})));
    // The item has to exist before its task is read; without this check the lines below would
    // follow a null pointer.
    ASSERT_NE(ResourceOf(world, L"A"), nullptr);
    EXPECT_TRUE(Resources(world, L"A").empty());
    EXPECT_EQ(ResourceOf(world, L"A")->_GetTaskInfo().m_dueDate, kDueDate);

    world.Caret(world.Topic(L"B"));
    ASSERT_TRUE(world.Apply(PLVAXON_INSERT_RESOURCE, ResourceSet({signs.a})));
    ASSERT_NE(ResourceOf(world, L"B"), nullptr);
    EXPECT_TRUE(Resources(world, L"B").empty());
    EXPECT_EQ(ResourceOf(world, L"B")->_GetTaskInfo().m_dueDate, kDueDate);

    // At this point B's item has no resources and holds its task alone; the undo at the end has to
    // bring back exactly that.
    const PlvSavedForm before = world.Saved();
    world.Select({world.Topic(L"B"), world.Topic(L"C")});
    // The request carries a task of its own next to the list. B's item, kept so far for its task,
    // now goes; C loses both resources, has no task to keep, and goes as well.
    ASSERT_TRUE(world.Apply(PLVAXON_DELETE_RESOURCE, ResourceWithDueDate({signs.a, signs.b})))
        << "a request that speaks for the task lets it go";
    EXPECT_EQ(ResourceOf(world, L"B"), nullptr);
    EXPECT_EQ(ResourceOf(world, L"C"), nullptr);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Resources, DeleteTakesListedResourcesAndRefusesTopicsWithoutAnItem)
{
    TagSheet signs;
    CommandWorld& world = signs.world;
    world.AddItem(world.Topic(L"A"), PLVCTRLID_RESOURCE, ResourceSet({signs.a, signs.b, signs.c}).GetInterface());
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_RESOURCE), 0);
    EXPECT_FALSE(world.Apply(PLVAXON_DELETE_RESOURCE, ResourceSet({signs.a})));

    world.Caret(world.Topic(L"A"));
    // The request names c before a, while the item lists them the other way round. The order of
    // the request does not matter, and b stays.
    ASSERT_TRUE(world.Apply(PLVAXON_DELETE_RESOURCE, ResourceSet({signs.c, signs.a})));
    EXPECT_EQ(Resources(world, L"A"), GuidList{signs.b});
    // Run gives no list of signs. The command still answers 1, but it must not read the missing
    // list as a wish to take everything off.
    ASSERT_EQ(world.Run(PLVAXON_DELETE_RESOURCE), 1) << "without a list the resources stay";
    EXPECT_EQ(Resources(world, L"A"), GuidList{signs.b});

    // B's item holds a task only: A's list, read just before, is not taken for B's.
    CKwzParameterSet taskOnly = ResourceWithDueDate({});
    // Takes the list out altogether, so that B's item has no array to read, which is a different
    // state from an empty one.
    taskOnly.RemoveItem(0x4001);
    world.AddItem(world.Topic(L"B"), PLVCTRLID_RESOURCE, taskOnly.GetInterface());
    // Both orders of selecting the two topics are tried, so the result may not depend on which one
    // was picked first.
    for (const auto& order :
         {std::vector{world.Topic(L"A"), world.Topic(L"B")}, std::vector{world.Topic(L"B"), world.Topic(L"A")}}) {
        world.Select(order);
        // Neither topic lists c, so the request succeeds without taking anything. A keeps b, and B
        // must come out with no resources; if A's list were carried over, b would turn up on B.
        ASSERT_TRUE(world.Apply(PLVAXON_DELETE_RESOURCE, ResourceSet({signs.c})));
        EXPECT_EQ(Resources(world, L"A"), GuidList{signs.b});
        ASSERT_NE(ResourceOf(world, L"B"), nullptr);
        EXPECT_TRUE(Resources(world, L"B").empty());
        EXPECT_EQ(ResourceOf(world, L"B")->_GetTaskInfo().m_dueDate, kDueDate);
    }
}

}  // namespace
