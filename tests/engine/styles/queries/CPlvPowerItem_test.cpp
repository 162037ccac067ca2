// One saved query: its parameter set, record 71 and "m:powerItem".
#include "engine/styles/queries/CPlvPowerItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/engine/styles/support/QueryFixtures.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// The reference is not const because _Serialize both writes and reads, depending on the block.
Bytes Written(CPlvPowerItem& item)
{
    return WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(item._Serialize(block)); });
}

// A query read from the first "m:powerItem" of an XML text into a query holding target.
CPlvPowerItem ReadQueryXml(const char* xml, CPlvPowerItem target = CPlvPowerItem())
{
    XmlTestDoc in(xml);
    CKwzComPtr<IKWZXMLNodeList> items(in.root->getElementsByTagName(L"m:powerItem"));
    // _SerializePLVX picks its element by index from the block's node list, so the list must be
    // set before the call. Index 0 is the first query.
    in.block._SetNodeList(items);
    target._SerializePLVX(in.block, 0);
    return target;
}

}  // namespace

TEST(CPlvPowerItem, ParameterSetCarriesEveryField)
{
    // The name is given 70 characters, and 60 of them are kept.
    CPlvPowerItem item = FullQuery(70);
    const PLVPOWERITEMPROPS& props = item._GetProps();
    EXPECT_EQ(std::wstring(props.name), std::wstring(60, L'q'));
    EXPECT_EQ(props.groups, 5u);
    EXPECT_EQ(props.markers.size(), 2u);
    // The top bit is set, so this value would turn negative if it passed through a signed type on
    // its way.
    EXPECT_EQ(props.startTo, 0xF000000000000001ull);
    EXPECT_EQ(props.taskByte, 9);
    EXPECT_EQ(props.reviewFrom, -5);
    EXPECT_EQ(props.otherItems, PLVPOWER_OTHER_NOTE | PLVPOWER_OTHER_ALERT);

    CKwzParameterSet out(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(item.GetProperties(out.GetInterface()));
    EXPECT_EQ(out.GetItemCount(), 17);
    // The item types matter to readers of the set: the review times are signed, as the -5 above
    // needs, and the start times are unsigned.
    EXPECT_EQ(out.GetType(PLVPOWER_MATCHING_MODE), KWZ_PARAM_UINT8);
    EXPECT_EQ(out.GetType(PLVPOWER_GROUPS), KWZ_PARAM_UINT32);
    EXPECT_EQ(out.GetType(PLVPOWER_START_FROM), KWZ_PARAM_UINT64);
    EXPECT_EQ(out.GetType(PLVPOWER_REVIEW_FROM), KWZ_PARAM_INT64);
    CKwzParameterArray types;
    ASSERT_TRUE(out.GetItemArray(PLVPOWER_REVIEW_TYPES, types));
    ASSERT_EQ(types.GetCount(), 2);
    EXPECT_EQ(std::wstring(types.GetString(1)), L"Überarbeitung");
    CPlvPowerItem copy;
    ASSERT_TRUE(copy._SetProperties(out));
    // The last argument is true here and false for records and XML, the two forms that do not
    // carry the task byte.
    ExpectSameQuery(copy, item, true);

    // Items the set lacks keep their fields, the lists included.
    CKwzParameterSet renamed(KwzCreateParameterSet(1), false);
    // The set holds the name and nothing else, so whatever else changes in the copy was changed
    // wrongly.
    renamed.SetString(PLVPOWER_NAME, L"renamed");
    ASSERT_TRUE(copy._SetProperties(renamed));
    EXPECT_EQ(std::wstring(copy._GetName()), L"renamed");
    EXPECT_EQ(copy._GetProps().markers.size(), 2u);
    EXPECT_EQ(copy._GetProps().reviewTypes.size(), 2u);
    // The limit of 60 holds for SetName too: 61 characters lose the last one.
    copy.SetName(std::wstring(61, L'n').c_str());
    EXPECT_EQ(std::wstring(copy.GetName()), std::wstring(60, L'n'));
}

TEST(CPlvPowerItem, RecordCarriesEveryFieldButTheTaskByte)
{
    CPlvPowerItem item = FullQuery(60);
    const Bytes bytes = Written(item);
    BlockReader reader(bytes);
    EXPECT_EQ(reader->PeekRecord(), 71u);
    CPlvPowerItem read;
    ASSERT_TRUE(read._Serialize(*reader));
    ExpectSameQuery(read, item, false);
    // The item written had 9. The record has no place for it, so a new query keeps its starting 0.
    EXPECT_EQ(read._GetProps().taskByte, 0);
    EXPECT_EQ(std::wstring(read._GetName()), std::wstring(60, L'q'));

    // A record without the trailing fields leaves the matching mode and the groups, and
    // a list read replaces the list held.
    CPlvPowerItem target = FullQuery();
    const Bytes old = WrittenBlock([](CKwzDataBlock& block) {
        WriteOldQueryRecord(block, 1, [](CKwzDataBlock& b) {
            // The review types are a count followed by that many texts, here a single one.
            b << 1u;
            b.WriteString(L"Final", -1);
        });
    });
    BlockReader oldReader(old);
    ASSERT_TRUE(target._Serialize(*oldReader));
    const PLVPOWERITEMPROPS& props = target._GetProps();
    EXPECT_EQ(std::wstring(props.name), L"old");
    EXPECT_EQ(props.matchingMode, 2);
    EXPECT_EQ(props.groups, 5u);
    EXPECT_EQ(props.duration, 60u);
    // The target held two markers and the record has one. The list is replaced, not extended.
    ASSERT_EQ(props.markers.size(), 1u);
    EXPECT_EQ(props.markers[0].Data1, QueryGuid(4).Data1);
    ASSERT_EQ(props.reviewTypes.size(), 1u);
    EXPECT_EQ(std::wstring(props.reviewTypes[0]), L"Final");
}

TEST(CPlvPowerItem, RecordCountsBeyondItsBytesAreRefused)
{
    // Each row claims more data than the record holds: a marker count of 4294967295, a type count
    // of 2147483647, and a single type whose length says 500 characters with none following.
    const struct {
        const char* name;
        uint32_t markers;
        uint32_t types;
    } cases[] = {
        {"markers", 0xFFFFFFFFu, 0},
        {"review types", 1, 0x7FFFFFFFu},
        {"a text longer than the record", 1, 1},
    };
    for (const auto& row : cases) {
        const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
            WriteOldQueryRecord(block, row.markers,
                                [&](CKwzDataBlock& b) { b << row.types << static_cast<unsigned short>(500); });
        });
        CPlvPowerItem target = FullQuery();
        BlockReader reader(bytes);
        EXPECT_FALSE(target._Serialize(*reader)) << row.name;
        // A refused record leaves the query exactly as it was, the task byte included, so fields
        // read before the bad count must not reach it.
        ExpectSameQuery(target, FullQuery(), true);
    }
}

