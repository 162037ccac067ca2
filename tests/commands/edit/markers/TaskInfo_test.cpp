// Task information through the engine: a partial task set starts, changes and ends a
// topic's task item, on the caret topic, in text editing and on selections; clearing
// takes the task items and the priority and completion markers.
#include <gtest/gtest.h>

#include <vector>

#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

constexpr uint64_t kStart = 1767225600;
// Differs from kStart, so a start date stored as a due date, or the reverse, would be noticed.
constexpr uint64_t kDue = 1767830400;

// A task set whose details hold the items given, each of its own type.
struct Detail {
    uint32_t id;
    // Signed and wide enough for dates and rates alike. A date sentinel that is cast to it gets
    // its original bits back when TaskSet casts it to unsigned again.
    int64_t value;
};

// Nests the details in a resource set, the form the task command takes. Items that are not listed
// are left out entirely, which is what makes the set partial.
CKwzParameterSet TaskSet(const std::vector<Detail>& details)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterSet task;
    set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task);
    // The stored type depends on the item: start and due are 64-bit unsigned, the unit is 8-bit,
    // and whatever else is given goes in as a 32-bit signed number. An item of another type needs
    // a branch of its own here.
    for (const Detail& detail : details) {
        if (detail.id == PLVTASK_ITEM_START || detail.id == PLVTASK_ITEM_DUE)
            task.SetUInt64(detail.id, KWZ_PARAM_UINT64, static_cast<uint64_t>(detail.value));
        else if (detail.id == PLVTASK_ITEM_UNIT)
            task.SetUInt(detail.id, KWZ_PARAM_UINT8, static_cast<uint32_t>(detail.value));
        else
            task.SetInt(detail.id, KWZ_PARAM_INT32, static_cast<int32_t>(detail.value));
    }
    return set;
}

// Returns null when the topic has no task item. The tests look it up again after each command,
// since a run or an undo can remove or replace the item.
CPlvSomaResource* TaskOf(CommandWorld& world, const wchar_t* title)
{
    return dynamic_cast<CPlvSomaResource*>(PlvGetTopicSoma(world.Topic(title), PLVCTRLID_RESOURCE));
}

TEST(TaskInfo, APartialSetStartsChangesAndEndsTheTaskItem)
{
    CommandWorld world;
    // Set beforehand so that the later check for 0 proves the command cleared it.
    world.sheet->SetShowHideFlag(0x20);
    world.Caret(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_START, kStart}})));
    ASSERT_NE(TaskOf(world, L"A"), nullptr) << "a new task item";
    EXPECT_EQ(TaskOf(world, L"A")->_GetTaskInfo().m_startDate, kStart);
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u) << "task information shown";

    // The second set names only the rate; the start date given by the first one must survive next
    // to it.
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_RATE, 40}})));
    EXPECT_EQ(TaskOf(world, L"A")->_GetTaskInfo().m_startDate, kStart) << "what the set leaves out stays";
    EXPECT_EQ(TaskOf(world, L"A")->_GetTaskInfo().m_completionRate, 40);

    const PlvSavedForm before = world.Saved();
    // Start and rate are both set to their "none" values, which leaves just the unit of 2. A unit
    // does not keep an item alive, so the whole item is removed, and one undo restores it.
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_START, static_cast<int64_t>(PLVTASK_NO_DATE)},
                                                        {PLVTASK_ITEM_RATE, PLVTASK_NO_RATE},
                                                        {PLVTASK_ITEM_UNIT, 2}})));
    EXPECT_EQ(TaskOf(world, L"A"), nullptr) << "nothing left but a unit: the item goes";
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    world.Caret(world.Topic(L"B"));
    // The command succeeds and yet creates nothing, so a true result does not tell that a task
    // item exists.
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_UNIT, 2}})));
    EXPECT_EQ(TaskOf(world, L"B"), nullptr) << "a unit alone makes no item";
    world.SelectItem(world.AddBoundary(world.Topic(L"C")));
    // The selection is a boundary and holds no topic to give the task to, so the command reports
    // failure.
    EXPECT_FALSE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_DUE, kDue}})));
}

TEST(TaskInfo, TextEditingStaysAndEverySelectedTopicGetsTheTask)
{
    CommandWorld world;
    world.EnterTitle(world.Topic(L"A"));
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_DUE, kDue}})));
    ASSERT_NE(TaskOf(world, L"A"), nullptr);
    EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TEXT) << "the title stays in editing";

    // A already has a due date and B has no task. The same set changes the one and starts the
    // other, and A's due date must still be there afterwards.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_RATE, 50}})));
    for (const wchar_t* title : {L"A", L"B"}) {
        ASSERT_NE(TaskOf(world, title), nullptr) << title;
        EXPECT_EQ(TaskOf(world, title)->_GetTaskInfo().m_completionRate, 50) << title;
    }
    EXPECT_EQ(TaskOf(world, L"A")->_GetTaskInfo().m_dueDate, kDue);
    EXPECT_EQ(world.range->_GetSelCount(), 2) << "the view's selection stays";
}

