// The task information context over topics of a real map with icon markers and resource
// items: what the topics share is written, a topic without a resource item counts as an
// empty task, and resources differ by their order too.
#include "engine/edit/info/CPlvTaskInfoCtx.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "tests/engine/model/support/SignedMap.h"
#include "tests/engine/support/SignTestKit.h"

namespace {

// The set's items: numbers as 64-bit values, a GUID by its sign number, the resources
// array by its signs' numbers.
struct TaskFields {
    // An id missing here means the write left the item out, so the tests check for a mixed value
    // with count(id) == 0 and not with a special number.
    std::map<uint32_t, int64_t> values;
    std::vector<uint64_t> resources;
    // Keeps an absent array apart from a present but empty one, since resources is empty in both
    // cases.
    bool hasResources = false;
};

// Reads only Data1, which is enough for the GUIDs of these tests: TestGuid(250) comes back as 250.
uint64_t NumberOf(const _GUID& guid)
{
    return guid.Data1;
}

class TaskInfoCtxTest : public ::testing::Test, public SignedMap {
protected:
    TaskInfoCtxTest()
    {
        CPlvSignGroup* group = AddUserGroup(own.signs, 50, PLVSIGN_TYPE_ICON, {});
        for (uint32_t sign : {101u, 102u, 200u, 250u}) {
            CKwzParameterSet set = NewSignSet(TestGuid(sign), L"sign", group->_GetType());
            set.SetBinData(PLVSIGN_ITEM_IMAGE, Picture("sign" + std::to_string(sign) + ".png", "png"), &data.manager);
            // EXPECT and not ASSERT: a fatal assertion returns from the function it stands in,
            // which a constructor does not allow.
            EXPECT_NE(group->_NewSignItem(set), nullptr);
        }
        // Both topics start bare, without icon or resource item; each test attaches what it needs
        // through Icon and Task.
        first = Add(head, 2, "First");
        second = Add(head, 2, "Second");
    }
    void Icon(CPlvNeuron* topic, uint32_t sign)
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        set.SetGUID(PLVICONMARKER_ITEM_SIGN, TestGuid(sign));
        AttachItem<CPlvIconMarker>(topic, &set);
    }
    // Gives a topic a task that starts at 45000 with the given rate. No other date is set, which
    // is why 0x4004 reads as kNoDate afterwards. With an empty list no resources array is made at
    // all.
    void Task(CPlvNeuron* topic, int32_t rate, std::vector<uint32_t> resources = {})
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        CKwzParameterSet task;
        EXPECT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task));
        task.SetUInt64(PLVTASK_ITEM_START, KWZ_PARAM_UINT64, 45000);
        task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, rate);
        if (!resources.empty()) {
            CKwzParameterArray array;
            EXPECT_TRUE(set.CreateItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, 0, array));
            // The position in the array is the position in the list, so {7, 8} and {8, 7} make two
            // different arrays.
            for (std::size_t i = 0; i < resources.size(); ++i)
                array.SetGUID(static_cast<int64_t>(i), TestGuid(resources[i]));
        }
        AttachItem<CPlvSomaResource>(topic, &set);
    }
    static TaskFields Write(const CPlvTaskInfoCtx& context)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TASK_INFO), false);
        // A leftover put in before the write. The tests compare the whole map and none expects
        // 0x4009, so _GetProperty has to drop what the set held before.
        EXPECT_TRUE(set.SetInt(0x4009, KWZ_PARAM_INT32, 1));
        EXPECT_TRUE(context._GetProperty(set.GetInterface()));
        // Dropping the old items must not cost the set its own id.
        EXPECT_EQ(set.GetSetID(), PLVSET_TASK_INFO);
        TaskFields out;
        for (uint32_t id = 0x4000; id <= 0x4009; ++id) {
            if (!set.ItemExist(id) || id == PLVTASKINFO_RESOURCES)
                continue;
            // The stored type picks the getter, and GUIDs shrink to their sign number, so that one
            // map of 64-bit integers can hold every kind of item.
            const uint16_t type = set.GetType(id);
            out.values[id] = type == KWZ_PARAM_GUID     ? static_cast<int64_t>(NumberOf(set.GetGUID(id)))
                             : type == KWZ_PARAM_UINT64 ? static_cast<int64_t>(set.GetUInt64(id))
                                                        : set.GetInt(id);
        }
        CKwzParameterArray array;
        out.hasResources = set.GetItemArray(PLVTASKINFO_RESOURCES, array);
        for (int64_t i = 0; out.hasResources && i < array.GetCount(); ++i)
            out.resources.push_back(NumberOf(array.GetGUID(i)));
        return out;
    }
    // Starts from an unset context, so the first topic gives the values and each later one can
    // only confirm them or make them mixed. With no topics nothing is specified and nothing is
    // written.
    static TaskFields Merged(std::initializer_list<CPlvNeuron*> topics)
    {
        CPlvTaskInfoCtx context(PLVINFO_UNSET);
        for (CPlvNeuron* topic : topics)
            context._MergeFromTopic(topic);
        return Write(context);
    }

    CPlvNeuron* first = nullptr;
    CPlvNeuron* second = nullptr;
};

