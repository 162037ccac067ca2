// Saved queries for the tests: one with every field set, a comparison of two queries
// field by field, and the record 71 that documents without the matching mode and the
// criteria groups hold.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/styles/queries/CPlvPowerItem.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"

inline _GUID QueryGuid(uint8_t n)
{
    return _GUID{0x11111111u * n, 0x2222, 0x3333, {n, 1, 2, 3, 4, 5, 6, 7}};
}

// Every field set, the name to nameLength characters.
inline CPlvPowerItem FullQuery(size_t nameLength = 12)
{
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetString(PLVPOWER_NAME, std::wstring(nameLength, L'q').c_str());
    set.SetUInt(PLVPOWER_MATCHING_MODE, KWZ_PARAM_UINT8, 2);
    set.SetUInt(PLVPOWER_GROUPS, KWZ_PARAM_UINT32, 5);
    set.SetUInt(PLVPOWER_MARKER_MATCH, KWZ_PARAM_UINT8, 1);
    CKwzParameterArray markers;
    set.CreateItemArray(PLVPOWER_MARKERS, 2, markers);
    markers.SetGUID(0, QueryGuid(1));
    markers.SetGUID(1, QueryGuid(2));
    set.SetUInt64(PLVPOWER_START_FROM, KWZ_PARAM_UINT64, 0x1122334455667788ull);
    set.SetUInt64(PLVPOWER_START_TO, KWZ_PARAM_UINT64, 0xF000000000000001ull);
    set.SetUInt64(PLVPOWER_END_FROM, KWZ_PARAM_UINT64, 3);
    set.SetUInt64(PLVPOWER_END_TO, KWZ_PARAM_UINT64, 4);
    set.SetUInt(PLVPOWER_DURATION_COMPARE, KWZ_PARAM_UINT8, 2);
    set.SetUInt(PLVPOWER_DURATION, KWZ_PARAM_UINT32, 480);
    set.SetUInt(PLVPOWER_TASK_BYTE, KWZ_PARAM_UINT8, 9);
    CKwzParameterArray types;
    set.CreateItemArray(PLVPOWER_REVIEW_TYPES, 2, types);
    types.SetString(0, L"Draft");
    types.SetString(1, L"Überarbeitung");
    set.SetUInt64(PLVPOWER_REVIEW_FROM, KWZ_PARAM_INT64, static_cast<uint64_t>(-5));
    set.SetUInt64(PLVPOWER_REVIEW_TO, KWZ_PARAM_INT64, 77);
    set.SetUInt(PLVPOWER_OTHER_ITEMS, KWZ_PARAM_UINT32, PLVPOWER_OTHER_NOTE | PLVPOWER_OTHER_ALERT);
    set.SetUInt(PLVPOWER_OTHER_MATCH, KWZ_PARAM_UINT8, 1);
    CPlvPowerItem item;
    item._SetProperties(set);
    return item;
}

// The fields of two queries agree; the task byte only when asked.
inline void ExpectSameQuery(const CPlvPowerItem& a, const CPlvPowerItem& b, bool withTaskByte)
{
    const PLVPOWERITEMPROPS& x = a._GetProps();
    const PLVPOWERITEMPROPS& y = b._GetProps();
    EXPECT_EQ(std::wstring(x.name), std::wstring(y.name));
    EXPECT_EQ(x.matchingMode, y.matchingMode);
    EXPECT_EQ(x.groups, y.groups);
    EXPECT_EQ(x.markerMatch, y.markerMatch);
    ASSERT_EQ(x.markers.size(), y.markers.size());
    for (size_t i = 0; i < x.markers.size(); ++i)
        EXPECT_EQ(std::memcmp(&x.markers[i], &y.markers[i], sizeof(_GUID)), 0) << "marker " << i;
    EXPECT_EQ(x.startFrom, y.startFrom);
    EXPECT_EQ(x.startTo, y.startTo);
    EXPECT_EQ(x.endFrom, y.endFrom);
    EXPECT_EQ(x.endTo, y.endTo);
    EXPECT_EQ(x.durationCompare, y.durationCompare);
    EXPECT_EQ(x.duration, y.duration);
    if (withTaskByte) {
        EXPECT_EQ(x.taskByte, y.taskByte);
    }
    ASSERT_EQ(x.reviewTypes.size(), y.reviewTypes.size());
    for (size_t i = 0; i < x.reviewTypes.size(); ++i)
        EXPECT_EQ(std::wstring(x.reviewTypes[i]), std::wstring(y.reviewTypes[i])) << "review type " << i;
    EXPECT_EQ(x.reviewFrom, y.reviewFrom);
    EXPECT_EQ(x.reviewTo, y.reviewTo);
    EXPECT_EQ(x.otherItems, y.otherItems);
    EXPECT_EQ(x.otherMatch, y.otherMatch);
}

// Record 71 as documents hold it without the fields that follow the review types: name
// "old", marker match 1, two dates, one marker and one review type, and then the given
// raw tail.
template <class Tail>
void WriteOldQueryRecord(CKwzDataBlock& block, uint32_t markerCount, Tail tail)
{
    block.BeginRecord(71);
    block << 60u;
    for (wchar_t c : std::wstring(L"old") + std::wstring(57, L'\0'))
        block << c;
    block << static_cast<unsigned char>(1);
    for (int i = 0; i < 4; ++i)
        block << static_cast<long long>(i);
    block << static_cast<unsigned char>(3) << 60u << 7LL << 8LL << 2u << static_cast<unsigned char>(0);
    block << markerCount << QueryGuid(4);
    tail(block);
    block.EndRecord();
}