// The rate and its completion sign were two commands, two steps to undo. A rate brings
// its sign along in its own step; no rate takes the sign away; a rate without a sign of
// its own leaves the one shown.
TEST(TaskInfo, ARateBringsItsCompletionSignInTheSameStep)
{
    CommandWorld world;
    CKwzParameterSet group(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    group.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, PLVSIGN_TYPE_ICON | PLVSIGN_TYPE_ORDERED);
    group.SetString(PLVSIGN_ITEM_TEXT, L"Complete");
    const _GUID completion = PlvReservedSignGroupGUID(PLVSIGNGROUP_TASK_COMPLETE);
    ASSERT_NE(PlvGetSignManager(world.marker)->_NewSignGroup(group, completion), nullptr);
    // Only 50 and 75 get a sign; 40, used below, is left without one on purpose. The check also
    // makes sure that AddSign kept the GUID it was given, as the command finds the sign by its
    // rate.
    for (int32_t rate : {50, 75})
        ASSERT_TRUE(
            PlvSameGUID(world.AddSign(completion, L"Complete" + std::to_wstring(rate), PlvCompletionSignOf(rate)),
                        PlvCompletionSignOf(rate)));
    world.Caret(world.Topic(L"A"));
    // Turns the markers shown on A back into rates, so a list with a single entry also proves that
    // no older completion sign was left beside the new one.
    const auto signs = [&] {
        std::vector<int32_t> rates;
        for (CPlvSomaComponent* icon : PlvIconMarkersOf(world.Topic(L"A")))
            rates.push_back(PlvCompletionRateOf(PlvSignOf(icon)));
        return rates;
    };
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_RATE, 50}})));
    EXPECT_EQ(signs(), std::vector<int32_t>{50});
    // The rate goes to 40 while the sign for 50 stays, so the next step to 75 has to replace a
    // sign that does not match the rate before it.
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_RATE, 40}})));
    EXPECT_EQ(signs(), std::vector<int32_t>{50}) << "no sign of its own: the shown one stays";
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_RATE, 75}})));
    EXPECT_EQ(signs(), std::vector<int32_t>{75}) << "one completion sign at a time";
    const PlvSavedForm shown = world.Saved();
    ASSERT_TRUE(world.Apply(PLVAXON_TASK_INFO, TaskSet({{PLVTASK_ITEM_RATE, PLVTASK_NO_RATE}})));
    EXPECT_TRUE(signs().empty());
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(shown, world.Saved())) << "one undo gives the rate and the sign back";
    // Four sets were applied: 50, 40, 75 and no rate. The undo above took back the last, so three
    // more reach the state before the first; a sign recorded as its own step would leave this
    // short.
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "each rate was one step";
}

TEST(TaskInfo, ClearingTakesTaskItemsAndPriorityAndCompletionMarkers)
{
    CommandWorld world;
    CPlvSignManager* signs = PlvGetSignManager(world.marker);
    std::vector<_GUID> groups;
    // The order of this list fixes the indexes used below: groups[0] holds the priorities and
    // groups[1] the completion signs.
    for (uint32_t reserved : {PLVSIGNGROUP_TASK_PRIORITIES, PLVSIGNGROUP_TASK_COMPLETE}) {
        CKwzParameterSet group(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
        group.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, PLVSIGN_TYPE_ICON | PLVSIGN_TYPE_ORDERED);
        group.SetString(PLVSIGN_ITEM_TEXT, L"Task");
        ASSERT_NE(signs->_NewSignGroup(group, PlvReservedSignGroupGUID(reserved)), nullptr);
        groups.push_back(PlvReservedSignGroupGUID(reserved));
    }
    const _GUID priority = world.AddSign(groups[0], L"Priority1");
    const _GUID complete = world.AddSign(groups[1], L"Complete50");
    const _GUID flag = world.AddSign(world.AddSignGroup(L"Flags", PLVSIGN_TYPE_ICON), L"Red");
    // A gets a task item and three markers, one from each group, while B gets a priority marker
    // and no task. Clearing therefore has to treat markers and task items separately.
    world.AddItem(world.Topic(L"A"), PLVCTRLID_RESOURCE, TaskSet({{PLVTASK_ITEM_DUE, kDue}}).GetInterface());
    for (const _GUID& sign : {priority, complete, flag})
        world.AddIconMarker(world.Topic(L"A"), sign);
    world.AddIconMarker(world.Topic(L"B"), priority);
    world.sheet->SetShowHideFlag(0x20);

    const PlvSavedForm before = world.Saved();
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_EQ(world.Run(PLVAXON_TASK_INFO_CLEAR), 1);
    EXPECT_EQ(TaskOf(world, L"A"), nullptr);
    ASSERT_EQ(PlvIconMarkersOf(world.Topic(L"A")).size(), 1u);
    EXPECT_TRUE(PlvSameGUID(PlvSignOf(PlvIconMarkersOf(world.Topic(L"A")).front()), flag)) << "other signs stay";
    EXPECT_TRUE(PlvIconMarkersOf(world.Topic(L"B")).empty()) << "also without a task item";
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
    ASSERT_TRUE(world.UndoOne());
    // The flag was on when before was saved and the run cleared it. It is set again by hand, so
    // the comparison does not depend on the undo restoring it.
    world.sheet->SetShowHideFlag(0x20);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

}  // namespace
