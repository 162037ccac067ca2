// Tab definitions: sorted stops, the unit rule, parameter arrays, the search for the
// next stop and the record form.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/text/para/CPlvTabDef.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// The lowest bit of a position is its unit. Even values are twice an absolute distance, so 6000
// stands for 3000 units; odd values are relative, twice the hundredths of a character plus 1, so
// 2001 stands for ten characters.
KWZTABITEM Stop(int32_t position, uint8_t type = KWZ_TAB_LEFT, uint8_t leader = 0, uint16_t extra = 0)
{
    return KWZTABITEM{position, type, leader, extra};
}

// Returns the positions in stored order and as stored, unit bit included, so sorting and the
// rejection of a list can both be checked.
std::vector<int32_t> Positions(const CPlvTabDef& tabs)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < tabs._GetTabItemCount(); ++i)
        out.push_back(tabs._GetTabItem(i)->position);
    return out;
}

// A parameter set holding an array of count values (position, leader, type), the
// positions 2000, 4000, ... and leader 1, type 2.
CKwzParameterSet ArraySet(int64_t count)
{
    CKwzParameterSet set(PlvCreateParameterSetInline(1), false);
    CKwzParameterArray array;
    set.CreateItemArray(PLV_TSP_ITEMS, count, array);
    // Index 3 starts the second stop with 2000 * (1 + 1) = 4000. A count that is no multiple of
    // three ends in an incomplete stop. The leader comes before the type here, the reverse of
    // KWZTABITEM.
    for (int64_t i = 0; i < count; ++i)
        array.SetInt(i, KWZ_PARAM_LONG, i % 3 == 0 ? static_cast<int32_t>(2000 * (i / 3 + 1)) : i % 3 == 1 ? 1 : 2);
    return set;
}

TEST(TabDef, EntryZeroHasNoStops)
{
    CKwzShapeTbl<CPlvTabDef>& table = *GetPlvTabDefTbl();
    ASSERT_TRUE(table._Init());
    EXPECT_EQ(table._Get(0)->_GetTabItemCount(), 0);
    // An index beyond the last stop gives null.
    EXPECT_EQ(table._Get(0)->_GetTabItem(0), nullptr);
    CPlvTabDef tabs;
    const KWZTABITEM stops[] = {Stop(6000)};
    tabs._SetTabItems(stops, 1);
    const int32_t id = table._New(tabs);
    EXPECT_GT(id, 0);
    // Equal definitions share an entry, so adding the same stops again returns the first id, and a
    // definition without stops is entry 0.
    EXPECT_EQ(table._New(tabs), id);
    EXPECT_EQ(table._New(CPlvTabDef()), 0);
    table._Exit();
}

TEST(TabDef, StopsAreSortedAndMayNotMixUnits)
{
    CPlvTabDef tabs;
    const KWZTABITEM stops[] = {Stop(9000), Stop(3000, KWZ_TAB_RIGHT), Stop(5000)};
    ASSERT_TRUE(tabs._SetTabItems(stops, 3));
    EXPECT_EQ(Positions(tabs), (std::vector<int32_t>{3000, 5000, 9000}));
    // Sorting moves whole stops: the right type travels with 3000 to the front.
    EXPECT_EQ(tabs._GetTabItem(0)->type, KWZ_TAB_RIGHT);

    // 3000 is even and 3001 odd, so the list mixes absolute and relative stops. It is refused as a
    // whole and the earlier stops stay.
    const KWZTABITEM mixed[] = {Stop(3000), Stop(3001)};
    EXPECT_FALSE(tabs._SetTabItems(mixed, 2));
    EXPECT_EQ(Positions(tabs), (std::vector<int32_t>{3000, 5000, 9000}));

    // Two odd positions share a unit, so a list of relative stops alone is accepted.
    const KWZTABITEM relative[] = {Stop(401), Stop(201)};
    ASSERT_TRUE(tabs._SetTabItems(relative, 2));
    EXPECT_EQ(Positions(tabs), (std::vector<int32_t>{201, 401}));
    // A null list with a count is refused and leaves the two stops in place.
    EXPECT_FALSE(tabs._SetTabItems(nullptr, 2));
    EXPECT_EQ(tabs._GetTabItemCount(), 2);
}

