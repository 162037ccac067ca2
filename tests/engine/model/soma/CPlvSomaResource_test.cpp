/*
 * Checks the item that shows a topic's task and its assigned resources as text. Dates, duration,
 * rate and resource GUIDs arrive in a parameter set; the item looks the GUIDs up among the sheet's
 * signs, builds its text from them and holds one reference per use on those signs. The tests
 * therefore compare the shown text and the reference counts together, after setting, loading,
 * renaming, cloning and deleting. Dates are formatted in local time, so the time zone is fixed to
 * UTC before they are used.
 */
#include "engine/model/soma/CPlvSomaResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/shell/PlvLoadString.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/CKwzTime.h"
#include "foundation/KwzClock.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/SignedMap.h"
#include "tests/engine/support/SignTestKit.h"

namespace {

// Noon keeps the calendar day well away from midnight; the -1 leaves daylight saving to the time
// library.
int64_t At(int year, int month, int day)
{
    return CKwzTime(year, month, day, 12, 0, 0, -1).GetTime();
}

// The array is created even for an empty list, so the set then holds an array of length zero,
// which the item treats as a request to clear and not as a missing value.
CKwzParameterSet ResourcesSet(const std::vector<_GUID>& resources)
{
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterArray array;
    EXPECT_TRUE(set.CreateItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, static_cast<int64_t>(resources.size()), array));
    for (size_t i = 0; i < resources.size(); ++i)
        array.SetGUID(static_cast<int64_t>(i), resources[i]);
    return set;
}

// The task travels as a set nested in the item's set. PLVTASK_NO_DATE stands for an absent date.
CKwzParameterSet TaskSet(uint64_t start, uint64_t due, uint8_t unit, int32_t duration, int32_t rate)
{
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterSet task;
    EXPECT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task));
    task.SetUInt64(PLVTASK_ITEM_START, KWZ_PARAM_UINT64, start);
    task.SetUInt64(PLVTASK_ITEM_DUE, KWZ_PARAM_UINT64, due);
    task.SetUInt(PLVTASK_ITEM_UNIT, KWZ_PARAM_UINT8, unit);
    task.SetInt(PLVTASK_ITEM_DURATION, KWZ_PARAM_INT32, duration);
    task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, rate);
    return set;
}

// Dates in UTC, the engine's texts from a small table.
class ResourceTest : public ::testing::Test, public SignedMap {
protected:
    ResourceTest()
        : m_texts([](const char*, const char* key, wchar_t* out, int n) {
              const std::string name(key);
              // Only the day unit has a text. Other keys answer false, as does a text that does
              // not fit, since swprintf then returns a negative number.
              const wchar_t* text = name == "ENGINE_IDS_DURATIONTYPE_DAY" ? L"days" : nullptr;
              return text != nullptr && std::swprintf(out, n, L"%ls", text) > 0;
          })
    {
        // The C library picks up the changed variable with tzset, so the two calls belong
        // together.
        setenv("TZ", "UTC", 1);
        tzset();
        CPlvSignGroup* group = own.signs._GetResourceGroup();
        group->_SetName(L"Team");
        group->_InsertSignItem(TestGuid(7), L"Alice");
        group->_InsertSignItem(TestGuid(8), L"Bob");
    }
    // Reads the first paragraph without its last character, the paragraph end. Line breaks in the
    // expected texts are thus characters inside that one paragraph.
    static std::wstring Shown(CPlvSomaResource& item)
    {
        CKwzPara* head = item._GetTextList()._GetHeadPara();
        std::wstring text;
        for (uint32_t i = 0; head != nullptr && i + 1 < head->_GetCharCount(); ++i)
            text += static_cast<wchar_t>(head->_GetChar(i));
        return text;
    }

private:
    PlvLoadStringProc::Scoped m_texts;
};

