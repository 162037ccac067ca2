/*
 * Checks the XML text form of parameter sets in both directions, with KwzParamSetToXML filling an
 * element and KwzParamSetFromXML reading one back. Round-trip cases go through ThroughText, which
 * prints the element and parses that text again, so printing and escaping are tested along with
 * the element tree. Reading treats bad input in two ways: a flaw in a single item is skipped or
 * read as far as it goes, while an array whose count or element ids do not fit its children makes
 * the whole read fail and leaves the target set as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "params/PlvHostIds.h"
#include "params/forms/KwzParamSetXML.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/xml/XMLite.h"
#include "tests/params/support/NewParameterSet.h"
#include "tests/params/support/TestBinDataManager.h"

using namespace CommonMain::XMLite;

namespace {

// Neighbouring bytes all differ, so a swapped byte or field would show in the printed form. The
// first two bytes of the last member form the fourth group, 0123.
const _GUID kXmlGuid{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

// Writes the set, prints and parses the text again, and reads it into a new set.
CKwzParameterSet ThroughText(const CKwzParameterSet& set, IKwzBinDataManager* manager, CKwzStringW* text = nullptr)
{
    XMLNode written;
    KwzParamSetToXML(&written, set);
    const CKwzStringW xml = written.GetXML(XMLDefaultWriteOptions());
    if (text)
        *text = xml;
    XMLNode parsed;
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a set. After a failed parse the helper therefore still goes on to
    // read.
    EXPECT_NE(parsed.Load(xml, XMLDefaultParseSettings()), nullptr);
    CKwzParameterSet read;
    KwzParamSetFromXML(&parsed, read, manager);
    return read;
}

// Each case stores a raw word, checks its text and then checks that type and word survive the
// round trip. The 32-bit word 0xFFFFFFFF prints as -1 even for an unsigned type, so the text shows
// the signed value. Floating types print their bit pattern as an integer, which avoids any
// rounding: 1.0f is 0x3F800000 and prints as 1065353216.
TEST(KwzParamSetXML, NumbersAreWrittenAsDecimalTextAndReadBackExactly)
{
    struct Case {
        uint16_t type;
        uint64_t word;
        const wchar_t* text;
    };
    // The KWZ_PARAM_UINT64 row would expose a cut to 32 bits: 0xff0000ff000000 has bits in both
    // halves, and its low half alone is 0xff000000.
    const Case cases[] = {
        {KWZ_PARAM_UINT32, 0xFFFFFFFFu, L"-1"},
        {KWZ_PARAM_INT8, 0xFFFFFFFFu, L"-1"},
        {KWZ_PARAM_UINT16, 3, L"3"},
        {KWZ_PARAM_UINT64, 0xff0000ff000000ULL, L"71776123339407360"},
        {KWZ_PARAM_INT64, static_cast<uint64_t>(-2), L"-2"},
        {KWZ_PARAM_FLOAT, 0x3F800000u, L"1065353216"},                      // 1.0f
        {KWZ_PARAM_DOUBLE, 0x3FF0000000000000ULL, L"4607182418800017408"},  // 1.0
        {KWZ_PARAM_DOUBLE, 0x3FE0000000000000ULL, L"4602678819172646912"},  // 0.5
        {77, 5, L"5"},  // a code outside the table is a 32-bit number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " word " << c.word);
        CKwzParameterSet set = NewSet(1);
        CKwzParam value;
        value.InitUInt64(c.type, c.word);
        ASSERT_TRUE(set.SetItemValue(16384, value));
        XMLNode element;
        KwzParamSetToXML(&element, set);
        // A failed count must stop the test here, since the next line takes child 0.
        ASSERT_EQ(element.GetChildCount(), 1);
        EXPECT_STREQ(element.GetChild(0)->value, c.text);

        const CKwzParameterSet read = ThroughText(set, nullptr);
        EXPECT_EQ(read.GetType(16384), c.type);
        EXPECT_EQ(read.GetItemParam(16384)->value, c.word);
    }
}

// Compares the printed text as a whole, so attribute order, tabs and line breaks count as part of
// the format.
TEST(KwzParamSetXML, ElementsAndAttributesFollowTheLayout)
{
    CKwzParameterSet set = NewSet(538);
    set.SetUInt(16384, KWZ_PARAM_UINT8, 3);
    CKwzParameterSet nested;
    ASSERT_TRUE(set.CreateItemSet(16385, PLVSET_PICTURE, nested));
    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(16386, 2, array));
    // Element 0 stays unset on purpose. It is still written, as type 0 with the text 0, so the
    // array has as many child elements as its count of 2 says.
    array.SetString(1, L"a<b");
    set.SetGUID(16387, kXmlGuid);

    XMLNode element;
    KwzParamSetToXML(&element, set);
    const CKwzStringW xml = element.GetXML(XMLDefaultWriteOptions());
    // Items stand directly under their set, but a nested set gets a SET element of its own inside
    // the ITEM. An array has no such wrapper: its elements are the ITEM's children, numbered from
    // 0.
    const std::wstring expected =
        L"\n<SET sid=\"538\" itemcount=\"4\" >"
        L"\n\t<ITEM id=\"16384\" type=\"6\" >3</ITEM>"
        L"\n\t<ITEM id=\"16385\" type=\"32768\" >\n\t\t<SET sid=\"539\" itemcount=\"0\" />\n\t</ITEM>"
        L"\n\t<ITEM id=\"16386\" type=\"32769\" count=\"2\" >"
        L"\n\t\t<ITEM id=\"0\" type=\"0\" >0</ITEM>"
        L"\n\t\t<ITEM id=\"1\" type=\"1\" >a&lt;b</ITEM>\n\t</ITEM>"
        L"\n\t<ITEM id=\"16387\" type=\"14\" >{01234567-89AB-CDEF-0123-456789ABCDEF}</ITEM>"
        L"\n</SET>";
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(xml)), expected);
}

TEST(KwzParamSetXML, ASetTreeRoundTripsToAnEquivalentSet)
{
    TestBinDataManager manager;
    CKwzParameterSet set = NewSet(70000);  // the text form keeps the whole set id
    set.SetString(1, L"text \U0001F600 & <more>");
    // An empty string must come back as a string item and not vanish, which the type check on item
    // 2 confirms further down.
    set.SetString(2, L"");
    set.SetGUID(3, kXmlGuid);
    set.SetDouble(4, KWZ_PARAM_DOUBLE, -0.1);
    set.SetFloat(5, KWZ_PARAM_FLOAT, 3.25f);
    set.SetInt(6, KWZ_PARAM_INT32, -7);
    // As a signed number this word is the lowest 64-bit value, whose magnitude does not fit a
    // positive signed 64-bit integer.
    set.SetUInt64(7, KWZ_PARAM_INT64, 0x8000000000000000ULL);
    set.SetBinData(8, 44, &manager);
    set.SetUInt(0x12345, KWZ_PARAM_UINT32, 1);  // wider than 16 bits: written whole
    CKwzParameterSet nested;
    ASSERT_TRUE(set.CreateItemSet(9, 600, nested));
    nested.SetString(1, L"inner");
    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(10, 3, array));
    array.SetInt(0, KWZ_PARAM_INT16, -3);
    array.SetBinData(1, 45, &manager);
    CKwzParameterArray inner;
    ASSERT_TRUE(nested.CreateItemArray(2, 0, inner));

    CKwzStringW text;
    const CKwzParameterSet read = ThroughText(set, &manager, &text);
    ASSERT_FALSE(read.IsEmpty());
    EXPECT_EQ(read.GetSetID(), 70000u);
    // Equivalence is asked from both sides, so an item that just one of the sets has cannot slip
    // through if the comparison walks one set's items.
    EXPECT_TRUE(read.IsEquivalent(set, nullptr));
    EXPECT_TRUE(set.IsEquivalent(read, nullptr));
    EXPECT_NE(std::wstring(static_cast<const wchar_t*>(text)).find(L"id=\"74565\""), std::wstring::npos);
    EXPECT_EQ(read.GetType(2), KWZ_PARAM_STRING);
    EXPECT_EQ(manager.Refs(44), 2);  // the read item holds a reference of its own
    EXPECT_EQ(manager.Refs(45), 2);
}

TEST(KwzParamSetXML, ReadingIsForgivingAboutItsInput)
{
    // The ITEM with id 1 has no type and the next has no id, so both are dropped, and the comment
    // is passed over. "12abc" gives its leading number, 12. An array without a count and without
    // children becomes an empty array, and a GUID text that is malformed still makes an item of
    // the GUID type.
    const wchar_t* text =
        L"<SET sid=\"12\">"
        L"<ITEM id=\"1\">no type</ITEM>"
        L"<ITEM type=\"4\">no id</ITEM>"
        L"<!-- a comment -->"
        L"<ITEM id=\"2\" type=\"4\">12abc</ITEM>"
        L"<ITEM id=\"3\" type=\"32769\" count=\"2\"><ITEM id=\"0\">no type</ITEM><ITEM id=\"1\" "
        L"type=\"4\">9</ITEM></ITEM>"
        L"<ITEM id=\"4\" type=\"32768\"></ITEM>"
        L"<ITEM id=\"5\" type=\"32769\"></ITEM>"
        L"<ITEM id=\"6\" type=\"32770\">17</ITEM>"
        L"<ITEM id=\"8\" type=\"14\">{bad}</ITEM>"
        L"</SET>";
    XMLNode parsed;
    ASSERT_NE(parsed.Load(text, XMLDefaultParseSettings()), nullptr);
    // The set starts with another id and an item of its own, so the checks can tell replaced
    // contents from merged ones.
    CKwzParameterSet held = NewSet(1);
    IKwzParameterSet* object = held.GetInterface();
    held.SetUInt(99, KWZ_PARAM_UINT32, 1);
    EXPECT_TRUE(KwzParamSetFromXML(&parsed, held, nullptr));

    EXPECT_EQ(held.GetInterface(), object);  // the held set stays, emptied and renamed
    EXPECT_EQ(held.GetSetID(), 12u);
    EXPECT_FALSE(held.ItemExist(99));
    EXPECT_FALSE(held.ItemExist(1));
    EXPECT_EQ(held.GetUInt(2), 12u);
    CKwzParameterArray array;
    ASSERT_TRUE(held.GetItemArray(3, array));
    EXPECT_EQ(array.GetCount(), 2);
    // An array element without a type keeps its place as an empty one. Dropping it, as is done for
    // a set's item, would move the 9 from index 1 to index 0.
    EXPECT_EQ(array.GetItemParam(0)->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(array.GetUInt(1), 9u);
    EXPECT_FALSE(held.ItemExist(4));  // a nested set item without its set
    ASSERT_TRUE(held.GetItemArray(5, array));
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(held.GetType(6), KWZ_PARAM_BINDATA);  // no manager: no payload
    EXPECT_EQ(held.GetBinData(6), 0u);
    EXPECT_EQ(held.GetType(8), KWZ_PARAM_GUID);
    // The survivors are the ids 2, 3, 5, 6 and 8.
    EXPECT_EQ(held.GetItemCount(), 5);
}

// Every array element is one child element, so a count or an element id the children
// cannot back is a hostile text: the whole read fails before anything is allocated
// for it, and the held set keeps what it had.
TEST(KwzParamSetXML, ArraysBeyondWhatTheTextDescribesFailTheWholeRead)
{
    struct Case {
        const char* name;
        const wchar_t* text;
    };
    // Element ids must lie in 0 to count - 1, so id 1 is already too high for a count of 1. A
    // count may not exceed the number of children either: 3 with one child fails. In the last case
    // item 2 is well formed and comes before the bad array, so it must not be left behind in the
    // held set.
    const Case cases[] = {
        {"element id far beyond an absent count",
         L"<SET sid=\"1\"><ITEM id=\"1\" type=\"32769\"><ITEM id=\"999999\" type=\"4\">1</ITEM></ITEM></SET>"},
        {"element id at the count",
         L"<SET><ITEM id=\"1\" type=\"32769\" count=\"1\"><ITEM id=\"1\" type=\"4\">1</ITEM></ITEM></SET>"},
        {"count beyond the children",
         L"<SET><ITEM id=\"1\" type=\"32769\" count=\"3\"><ITEM id=\"0\" type=\"4\">1</ITEM></ITEM></SET>"},
        {"count beyond the limit",
         L"<SET><ITEM id=\"1\" type=\"32769\" count=\"99999999\"><ITEM id=\"0\" type=\"4\">1</ITEM></ITEM></SET>"},
        {"negative count",
         L"<SET><ITEM id=\"1\" type=\"32769\" count=\"-1\"><ITEM id=\"0\" type=\"4\">1</ITEM></ITEM></SET>"},
        {"deep inside a nested set and array",
         L"<SET><ITEM id=\"2\" type=\"4\">5</ITEM><ITEM id=\"1\" type=\"32768\"><SET><ITEM id=\"1\" "
         L"type=\"32769\" count=\"1\"><ITEM id=\"0\" type=\"32769\" count=\"1\"><ITEM id=\"7\" "
         L"type=\"4\">1</ITEM></ITEM></ITEM></SET></ITEM></SET>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLNode parsed;
        ASSERT_NE(parsed.Load(c.text, XMLDefaultParseSettings()), nullptr);
        CKwzParameterSet held = NewSet(5);
        held.SetUInt(99, KWZ_PARAM_UINT32, 1);
        EXPECT_FALSE(KwzParamSetFromXML(&parsed, held, nullptr));
        EXPECT_EQ(held.GetSetID(), 5u);
        EXPECT_EQ(held.GetItemCount(), 1);
        EXPECT_EQ(held.GetUInt(99), 1u);
        // The same read into an empty wrapper must not leave it holding a half-read set.
        CKwzParameterSet fresh;
        EXPECT_FALSE(KwzParamSetFromXML(&parsed, fresh, nullptr));
        EXPECT_TRUE(fresh.IsEmpty());
    }
}

TEST(KwzParamSetXML, EmptyWrapperOrElementWritesNothing)
{
    XMLNode element;
    KwzParamSetToXML(&element, CKwzParameterSet());
    // With no set to write, the element is not even named SET.
    EXPECT_TRUE(element.name.IsEmpty());
    EXPECT_EQ(element.GetAttrCount(), 0);
    CKwzParameterSet set = NewSet(1);
    KwzParamSetToXML(nullptr, set);
    EXPECT_FALSE(KwzParamSetFromXML(nullptr, set, nullptr));
    EXPECT_EQ(set.GetSetID(), 1u);
}

}  // namespace
