// Key values read from the icon markers and task items of topics in a real map.
#include "engine/edit/sort/PlvItemKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/edit/sort/CKeyObject.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/model/soma/PlvTaskInfo.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzDatePresets.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/SignedMap.h"
#include "tests/engine/support/SignTestKit.h"

namespace {

// Holds one topic whose attached items supply the key values. Value and Text make a fresh key on
// each call, so a test can attach more items between two reads and see just the current state.
class ItemKeysTest : public ::testing::Test, public SignedMap {
protected:
    ItemKeysTest()
    {
        CPlvSignGroup* group = AddUserGroup(own.signs, 50, PLVSIGN_TYPE_ICON, {});
        // The numbers lie at or next to the edges of the ranges that count: 101 and 109 are used
        // as priorities, 200 and 300 as progress, and 99, 110, 199 and 301 fall just outside.
        for (uint32_t sign : {99u, 101u, 109u, 110u, 199u, 200u, 300u, 301u}) {
            CKwzParameterSet set = NewSignSet(TestGuid(sign), L"sign", group->_GetType());
            set.SetBinData(PLVSIGN_ITEM_IMAGE, Picture("sign" + std::to_string(sign) + ".png", "png"), &data.manager);
            EXPECT_NE(group->_NewSignItem(set), nullptr);
        }
        topic = Add(head, 2, "T");
    }
    void Icon(uint32_t sign)
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        // The marker names its sign by GUID, so the sign must already exist in the group made by
        // the constructor.
        set.SetGUID(PLVICONMARKER_ITEM_SIGN, TestGuid(sign));
        AttachItem<CPlvIconMarker>(topic, &set);
    }
    CPlvSomaResource* Task(uint64_t start, uint64_t due, int32_t rate)
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        CKwzParameterSet task;
        // The dates and the rate go into a nested task set, not into the item's own set.
        EXPECT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task));
        task.SetUInt64(PLVTASK_ITEM_START, KWZ_PARAM_UINT64, start);
        task.SetUInt64(PLVTASK_ITEM_DUE, KWZ_PARAM_UINT64, due);
        task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, rate);
        return AttachItem<CPlvSomaResource>(topic, &set);
    }
    uint32_t Value(uint32_t kind)
    {
        CKeyObjectTopic key;
        // The result is not checked here; a kind that gives no key is tested directly in the test
        // without items.
        PlvMakeItemKey(*topic, key, kind);
        return key.GetUInt();
    }
    std::wstring Text(uint32_t kind)
    {
        CKeyObjectTopic key;
        PlvMakeItemKey(*topic, key, kind);
        const wchar_t* text = nullptr;
        uint32_t length = 0;
        key.GetText(&text, &length);
        // The marker text keeps a key without any text apart from a key whose text is empty, which
        // the tests expect for missing dates and names.
        return text != nullptr ? std::wstring(text, length) : L"<none>";
    }
    static std::wstring DateText(int64_t value)
    {
        wchar_t text[128] = {};
        // The expected text comes from the same formatting function, so the tests do not depend on
        // one particular date format.
        EXPECT_TRUE(KwzFormatDateText(value, text, 128, false));
        return text;
    }

    CPlvNeuron* topic = nullptr;
};

TEST_F(ItemKeysTest, WithoutItemsEveryKindHasItsMissingValue)
{
    // The ascending and descending kinds of one value have different missing values, so each pair
    // is checked against its own constant.
    for (uint32_t kind : {12u, 18u})
        EXPECT_EQ(Value(kind), PLV_SORT_MISSING_ASCENDING) << kind;
    for (uint32_t kind : {13u, 19u})
        EXPECT_EQ(Value(kind), PLV_SORT_MISSING_DESCENDING) << kind;
    for (uint32_t kind : {14u, 15u, 16u, 17u, 20u, 21u})
        EXPECT_EQ(Text(kind), L"") << kind;
    CKeyObjectTopic key;
    // 11 and 22 are the neighbours of the kinds 12 to 21 read from items, and both must be
    // refused.
    EXPECT_FALSE(PlvMakeItemKey(*topic, key, 11));
    EXPECT_FALSE(PlvMakeItemKey(*topic, key, 22));
}

// Only signs in the ranges count, and the last marker in item order wins.
TEST_F(ItemKeysTest, PriorityAndProgressIcons)
{
    // Only signs outside the ranges are attached at first, so both kinds must still report a
    // missing value.
    for (uint32_t sign : {99u, 110u, 199u, 301u})
        Icon(sign);
    EXPECT_EQ(Value(12), PLV_SORT_MISSING_ASCENDING);
    EXPECT_EQ(Value(18), PLV_SORT_MISSING_ASCENDING);
    Icon(101);
    Icon(109);
    Icon(200);
    Icon(300);
    // The expected signs are found by walking the topic's own items, because the order in which
    // they were attached need not be the item order. The cursor starts at 1 and is moved on by
    // each call.
    int32_t cursor = 1;
    uint32_t lastPriority = 0;
    uint32_t lastProgress = 0;
    while (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_ICONMARKER)) {
        // The cast result is used unchecked, relying on the walk returning icon markers only. The
        // number given to TestGuid is read back from Data1.
        const uint32_t sign = dynamic_cast<CPlvIconMarker*>(item)->_GetSignGUID().Data1;
        if (sign == 101 || sign == 109)
            lastPriority = sign;
        if (sign == 200 || sign == 300)
            lastProgress = sign;
    }
    EXPECT_EQ(Value(12), lastPriority);
    // The descending kind gives the same number as the ascending one; the direction is left to the
    // comparison.
    EXPECT_EQ(Value(13), lastPriority);
    EXPECT_EQ(Value(18), lastProgress);
}

TEST_F(ItemKeysTest, TaskItemGivesDatesAndCompletion)
{
    Task(1700000000, PLVTASK_NO_DATE, -1);
    EXPECT_EQ(Text(14), DateText(1700000000));
    // Without this, the comparison above would also pass if both texts were empty.
    EXPECT_NE(Text(14), L"");
    EXPECT_EQ(Text(16), L"") << "no due date";
    // The rate of -1 is stored signed and read unsigned, which gives 0xFFFFFFFF.
    EXPECT_EQ(Value(18), 0xFFFFFFFFu) << "an unset completion rate";
    EXPECT_EQ(Value(12), PLV_SORT_MISSING_ASCENDING) << "a task is no priority";
}

TEST_F(ItemKeysTest, ResourceNamesOfTheFirstTask)
{
    CPlvSignGroup* group = own.signs._GetResourceGroup();
    ASSERT_NE(group, nullptr);
    // The resource is entered in the group first, as the item below refers to it by GUID alone.
    group->_InsertSignItem(TestGuid(900), L"Bob");
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, 1, array));
    array.SetGUID(0, TestGuid(900));
    CPlvSomaResource* task = AttachItem<CPlvSomaResource>(topic, &set);
    wchar_t expected[1025] = {};
    ASSERT_TRUE(task->GetResourceText(expected, 1025));
    // Makes sure the reference text really holds the name, so that the key is not compared with an
    // empty result.
    EXPECT_NE(std::wstring(expected).find(L"Bob"), std::wstring::npos);
    EXPECT_EQ(Text(20), expected);
}

}  // namespace
