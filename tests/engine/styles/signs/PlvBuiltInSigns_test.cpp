/*
 * Checks the table of built-in signs and the search by name. A search returns an entry by value,
 * and a name that is not found gives one with a null name and the number 0.
 */
#include "engine/styles/signs/PlvBuiltInSigns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(BuiltInSignsTest, NamesFindTheirEntryExactly)
{
    struct Case {
        const wchar_t* name;
        uint32_t first;
        uint32_t number;
    };
    const Case cases[] = {
        {L"SystemGroup", 1, 20},
        {L"SystemIconImageFail", 20, 20},
        {L"PriorityGroup", 99, 7},
        {L"Priority9", 109, 7},
        {L"Complete100", 300, 7},
        {L"Complete35", 235, 7},
        {L"SmileysFurious", 306, 7},
        {L"FlagBlack", 348, 7},
        {L"SingleAlarm", 369, 5},
        {L"GeneralGroup", 501, 5},
        {L"systemgroup", 0, 0},
        {L"Priority10", 0, 0},
        {L"", 0, 0},
    };
    for (const Case& c : cases) {
        const PLVBUILTINSIGNINFO entry = PlvFindBuiltInSign(c.name);
        EXPECT_EQ(entry.guid, (_GUID{c.first, 0, 0, {}})) << std::wstring(c.name).size();
        EXPECT_EQ(entry.number, c.number);
        EXPECT_EQ(entry.name == nullptr, c.number == 0);
    }
    EXPECT_EQ(PlvFindBuiltInSign(nullptr).name, nullptr);
}

TEST(BuiltInSignsTest, TheTableHoldsSixtyNineDistinctEntriesAndATerminator)
{
    const PLVBUILTINSIGNINFO* table = PlvGetBuiltInSigns();
    // A set drops duplicates, so its size equals the count only if no two entries share the first
    // field of their GUID.
    std::set<uint32_t> numbers;
    size_t count = 0;
    for (; table[count].name != nullptr; ++count)
        numbers.insert(table[count].guid.Data1);
    EXPECT_EQ(count, PLV_BUILTIN_SIGN_COUNT);
    EXPECT_EQ(numbers.size(), PLV_BUILTIN_SIGN_COUNT);
    EXPECT_EQ(table[count].guid, _GUID{});
    EXPECT_EQ(table[count].number, 0u);
}