TEST(TabDef, ParameterArrays)
{
    struct Case {
        int64_t values;
        int32_t expectedStops;
    };
    // Seven values make two whole stops and the odd value is dropped. 900 values would make 300
    // stops, but 255 is the limit. With 0 or 2 values there is no whole stop, so the one set
    // beforehand stays.
    for (const Case& c : {Case{7, 2}, Case{900, 255}, Case{0, 1}, Case{2, 1}}) {
        CPlvTabDef tabs;
        const KWZTABITEM first[] = {Stop(100)};
        tabs._SetTabItems(first, 1);
        EXPECT_TRUE(tabs._SetParameterSet(ArraySet(c.values)));
        EXPECT_EQ(tabs._GetTabItemCount(), c.expectedStops) << c.values;
        if (c.values >= 3) {
            EXPECT_EQ(tabs._GetTabItem(0)->position, 2000);
            EXPECT_EQ(tabs._GetTabItem(0)->leader, 1);
            EXPECT_EQ(tabs._GetTabItem(0)->type, 2);
        }
    }
    // No array at all leaves the stops too.
    CPlvTabDef tabs;
    CKwzParameterSet empty(PlvCreateParameterSetInline(1), false);
    // A definition without stops writes no array at all, and reading such a set back succeeds.
    EXPECT_TRUE(tabs._GetParameterSet(empty));
    EXPECT_FALSE(empty.ItemExist(PLV_TSP_ITEMS));
    EXPECT_TRUE(tabs._SetParameterSet(empty));
    // A default-constructed set is refused, unlike one that exists but holds no array.
    EXPECT_FALSE(tabs._SetParameterSet(CKwzParameterSet()));
}

TEST(TabDef, ParameterRoundTrip)
{
    CPlvTabDef tabs;
    const KWZTABITEM stops[] = {Stop(6000, KWZ_TAB_DECIMAL, 3), Stop(-2000, KWZ_TAB_CENTER, 1)};
    ASSERT_TRUE(tabs._SetTabItems(stops, 2));
    CKwzParameterSet set(PlvCreateParameterSetInline(1), false);
    ASSERT_TRUE(tabs._GetParameterSet(set));
    CKwzParameterArray array;
    ASSERT_TRUE(set.GetItemArray(PLV_TSP_ITEMS, array));
    EXPECT_EQ(array.GetCount(), 6);
    // The stops were sorted when set, so -2000 comes first although it was given second.
    EXPECT_EQ(array.GetInt(0), -2000);
    EXPECT_EQ(array.GetInt(1), 1);
    EXPECT_EQ(array.GetInt(2), KWZ_TAB_CENTER);
    CPlvTabDef back;
    ASSERT_TRUE(back._SetParameterSet(set));
    // The array has three values per stop and no place for `extra`; the definitions compare equal
    // because it is 0 in both stops.
    EXPECT_TRUE(back == tabs);
}

TEST(TabDef, NextStop)
{
    struct Case {
        int32_t start;
        int32_t end;
        int32_t decimal;
        int32_t expected;
        uint8_t type;
    };
    // Left stop at 3000 and right stop at 5000 (position values 6000 and 10000), then a
    // centre stop at 7000 and a decimal stop at 9000.
    const Case cases[] = {
        {2999, 2999, 0, 3000, KWZ_TAB_LEFT},       {3000, 4000, 0, 5000, KWZ_TAB_RIGHT},
        {3000, 5000, 0, 7000, KWZ_TAB_CENTER},     {3000, 11000, 0, 9000, KWZ_TAB_DECIMAL},
        {3000, 11000, 9000, 4000, KWZ_TAB_LEFT},   {4100, 20000, 20000, 8000, KWZ_TAB_LEFT},
        {8000, 20000, 20000, 12000, KWZ_TAB_LEFT},
    };
    CPlvTabDef tabs;
    // The last stop, at 9001, has type 7, which the search never returns: the fifth case goes on
    // to the default stops.
    const KWZTABITEM stops[] = {Stop(6000, KWZ_TAB_LEFT, 2, 9), Stop(10000, KWZ_TAB_RIGHT), Stop(14000, KWZ_TAB_CENTER),
                                Stop(18000, KWZ_TAB_DECIMAL), Stop(18002, 7)};
    ASSERT_TRUE(tabs._SetTabItems(stops, 5));
    for (const Case& c : cases) {
        // The result starts with values no case expects, so a field that is not written shows up.
        KWZTABITEM result = Stop(-1, 9, 9, 9);
        ASSERT_TRUE(tabs._FindNextTab(nullptr, nullptr, c.start, c.end, c.decimal, result));
        EXPECT_EQ(result.position, c.expected) << c.start << " " << c.end << " " << c.decimal;
        EXPECT_EQ(result.type, c.type) << c.start;
    }
    KWZTABITEM result{};
    ASSERT_TRUE(tabs._FindNextTab(nullptr, nullptr, 0, 0, 0, result));
    // Leader and extra come from the stop that was found, not just position and type.
    EXPECT_EQ(result.leader, 2);
    EXPECT_EQ(result.extra, 9);

    // Relative stops: 10 characters (1000 hundredths) is 5000 units.
    CPlvTabDef relative;
    const KWZTABITEM chars[] = {Stop(1000 * 2 + 1)};
    ASSERT_TRUE(relative._SetTabItems(chars, 1));
    // With both pointers null, ten characters measure 5000 units, so each counts as 500.
    ASSERT_TRUE(relative._FindNextTab(nullptr, nullptr, 100, 200, 0, result));
    EXPECT_EQ(result.position, 5000);
}