constexpr auto kNoDate = static_cast<int64_t>(PLVTASK_NO_DATE);

TEST_F(TaskInfoCtxTest, ATopicWithoutAResourceItemHasAnEmptyTask)
{
    // The whole map is compared, so an extra item fails too. Without a task the flag 0x4002 is 0,
    // both dates are kNoDate and the rate 0x4007 is -1, not 0.
    const TaskFields one = Merged({first});
    EXPECT_EQ(one.values, (std::map<uint32_t, int64_t>{{0x4000, 0},
                                                       {0x4001, 0},
                                                       {0x4002, 0},
                                                       {0x4003, kNoDate},
                                                       {0x4004, kNoDate},
                                                       {0x4005, 0},
                                                       {0x4006, 0},
                                                       {0x4007, -1}}));
    EXPECT_FALSE(one.hasResources);
    EXPECT_TRUE(Merged({}).values.empty()) << "nothing merged";
}

TEST_F(TaskInfoCtxTest, WhatTheTopicsShareIsWritten)
{
    // The topics differ in one icon and share the other: 101 against 102 leaves 0x4000 out, while
    // 250 on both is written as 0x4001.
    Icon(first, 101);
    Icon(first, 250);
    Icon(second, 102);
    Icon(second, 250);
    // Only the rates differ, 40 against 60. Start and resources are equal and must survive the
    // merge.
    Task(first, 40, {7, 8});
    Task(second, 60, {7, 8});
    const TaskFields both = Merged({first, second});
    EXPECT_EQ(both.values.count(0x4000), 0u) << "two priorities";
    EXPECT_EQ(both.values.at(0x4001), 250);
    EXPECT_EQ(both.values.at(0x4002), 1);
    EXPECT_EQ(both.values.at(0x4003), 45000);
    EXPECT_EQ(both.values.at(0x4004), kNoDate);
    EXPECT_EQ(both.values.count(0x4007), 0u) << "two rates";
    EXPECT_EQ(both.resources, (std::vector<uint64_t>{7, 8}));
}

// Resources are one value: the same ones in another order are mixed.
TEST_F(TaskInfoCtxTest, ResourcesInAnotherOrderAreMixed)
{
    // The rates are equal on purpose: 0x4007 still comes out as 40, so a mixed resources value
    // does not spoil the other items.
    Task(first, 40, {7, 8});
    Task(second, 40, {8, 7});
    const TaskFields both = Merged({first, second});
    EXPECT_FALSE(both.hasResources);
    EXPECT_EQ(both.values.at(0x4007), 40);
}

// One topic with a resource item and one without leave both the flag and the resources
// out, whichever comes first.
TEST_F(TaskInfoCtxTest, ATaskAndNoTaskAreMixedInEitherOrder)
{
    // A rate of -1 is also what a topic without a task reports, so 0x4007 agrees, while the start
    // 45000 against no date does not.
    Task(first, -1, {7});
    for (auto order : {std::vector<CPlvNeuron*>{first, second}, std::vector<CPlvNeuron*>{second, first}}) {
        CPlvTaskInfoCtx context(PLVINFO_UNSET);
        for (CPlvNeuron* topic : order)
            context._MergeFromTopic(topic);
        const TaskFields both = Write(context);
        EXPECT_EQ(both.values.count(0x4002), 0u);
        EXPECT_FALSE(both.hasResources);
        EXPECT_EQ(both.values.count(0x4003), 0u) << "a start date and none";
        EXPECT_EQ(both.values.at(0x4007), -1) << "no rate either way";
    }
}

TEST_F(TaskInfoCtxTest, AContextFromATopicHoldsItsTask)
{
    Icon(second, 102);
    Task(second, 75, {9});
    CPlvTaskInfoCtx context(second);
    // Reading a single topic specifies every id, even 0x4009, which the write leaves out.
    for (uint32_t id = 0x4000; id <= 0x4009; ++id)
        EXPECT_TRUE(context._IsSpecified(id)) << id;
    const TaskFields one = Write(context);
    EXPECT_EQ(one.values.at(0x4000), 102);
    EXPECT_EQ(one.values.at(0x4007), 75);
    EXPECT_EQ(one.resources, std::vector<uint64_t>{9});
    // Replaces the earlier values and does not merge with them: a merge would find 102 against 0
    // and leave 0x4000 out.
    context._ReadTopic(first);
    EXPECT_EQ(Write(context).values, Merged({first}).values) << "read again from a topic without a task";
    // Checked apart because the values map does not cover the resources; the 9 of the second topic
    // must be gone.
    EXPECT_TRUE(context._GetInfo().resources.empty());
}

}  // namespace