TEST(PlvTaskInfo, TextsOfTheTask)
{
    setenv("TZ", "UTC", 1);
    tzset();
    const uint64_t date = static_cast<uint64_t>(At(2030, 12, 25));
    struct Row {
        const char* name;
        tagPlvTaskInfo info;
        const wchar_t* text;
    } rows[] = {
        {"nothing", {}, L""},
        {"only a rate", {PLVTASK_NO_DATE, PLVTASK_NO_DATE, 1, 0, 40}, L"[40 %]"},
        {"only a due date", {PLVTASK_NO_DATE, date, 0, 0, -1}, L": 12/25/30"},
        {"only a start date", {date, PLVTASK_NO_DATE, 0, 0, -1}, L"12/25/30 :"},
        {"dates and a rate", {date, date, 0, 0, 40}, L"12/25/30 : 12/25/30[40 %]"},
        {"a unit without a name", {PLVTASK_NO_DATE, PLVTASK_NO_DATE, 3, 2, -1}, L"2 "},
        {"an unknown unit is not shown", {PLVTASK_NO_DATE, PLVTASK_NO_DATE, 4, 2, -1}, L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::wstring text;
        PlvFormatTaskInfo(row.info, text, 1);
        EXPECT_EQ(text, row.text);
    }
    EXPECT_FALSE(tagPlvTaskInfo{}.IsValidate());
}

TEST_F(ResourceTest, TaskAndResourcesMakeTheText)
{
    CKwzParameterSet set = TaskSet(PLVTASK_NO_DATE, static_cast<uint64_t>(At(2030, 12, 25)), 1, 2, 40);
    CKwzParameterSet resources = ResourcesSet({TestGuid(99), TestGuid(8)});
    // Merged into one set, so the item receives task and resources in a single step.
    set.Merge(resources);
    auto* item = AttachItem<CPlvSomaResource>(head, &set);
    // A resource whose sign is missing is left out, with no separator before the next.
    EXPECT_EQ(Shown(*item), L": 12/25/30\n2 days [40 %]\nTeam : Bob");
    EXPECT_EQ(Refs(TestGuid(8)), 1u);
    // Search texts: the known resources' names only, without the group's.
    std::vector<CKwzStringW> searchTexts{CKwzStringW(L"kept")};
    EXPECT_FALSE(item->_GetDisplayTexts(searchTexts, nullptr));
    ASSERT_TRUE(item->_GetDisplayTexts(searchTexts, &own.marker));
    ASSERT_EQ(searchTexts.size(), 1u);
    EXPECT_STREQ(searchTexts[0], L"Bob");
    // Eight characters leave room for seven and the terminator, so "Team : Bob" is cut to "Team :
    // ". A buffer of three keeps two characters in the same way.
    wchar_t buffer[8];
    ASSERT_TRUE(item->GetResourceText(buffer, 8));
    EXPECT_STREQ(buffer, L"Team : ");
    ASSERT_TRUE(item->GetTaskInfoText(buffer, 3));
    EXPECT_STREQ(buffer, L": ");

    // With both bits set the text loses the year and the group's name. The flags do not change the
    // shown text by themselves; _UpdateText rebuilds it.
    sheet._SetShowHideFlag(0x10000000 | 0x08000000);
    ASSERT_TRUE(item->_UpdateText(&own.signs));
    EXPECT_EQ(Shown(*item), L": 12/25\n2 days [40 %]\nBob");
    DeleteItem(item);
    EXPECT_EQ(Refs(TestGuid(8)), 0u);
}

TEST_F(ResourceTest, TakingResourcesFromASet)
{
    CKwzParameterSet first = ResourcesSet({TestGuid(7)});
    auto* item = AttachItem<CPlvSomaResource>(head, &first);
    // The rows run in order on one item, which starts with one resource, so each begins with what
    // the row before it left. The third finds the list already cleared by the second and still
    // succeeds.
    struct Row {
        const char* name;
        std::vector<_GUID> resources;
        size_t count;
    } rows[] = {
        {"300 keep the first 256", std::vector<_GUID>(300, TestGuid(8)), 256},
        {"one null GUID clears", {_GUID{}}, 0},
        {"an empty array on none changes nothing", {}, 0},
        {"duplicates stay", {TestGuid(7), TestGuid(7)}, 2},
        {"an empty array clears", {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKwzParameterSet set = ResourcesSet(row.resources);
        ASSERT_TRUE(item->_SetProperty(set));
        EXPECT_EQ(item->GetResourceCount(), row.count);
    }
    // Both counts end at zero, which shows that replaced and cleared entries gave their references
    // back, including the repeated ones.
    EXPECT_EQ(Refs(TestGuid(7)), 0u);
    EXPECT_EQ(Refs(TestGuid(8)), 0u);
}

TEST_F(ResourceTest, StoredFormsKeepTheTask)
{
    // The start is not a calendar day but a special value two above PLVTASK_NO_DATE, which the XML
    // form writes as "Tomorrow".
    CKwzParameterSet set = TaskSet(PLVTASK_NO_DATE + 2, static_cast<uint64_t>(At(2030, 12, 25)), 1, 3, 75);
    set.Merge(ResourcesSet({TestGuid(7), TestGuid(8)}));
    auto* written = AttachItem<CPlvSomaResource>(head, &set);
    for (StoredForm form : {StoredForm::Binary, StoredForm::Xml}) {
        SCOPED_TRACE(form == StoredForm::Binary ? "binary" : "xml");
        auto* read = new CPlvSomaResource;
        // Inserted under a topic before loading, so the item can reach the map's signs, on which
        // its text and the reference counts depend.
        nerve._InsertSubSoma(Ctx(), Add(head, 2, "R"), nullptr, read);
        RoundTripForSheet(form, *written, *read);
        EXPECT_EQ(read->_GetResources(), written->_GetResources());
        EXPECT_EQ(read->GetStartDate(), PLVTASK_NO_DATE + 2);
        EXPECT_EQ(read->GetDueDate(), written->GetDueDate());
        EXPECT_EQ(read->GetDuration(), 3);
        EXPECT_EQ(read->GetCompletionRate(), 75);
        EXPECT_EQ(Shown(*read), Shown(*written));
    }
    // One reference from the written item and one from each of the two items read back.
    EXPECT_EQ(Refs(TestGuid(7)), 3u);
    const std::string xml = SavedItemXml(*written);
    EXPECT_NE(xml.find("m:startDate=\"Tomorrow\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("m:durationUnit=\"Day\""), std::string::npos) << xml;
}

TEST_F(ResourceTest, XmlWithoutRateOrDatesReadsZerosAndNone)
{
    auto* read = new CPlvSomaResource;
    nerve._InsertSubSoma(Ctx(), head, nullptr, read);
    LoadXmlForSheet("<m:root><m:resource m:durationUnit=\"Fortnight\"><m:resourceUUID/></m:resource></m:root>", *read);
    EXPECT_EQ(read->GetCompletionRate(), 0);
    EXPECT_EQ(read->GetDurationUnit(), 0);
    EXPECT_EQ(read->GetStartDate(), PLVTASK_NO_DATE);
    // An empty element is kept as a null GUID in the list, unlike a null GUID in a parameter set,
    // which clears it.
    EXPECT_EQ(read->_GetResources(), std::vector<_GUID>{_GUID{}});
}

TEST_F(ResourceTest, RecordHoldsTwentyNineBytesOfTaskAndABoundedCount)
{
    auto* item = AttachItem<CPlvSomaResource>(head);
    const Bytes empty = SavedItem(*item);
    CKwzParameterSet set = ResourcesSet({TestGuid(7)});
    ASSERT_TRUE(item->_SetProperty(set));
    Bytes bytes = SavedItem(*item);
    // One resource adds exactly the size of its GUID, so the count field is present even when the
    // list is empty.
    EXPECT_EQ(bytes.size() - empty.size(), sizeof(_GUID));
    // The record's fields end the body: n = 0, the resources, then the task's 25 bytes.
    const _GUID sign = TestGuid(7);
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&sign),
                          reinterpret_cast<const uint8_t*>(&sign) + sizeof sign);
    ASSERT_NE(at, bytes.end());
    // The 25 bytes match the task's fields: two dates of 8, a unit of 1, and duration and rate of
    // 4 each.
    EXPECT_EQ(bytes.end() - at, static_cast<std::ptrdiff_t>(sizeof(_GUID) + 25));
    // The four bytes before the GUID hold the count. Claiming 2 would need 32 bytes of GUIDs plus
    // 25 of task, 57 in total, but 41 remain. The reader then takes no resource at all, and the
    // sign keeps the single reference of the original item.
    const uint32_t lie = 2;
    std::memcpy(&*(at - 4), &lie, sizeof lie);
    auto* read = new CPlvSomaResource;
    nerve._InsertSubSoma(Ctx(), Add(head, 2, "R"), nullptr, read);
    LoadForSheet(bytes, *read);
    EXPECT_EQ(read->GetResourceCount(), 0u);
    EXPECT_EQ(Refs(sign), 1u);
}

TEST_F(ResourceTest, RenamesAndRefreshesReachTheItem)
{
    CKwzParameterSet set = ResourcesSet({TestGuid(7)});
    auto* item = AttachItem<CPlvSomaResource>(head, &set);
    // Changing the keyword does not touch the items; the map passes the change on, and the item
    // using that sign rebuilds its text.
    own.signs._GetSignItem(TestGuid(7))->_SetKeyword(L"Alicia");
    nerve._ApplySignChange(&own.signs, TestGuid(7), 1, false);
    EXPECT_EQ(Shown(*item), L"Team : Alicia");
    // Sign 8 exists but this item does not use it, so it reports no change.
    EXPECT_FALSE(item->_OnSignChanged(&own.signs, TestGuid(8), 1));
    // Without dates there is nothing a date refresh could change.
    EXPECT_FALSE(item->_OnSignRefresh(&own.signs, 2));
    EXPECT_FALSE(item->_OnSignRefresh(&own.signs, 1));
}

TEST_F(ResourceTest, CloneIntoAnotherSheetCopiesMissingResources)
{
    CKwzParameterSet set = ResourcesSet({TestGuid(7)});
    auto* item = AttachItem<CPlvSomaResource>(head, &set);
    BaseComObject<CPlvSheet> otherSheet;
    CPlvSheetNerve otherMap(&otherSheet);
    ASSERT_TRUE(otherMap._Init(nullptr, nullptr));
    SignedSheet other(otherSheet, &otherMap);
    // The other sheet has no sign for this GUID yet. Cloning in its context adds one to its
    // resource group, with the copy holding the single reference.
    CPlvCtrl* copy = item->_Clone(otherMap._GetRootNerveCtx());
    ASSERT_NE(copy, nullptr);
    auto* cloned = static_cast<CPlvSomaResource*>(static_cast<CPlvSomaComponent*>(copy));
    EXPECT_EQ(cloned->_GetResources(), item->_GetResources());
    EXPECT_EQ(other.signs._GetResourceGroup()->_FindSignItem(TestGuid(7))->_GetReferCount(), 1u);
    // The copy was not inserted into a map, so the test has to release it, in the context it was
    // made for, before deleting it.
    cloned->_ReleaseCtrl(otherMap._GetRootNerveCtx());
    delete cloned;
}

}  // namespace