TEST(CPlvPowerItem, ElementCarriesEveryFieldButTheTaskByte)
{
    CPlvPowerItem item = FullQuery(60);
    XmlTestDoc out;
    item._SerializePLVX(out.block, 0);
    const std::string xml = out.Out();
    // Groups 5: the two markers, in bit order, before the criteria.
    EXPECT_NE(xml.find("m:nameSize=\"60\""), std::string::npos) << xml;
    // Groups 5 is 1 + 4, so two empty elements are written, the lower bit first.
    EXPECT_NE(xml.find("<MapMarker /><Review /><m:powerMapMarker m:match=\"1\" m:size=\"2\">"), std::string::npos)
        << xml;
    // The time is written as signed hexadecimal: 0xF000000000000001 is 2^64 minus
    // 0x0FFFFFFFFFFFFFFF, hence the minus sign and fifteen digits.
    EXPECT_NE(xml.find("m:startTimeTo=\"-fffffffffffffff\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("m:durationCompare=\"Less\" m:duration=\"480\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<m:powerOther m:match=\"MatchAll\"><Note /><Alert /></m:powerOther>"), std::string::npos)
        << xml;

    const CPlvPowerItem read = ReadQueryXml(xml.c_str());
    ExpectSameQuery(read, item, false);
    EXPECT_EQ(std::wstring(read._GetName()), std::wstring(60, L'q'));
}

TEST(CPlvPowerItem, ElementReadingOfOlderAndOddDocuments)
{
    const CPlvPowerItem held = FullQuery();
    // A number in "m:durationCompare" is the duration.
    CPlvPowerItem read =
        ReadQueryXml("<m:root><m:powerItem><m:powerTask m:durationCompare=\"250\"/></m:powerItem></m:root>", held);
    // The attribute holds 250 where a comparison word is expected. The number goes to the
    // duration, and the comparison keeps the 2 it had.
    EXPECT_EQ(read._GetProps().duration, 250u);
    EXPECT_EQ(read._GetProps().durationCompare, 2);
    // Missing criteria elements keep their fields; groups and other items only add bits.
    EXPECT_EQ(read._GetProps().markers.size(), 2u);
    EXPECT_EQ(read._GetProps().groups, 5u);
    // The matching mode does not follow the rule for criteria: the held query had 2, and an
    // element without the attribute sets it to 0.
    EXPECT_EQ(read._GetProps().matchingMode, 0);

    // A count above the entries present gives empty entries, a few at most.
    read = ReadQueryXml(
        "<m:root><m:powerItem><m:powerMapMarker m:size=\"3\">"
        "<m:uuid m:val=\"{11111111-2222-3333-0102-030405060708}\"/><m:uuid/>"
        "</m:powerMapMarker><m:powerReview m:size=\"65535\"><m:type m:val=\"a\"/></m:powerReview>"
        "<m:powerOther m:match=\"Sometimes\"><Alert/></m:powerOther></m:powerItem></m:root>",
        held);
    const PLVPOWERITEMPROPS& props = read._GetProps();
    // The size says 3 and two entries are present, so the third is filled up with an empty id. The
    // second, which has no value, reads as empty too.
    ASSERT_EQ(props.markers.size(), 3u);
    EXPECT_EQ(props.markers[0].Data1, 0x11111111u);
    const _GUID none{};
    EXPECT_EQ(std::memcmp(&props.markers[1], &none, sizeof none), 0);
    EXPECT_EQ(std::memcmp(&props.markers[2], &none, sizeof none), 0);
    // The size claims 65535 for one entry present. Padding stops at 16 more, so a false count
    // cannot make the list grow without limit.
    EXPECT_LE(props.reviewTypes.size(), 1u + 16u);
    EXPECT_EQ(std::wstring(props.reviewTypes[0]), L"a");
    EXPECT_EQ(props.otherMatch, 1);
    // The element names only the alert. The note bit comes from the held query, because reading
    // adds bits and removes none.
    EXPECT_EQ(props.otherItems, PLVPOWER_OTHER_NOTE | PLVPOWER_OTHER_ALERT);
}