TEST(TabDef, RecordRoundTrip)
{
    CPlvTabDef tabs;
    const KWZTABITEM stops[] = {Stop(6000, KWZ_TAB_DECIMAL, 3, 0xBEEF), Stop(2000, KWZ_TAB_RIGHT, 1, 7)};
    ASSERT_TRUE(tabs._SetTabItems(stops, 2));
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(tabs._Serialize(block)); });
    // Four bytes of record header, eight for the word and the count, then eight for each stop.
    ASSERT_EQ(bytes.size(), 4u + 8u + 2 * 8u);
    EXPECT_EQ(bytes[0], PLV_TAG_TABDEF);
    KWZTABITEM first{};
    // Offset 12 is 4 + 8, the first stop behind the word and the count. The stops are written in
    // sorted order, so it is the one at 2000.
    std::memcpy(&first, bytes.data() + 12, sizeof first);
    EXPECT_TRUE(first == Stop(2000, KWZ_TAB_RIGHT, 1, 7));

    BlockReader reader(bytes);
    CPlvTabDef back;
    ASSERT_TRUE(back._Serialize(*reader));
    EXPECT_TRUE(back == tabs);
    BlockReader again(bytes);
    CPlvTabDef same;
    ASSERT_TRUE(same._SerializeWithShapes(*again));
    EXPECT_TRUE(same == tabs);
}

TEST(TabDef, CountsBeyondTheRecordAreRefused)
{
    CPlvTabDef tabs;
    const KWZTABITEM stops[] = {Stop(2000)};
    ASSERT_TRUE(tabs._SetTabItems(stops, 1));
    // The record has room for one stop of eight bytes. A count of 3 asks for more than that, -1 is
    // negative, and 0x7FFFFFFF times 8 no longer fits in 32 bits.
    for (int32_t count : {3, -1, 0x7FFFFFFF}) {
        const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
            block.BeginRecord(PLV_TAG_TABDEF);
            block << 5u << count << 4000 << 0u;
            block.EndRecord();
        });
        BlockReader reader(bytes);
        EXPECT_FALSE(tabs._Serialize(*reader)) << count;
        // A refused record changes nothing: the stop at 2000 stays, and the word is still 0
        // although the 5 stood in front of the bad count.
        EXPECT_EQ(Positions(tabs), std::vector<int32_t>{2000});
        EXPECT_EQ(tabs._GetWord(), 0u);

        // In throw mode the same record raises a uint32_t instead of returning false. The mode
        // outlasts the call, so the previous one is put back for whatever runs next.
        const bool previous = KwzSetThrowMode(true);
        BlockReader throwing(bytes);
        EXPECT_THROW(tabs._Serialize(*throwing), uint32_t);
        KwzSetThrowMode(previous);
    }
}

TEST(TabDef, XmlRoundTripKeepsTheWordAndTheStopsAsStored)
{
    // Only a record gives a word, or stops unsorted and of both units.
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& block) {
        block.BeginRecord(PLV_TAG_TABDEF);
        block << 0xC0FFEEu << 4;
        // Reading a record neither sorts nor checks units: 9001 is odd, -4000 even, and they are
        // out of order. Extreme values such as INT32_MIN and 0xFFFF must survive the XML
        // unchanged.
        for (const KWZTABITEM& item : {Stop(9001, 255, 7, 0xFFFF), Stop(-4000, KWZ_TAB_CENTER), Stop(INT32_MIN, 4, 200),
                                       Stop(59, KWZ_TAB_DECIMAL, 1, 2)})
            block << item.position << item.type << item.leader << item.extra;
        block.EndRecord();
    });
    BlockReader reader(bytes);
    CPlvTabDef stored;
    ASSERT_TRUE(stored._Serialize(*reader));
    CPlvTabDef sorted;
    const KWZTABITEM stops[] = {Stop(6000, KWZ_TAB_RIGHT, 3), Stop(2000)};
    ASSERT_TRUE(sorted._SetTabItems(stops, 2));

    CPlvTabDef empty;
    // Three sources: stops as a record left them, stops sorted by the setter, and none at all.
    for (CPlvTabDef* tabs : {&stored, &sorted, &empty}) {
        CPlvTabDef& original = *tabs;
        XmlTestDoc xml;
        original._SerializePLVX(xml.block, 3);
        const std::string text = xml.Out();
        EXPECT_NE(text.find("<m:tabdef m:id=\"3\" m:word=\"" + std::to_string(original._GetWord()) + "\""),
                  std::string::npos)
            << text;
        XmlTestDoc in(text.c_str());
        // The element has to be entered before the definition reads its attributes and stops.
        ASSERT_TRUE(in.Enter(L"m:tabdef"));
        // Into a definition with other stops: the element's stops replace them.
        CPlvTabDef back;
        // The stop set beforehand matters most for the empty definition: reading it must remove
        // that stop, not merely add nothing.
        ASSERT_TRUE(back._SetTabItems(stops, 1));
        back._SerializePLVX(in.block, 0);
        EXPECT_TRUE(back == original) << text;
    }
}

}  // namespace
