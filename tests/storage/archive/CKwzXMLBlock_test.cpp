// The XML block: text forms of values, element writers and readers over the DOM, times
// and dates, the element-path cache, and what malformed document text reads as.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/CKwzComPtr.h"
#include "foundation/CKwzDatePresets.h"
#include "foundation/CKwzTime.h"
#include "foundation/KwzConvert.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Building a wstring from null is undefined, so a missing value becomes a visible marker and shows
// up as a plain mismatch.
std::wstring Text(const wchar_t* text)
{
    return text ? std::wstring(text) : L"<null>";
}

// Out cuts this off by its length without comparing it, so it has to match what the document
// prints, down to the blank before the closing mark.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

// Id 2 has two names: writing uses the first, "right", while reading takes either. Id 300 does not
// fit 8 bits and shows how narrow targets cut. The entry with a null name ends the list, so its id
// 0 is not an item.
const tagENUMLIST kAlign[] = {{1, L"left"}, {2, L"right"}, {2, L"end"}, {300, L"wide"}, {0, nullptr}};

// Names of the nine due-date presets as a serialiser would list them.
const tagENUMLIST kPresets[] = {{0, L"none"},     {1, L"today"},     {2, L"tomorrow"},  {3, L"thisWeek"},
                                {4, L"nextWeek"}, {5, L"thisMonth"}, {6, L"nextMonth"}, {7, L"later"},
                                {8, L"someday"},  {0, nullptr}};

// Builds a file time from its parts. Fields not set here stay zero from the initialiser.
_FILETIME Utc(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second)
{
    KwzSystemTime t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return KwzSystemTimeToFileTime(t);
}

// A block over a document of one root element "m:root", either new (writing) or parsed
// from text (reading).
struct Block : ::testing::Test, XmlTestDoc {
    // Each test begins with a new document to write to. A test may call Start again, with null for
    // another empty root or with XML text to read from.
    void SetUp() override { Start(nullptr); }

    // The root element printed on its own, without the declaration.
    std::string Out() { return XmlTestDoc::Out().substr(kDeclaration.size()); }

    // Reads attribute "v" of a root that holds the given value text.
    IKWZXMLElement* Holding(const wchar_t* value)
    {
        // Overwrites the same attribute on each call, so loops over a table can share one root.
        // The pointer answered is the fixture's own root.
        root->setAttribute(L"v", value);
        return root;
    }
};

TEST(XmlBlockUnits, LengthsWriteInTheirShortestExactForm)
{
    CKwzXMLBlock block;
    // Values are hundredths of a point: 7200 is 72pt, 2.540cm or 1 inch. Whole results drop their
    // decimals, 1050 keeps two as 10.50pt, and 1005 needs a third as 10.050pt. The unit number
    // picks the suffix, and 0 to 7 are known.
    const struct {
        int32_t value;
        int unit;
        const wchar_t* text;
    } cases[] = {
        {7200, 0, L"72pt"},     {1234, 0, L"12.340pt"}, {1000, 0, L"10pt"},   {1050, 0, L"10.50pt"},
        {1005, 0, L"10.050pt"}, {2835, 3, L"10mm"},     {100, 3, L"0.350mm"}, {-2837, 3, L"-10mm"},
        {7200, 2, L"2.540cm"},  {7200, 4, L"1\""},      {7200, 5, L"132px"},  {750, 1, L"1.50ch"},
        {1200, 6, L"1pi"},      {2400, 7, L"34geup"},   {0, 3, L"0mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(block._PlvUnitToString(c.value, c.unit)), c.text) << c.value << " unit " << c.unit;
    // A unit outside 0 to 7 has no suffix, so there is no text at all. Callers must expect null.
    EXPECT_EQ(block._PlvUnitToString(100, 8), nullptr);
    EXPECT_EQ(block._PlvUnitToString(100, -1), nullptr);
    // Values whose hundredths pass 32 bits wrap rather than overflow.
    EXPECT_NE(block._PlvUnitToString(std::numeric_limits<int32_t>::max(), 3), nullptr);
    // Points read back as written, so a length does not creep up from save to save.
    int32_t creeping = 0;
    // Steps of 7 reach every ending from 00 to 99, so whole, two-decimal and three-decimal forms
    // all take part. Misses are counted so that a fault gives one failure and not thousands.
    for (int32_t value = 0; value <= 50000; value += 7)
        creeping += CKwzXMLBlock::_StringToPlvUnit(block._PlvUnitToString(value, 0), 0) != value ? 1 : 0;
    EXPECT_EQ(creeping, 0);
}

TEST(XmlBlockUnits, LengthTextsReadBackToEngineUnits)
{
    // Other units are cut to whole hundredths of a point: 10mm is 2834.6 and reads as 2834. The
    // suffix has to follow the number directly and end the text, so "12 mm" and "1mmx" have no
    // unit and read as 0. A bare "mm" has a unit but no number, which also reads as 0.
    const struct {
        const wchar_t* text;
        int unit;
        int32_t value;
    } cases[] = {
        {L"10mm", 3, 2834},
        {L"1cm", 2, 2834},
        {L"1mm", 3, 283},
        {L"72pt", 0, 7200},
        {L"1px", 5, 54},
        {L"1pi", 6, 1200},
        {L"1geup", 7, 70},
        {L"1.5ch", 1, 750},
        {L"10.5pt", 0, 1050},
        // Two decimals name their hundredths exactly, whatever the binary double holds;
        // finer digits round up.
        {L"10.56pt", 0, 1056},
        {L"0.29pt", 0, 29},
        {L"10.555pt", 0, 1056},
        {L"1\"", 4, 7200},
        {L"-10mm", 3, -2834},
        {L"12", -1, 0},
        {L"12 mm", -1, 0},
        {L"1.5", -1, 0},
        {L"1mmx", -1, 0},
        {L"", -1, 0},
        {L"mm", 3, 0},
        {L"abc", -1, 0},
        // Out-of-range numbers saturate instead of overflowing.
        {L"1e400pt", 0, std::numeric_limits<int32_t>::max()},
        {L"-1e400pt", 0, std::numeric_limits<int32_t>::min()},
        {L"1e30mm", 3, std::numeric_limits<int32_t>::max() / 100},
    };
    for (const auto& c : cases) {
        // The unit has to be found first, as the conversion takes it as an argument. The -1 for an
        // unknown unit can be passed straight on and gives 0.
        const int unit = CKwzXMLBlock::_GetUnitType(c.text);
        EXPECT_EQ(unit, c.unit) << Text(c.text);
        EXPECT_EQ(CKwzXMLBlock::_StringToPlvUnit(c.text, unit), c.value) << Text(c.text);
    }
    // A text this long answers 0, not the -1 that a short text without a unit gets.
    EXPECT_EQ(CKwzXMLBlock::_GetUnitType((L"1" + std::wstring(1025, L'x')).c_str()), 0);
    EXPECT_EQ(CKwzXMLBlock::_StringToPlvUnit(L"5pt", 9), 0);
}

TEST_F(Block, UnitAttributesRoundTripClampAndLeaveMissingTargetsAlone)
{
    block.SetAttributeUNIT(root, L"m:size", 1050, 0);
    block.SetAttributeUNIT(root, L"m:w", 2835, 3);
    // Unit 9 has no text form, so the attribute is left out instead of being written empty.
    block.SetAttributeUNIT(root, L"m:bad", 2835, 9);
    EXPECT_EQ(Out(), "<m:root m:size=\"10.50pt\" m:w=\"10mm\" />");

    int32_t size = 0;
    EXPECT_TRUE(block.GetAttributeUNIT(root, L"m:size", size, 100, 409600));
    EXPECT_EQ(size, 1050);
    // 1050 lies above the upper limit and is clamped to 500.
    EXPECT_TRUE(block.GetAttributeUNIT(root, L"m:size", size, 100, 500));
    EXPECT_EQ(size, 500);
    int64_t wide = 0;
    // Equal limits, here 0 and 0, switch clamping off. The value comes back one lower than it was
    // set: 2835 was written as 10mm, and 10mm reads as 2834.
    EXPECT_TRUE(block.GetAttributeUNIT(root, L"m:w", wide, 0, 0));
    EXPECT_EQ(wide, 2834);
    int16_t narrow = 0;
    root->setAttribute(L"m:w", L"100000pt");
    EXPECT_TRUE(block.GetAttributeUNIT(root, L"m:w", narrow, 0, 0));
    // 100000pt is 10000000 hundredths. Its low 16 bits are 38528, which is -27008 as a signed
    // value: without limits a narrow target just cuts.
    EXPECT_EQ(narrow, static_cast<int16_t>(10000000));

    size = 77;
    // A missing attribute leaves the target as it was, so a caller can put its default there
    // first. The plain integer reads set it to 0 instead.
    EXPECT_FALSE(block.GetAttributeUNIT(root, L"m:none", size, 0, 10));
    EXPECT_EQ(size, 77);
}

TEST_F(Block, LengthsInCharactersKeepTheirKindInBitZero)
{
    // Bit 0 tells the kinds apart: set for hundredths of a character, clear for a length, with the
    // amount in the bits above. 1.50ch is 150 * 2 + 1 = 301, and a length of 2835 is held as 5670.
    // The unit passed in, 3, shapes lengths alone; amounts in characters are written with ch
    // whatever it says.
    const struct {
        int32_t value;
        const char* text;
        int32_t readBack;
    } cases[] = {
        {(150 << 1) | 1, "1.50ch", (150 << 1) | 1},
        {(-150 * 2) | 1, "-1.50ch", -150 * 2 + 1},
        {2835 << 1, "10mm", 2834 << 1},
        {-2837 * 2, "-10mm", -2834 * 2},
    };
    for (const auto& c : cases) {
        // A new document for each row, so that the printed root holds this row's attribute alone.
        Start(nullptr);
        block.SetAttributeURC(root, L"m:ind", c.value, 3);
        EXPECT_EQ(Out(), std::string("<m:root m:ind=\"") + c.text + "\" />");
        int32_t out = 0;
        EXPECT_TRUE(block.GetAttributeURC(root, L"m:ind", out));
        EXPECT_EQ(out, c.readBack) << c.text;
    }
    int32_t out = 5;
    EXPECT_TRUE(block.GetAttributeURC(Holding(L"2ch"), L"v", out));
    // 2ch is 200 hundredths, and 200 * 2 + 1 is 401.
    EXPECT_EQ(out, 401);
    // The ch inside the text is enough to make it an amount in characters. With no number at the
    // front the amount is 0, which leaves just the kind bit.
    EXPECT_TRUE(block.GetAttributeURC(Holding(L"x ch 1e300"), L"v", out));
    EXPECT_EQ(out, 1);
    out = 5;
    EXPECT_FALSE(block.GetAttributeURC(root, L"m:none", out));
    EXPECT_EQ(out, 5);
}

TEST_F(Block, IntegerAttributesWriteDecimalAndHexadecimal)
{
    // 32-bit values are written in decimal, 64-bit ones in hexadecimal as a sign and a magnitude.
    // The smallest 64-bit value needs care, since its magnitude 2^63 does not fit the signed type.
    block.SetAttribute(root, L"i", int32_t{-5});
    block.SetAttribute(root, L"u", uint32_t{4294967295u});
    block.SetAttribute(root, L"h", int64_t{255});
    block.SetAttribute(root, L"n", int64_t{-1});
    block.SetAttribute(root, L"m", std::numeric_limits<int64_t>::min());
    block.SetAttribute(root, L"b", true);
    block.SetAttribute(root, L"c", false);
    EXPECT_EQ(Out(),
              "<m:root i=\"-5\" u=\"4294967295\" h=\"ff\" n=\"-1\" m=\"-8000000000000000\" b=\"true\" "
              "c=\"false\" />");

    int64_t big = 0;
    // The 64-bit read takes the text as hexadecimal too, so the two forms have to stay paired: a
    // file holding decimal text here would read as another number.
    EXPECT_TRUE(block.GetAttribute(root, L"n", big, 0, 0));
    EXPECT_EQ(big, -1);
    EXPECT_TRUE(block.GetAttribute(root, L"m", big, 0, 0));
    EXPECT_EQ(big, std::numeric_limits<int64_t>::min());
    // The text ff is 255, clamped to the upper limit 100.
    EXPECT_TRUE(block.GetAttribute(root, L"h", big, 0, 100));
    EXPECT_EQ(big, 100);
}

TEST_F(Block, SignedReadsClampUnlessTheLimitsAreEqual)
{
    // Leading blanks are passed over and the number ends at the first other character, so " 12x"
    // is 12. Text without digits counts as 0 and is then clamped, which gives 5 for limits 5 to
    // 10. With limits the wrong way round, 5 lies below the lower one, 10, and that is the answer.
    const struct {
        const wchar_t* text;
        int32_t min, max, expected;
    } cases[] = {
        {L"150", 0, 100, 100},
        {L"150", 0, 0, 150},
        {L"-7", 0, 100, 0},
        {L"42", 0, 100, 42},
        {L"abc", 5, 10, 5},
        {L" 12x", 0, 0, 12},
        {L"-2147483648", 0, 0, std::numeric_limits<int32_t>::min()},
        // Digits beyond 64 bits wrap; no overflow is undefined.
        {L"99999999999999999999999", 0, 0, static_cast<int32_t>(_IntParseLong(L"99999999999999999999999"))},
        {L"5", 10, 1, 10},
    };
    for (const auto& c : cases) {
        int32_t out = -1;
        // True means that the attribute is there and not empty, not that its text was a number:
        // "abc" also answers true.
        EXPECT_TRUE(block.GetAttribute(Holding(c.text), L"v", out, c.min, c.max)) << Text(c.text);
        EXPECT_EQ(out, c.expected) << Text(c.text);
    }
    int32_t out = 42;
    // Missing and empty attributes both answer false and set the target to 0, so a default put
    // there beforehand is lost.
    EXPECT_FALSE(block.GetAttribute(root, L"missing", out, 0, 100));
    EXPECT_EQ(out, 0);
    root->setAttribute(L"empty", L"");
    out = 42;
    EXPECT_FALSE(block.GetAttribute(root, L"empty", out, 0, 100));
    EXPECT_EQ(out, 0);
}

// A value longer than any number or name, and names outside ASCII, read as any other.
TEST_F(Block, LongValuesAndNamesOutsideAsciiRead)
{
    // The digits stand behind 300 blanks, so a reader that copied the value into a short fixed
    // buffer would miss them.
    root->setAttribute(L"long", (std::wstring(300, L' ') + L"42").c_str());
    root->setAttribute(L"m:gr\u00F6\u00DFe", L"17");
    // A name cut at its first letter outside ASCII would be "m:gr" and would find this 99 instead
    // of the 17.
    root->setAttribute(L"m:gr", L"99");
    int32_t out = 0;
    EXPECT_TRUE(block.GetAttribute(root, L"long", out, 0, 0));
    EXPECT_EQ(out, 42);
    EXPECT_TRUE(block.GetAttribute(root, L"m:gr\u00F6\u00DFe", out, 0, 0));
    EXPECT_EQ(out, 17);
    // Beginnings of existing names must not match either.
    EXPECT_FALSE(block.GetAttribute(root, L"m:gr\u00F6", out, 0, 0));
    EXPECT_FALSE(block.GetAttribute(root, L"m:g", out, 0, 0));
}

TEST_F(Block, UnsignedReadsCutToTheirWidthBeforeClamping)
{
    uint32_t u32 = 1;
    // A minus sign is accepted and wraps: -1 becomes the largest 32-bit value.
    EXPECT_TRUE(block.GetAttribute(Holding(L"-1"), L"v", u32, 0, 0));
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    EXPECT_TRUE(block.GetAttribute(Holding(L"99999999999999999999999"), L"v", u32, 0, 0));
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    EXPECT_TRUE(block.GetAttribute(Holding(L"70000"), L"v", u32, 0, 65535));
    EXPECT_EQ(u32, 65535u);
    uint16_t u16 = 1;
    EXPECT_TRUE(block.GetAttribute(Holding(L"70000"), L"v", u16, 0, 100));
    EXPECT_EQ(u16, 100);
    EXPECT_TRUE(block.GetAttribute(Holding(L"70000"), L"v", u16, 0, 0));
    // 70000 - 65536 is 4464. With a limit of 100 the same text gave 100 above.
    EXPECT_EQ(u16, 70000 & 0xFFFF);
    uint8_t u8 = 1;
    EXPECT_TRUE(block.GetAttribute(Holding(L"300"), L"v", u8, 0, 0));
    // 300 - 256 is 44.
    EXPECT_EQ(u8, 300 & 0xFF);
    EXPECT_FALSE(block.GetAttribute(root, L"missing", u8, 0, 0));
    EXPECT_EQ(u8, 0);
}

TEST_F(Block, HexadecimalReadsTakeASignAsTwosComplement)
{
    // A minus sign negates the magnitude, so "-1" and sixteen f digits give the same value. Text
    // without a hexadecimal digit reads as 0, and more than sixteen digits end with all bits set,
    // which is -1.
    const struct {
        const wchar_t* text;
        int64_t value;
    } cases[] = {
        {L"ff", 255},
        {L"FF", 255},
        {L"-1", -1},
        {L"ffffffffffffffff", -1},
        {L"-8000000000000000", std::numeric_limits<int64_t>::min()},
        {L"7fffffffffffffff", std::numeric_limits<int64_t>::max()},
        {L"zz", 0},
        {L"123456789abcdef0123", -1},
    };
    for (const auto& c : cases) {
        int64_t out = 7;
        EXPECT_TRUE(block.GetAttribute(Holding(c.text), L"v", out, 0, 0)) << Text(c.text);
        EXPECT_EQ(out, c.value) << Text(c.text);
    }
}

TEST_F(Block, BooleansIgnoreCaseAndRefuseOtherText)
{
    // The whole text has to match apart from case: a trailing blank or the digit 1 is refused.
    // Refused text gives false, both as answer and as value.
    const struct {
        const wchar_t* text;
        bool ok, value;
    } cases[] = {
        {L"true", true, true},  {L"TRUE", true, true}, {L"False", true, false},
        {L"yes", false, false}, {L"1", false, false},  {L"true ", false, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a read that leaves the target alone would
        // be noticed.
        bool out = !c.value;
        EXPECT_EQ(block.GetAttribute(Holding(c.text), L"v", out), c.ok) << Text(c.text);
        EXPECT_EQ(out, c.value) << Text(c.text);
    }
    bool out = true;
    EXPECT_FALSE(block.GetAttribute(root, L"missing", out));
    EXPECT_FALSE(out);
}

TEST_F(Block, DoublesWriteWithTheirPrecisionAndClampOnReading)
{
    // A precision of zero or less does not mean no decimals: it falls back to six.
    const struct {
        double value;
        int precision;
        const wchar_t* text;
    } cases[] = {
        {1.23456, 2, L"1.23"},
        {1.23456, 0, L"1.234560"},
        {-0.5, 3, L"-0.500"},
        {2.0, -4, L"2.000000"},
    };
    for (const auto& c : cases) {
        block.SetAttribute(root, L"d", c.value, c.precision);
        EXPECT_EQ(Text(root->getAttribute(L"d")), c.text);
    }
    double out = 9;
    EXPECT_TRUE(block.GetAttribute(Holding(L"2.5"), L"v", out, 0.0, 1.0));
    EXPECT_EQ(out, 1.0);
    // Equal limits switch clamping off here as well, so 2.5 comes through.
    EXPECT_TRUE(block.GetAttribute(Holding(L"2.5"), L"v", out, 0.0, 0.0));
    EXPECT_EQ(out, 2.5);
    // 1e999 is beyond the range of a double, and the upper limit brings it back to 5.
    EXPECT_TRUE(block.GetAttribute(Holding(L"1e999"), L"v", out, -5.0, 5.0));
    EXPECT_EQ(out, 5.0);
    // Text without a number reads as 0 and still answers true, as with the integers.
    EXPECT_TRUE(block.GetAttribute(Holding(L"x"), L"v", out, 0.0, 0.0));
    EXPECT_EQ(out, 0.0);
}

TEST_F(Block, EnumerationsMapNamesExactlyAndLeaveValuesOnFailure)
{
    // Id 2 stands in the list twice and the first name is taken.
    EXPECT_EQ(Text(CKwzXMLBlock::_GetEnumListItemToken(kAlign, 2)), L"right");
    // Id 0 belongs to the entry that ends the list and must not be found as an item.
    EXPECT_EQ(CKwzXMLBlock::_GetEnumListItemToken(kAlign, 0), nullptr);
    EXPECT_EQ(CKwzXMLBlock::_GetEnumListItemToken(nullptr, 1), nullptr);
    EXPECT_EQ(CKwzXMLBlock::_GetEnumListItemId(kAlign, L"end"), 2u);
    // Names are compared with their case, unlike the booleans and the special text. A failed
    // search answers KWZ_ENUMLIST_NO_ID, since 0 could be a real id, as in kPresets.
    EXPECT_EQ(CKwzXMLBlock::_GetEnumListItemId(kAlign, L"Left"), KWZ_ENUMLIST_NO_ID);
    EXPECT_EQ(CKwzXMLBlock::_GetEnumListItemId(nullptr, L"left"), KWZ_ENUMLIST_NO_ID);

    block.SetAttribute(root, L"a", kAlign, 2);
    // An id without a name writes no attribute, so nothing unreadable gets into the document.
    block.SetAttribute(root, L"b", kAlign, 9);
    EXPECT_EQ(Out(), "<m:root a=\"right\" />");

    const struct {
        const wchar_t* text;
        bool ok;
        uint32_t value;
    } cases[] = {{L"left", true, 1}, {L"end", true, 2}, {L"Right", false, 77}, {L"", false, 77}};
    for (const auto& c : cases) {
        // An unknown name leaves the 77 in place. This differs from the number reads, which
        // overwrite their target.
        uint32_t out = 77;
        EXPECT_EQ(block.GetAttribute(Holding(c.text), L"v", kAlign, out), c.ok) << Text(c.text);
        EXPECT_EQ(out, c.value) << Text(c.text);
    }
    uint8_t small = 1;
    EXPECT_TRUE(block.GetAttribute(Holding(L"wide"), L"v", kAlign, small));
    // Id 300 is cut to 44 in an 8-bit target, although the read answers true. Ids above 255
    // therefore need a wider variable.
    EXPECT_EQ(small, 300 & 0xFF);
    uint16_t mid = 1;
    EXPECT_FALSE(block.GetAttribute(root, L"missing", kAlign, mid));
    EXPECT_EQ(mid, 1);
}

TEST_F(Block, SpecialTextStandsForItsValueInAnyCase)
{
    // A value equal to the last argument is written as the given text, any other one in decimal.
    block.SetAttribute(root, L"a", 0xFFFFFFFFu, L"auto", 0xFFFFFFFFu);
    block.SetAttribute(root, L"b", 5u, L"auto", 0xFFFFFFFFu);
    EXPECT_EQ(Out(), "<m:root a=\"auto\" b=\"5\" />");
    const struct {
        const wchar_t* text;
        uint32_t value;
    } cases[] = {{L"AUTO", 0xFFFFFFFFu}, {L"12", 12}, {L"autox", 0}};
    // The special text has to match as a whole. "autox" does not, so it is read as a number and
    // gives 0.
    for (const auto& c : cases) {
        uint32_t out = 3;
        EXPECT_TRUE(block.GetAttribute(Holding(c.text), L"v", out, L"auto", 0xFFFFFFFFu)) << Text(c.text);
        EXPECT_EQ(out, c.value) << Text(c.text);
    }
    uint32_t out = 3;
    EXPECT_FALSE(block.GetAttribute(root, L"missing", out, L"auto", 1u));
    // A missing attribute gives 0 and not the value that the special text stands for.
    EXPECT_EQ(out, 0u);
}

TEST_F(Block, GuidsWriteBracedAndReadBack)
{
    const _GUID guid{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    block.SetAttributeUUID(root, L"m:uuid", guid);
    EXPECT_EQ(Out(), "<m:root m:uuid=\"{01234567-89AB-CDEF-0123-456789ABCDEF}\" />");
    _GUID out{};
    EXPECT_TRUE(block.GetAttributeUUID(root, L"m:uuid", out));
    EXPECT_EQ(out, guid);

    // Holds a real id before each failing read, so that the reset to zero can be seen.
    out = guid;
    EXPECT_FALSE(block.GetAttributeUUID(root, L"missing", out));
    EXPECT_EQ(out, _GUID{});
    out = guid;
    // Malformed text still answers true because the attribute exists. The zero id is what tells
    // the caller that nothing usable was read.
    EXPECT_TRUE(block.GetAttributeUUID(Holding(L"{0123}"), L"v", out));
    EXPECT_EQ(out, _GUID{});
}

TEST_F(Block, ElementTreeWrittenThenReadBackThroughTheBlock)
{
    const _GUID guid{0xA, 0xB, 0xC, {1, 2, 3, 4, 5, 6, 7, 8}};
    block.WriteElementNS(root, L"m:empty");
    // Here the element's own name comes from the list: id 1 writes an element called left. Id 42
    // has no name and writes nothing.
    block.WriteElementNS(root, kAlign, 1);
    block.WriteElementNS(root, kAlign, 42);
    block.WriteElementNS(root, L"m:t", L"m:val", L"text");
    block.WriteElementNS(root, L"m:i", L"m:val", int32_t{-3});
    block.WriteElementNS(root, L"m:g", L"m:val", guid);
    block.WriteElementNS(root, L"m:e", L"m:val", kAlign, 2);
    // The last argument chooses a CDATA section over escaped text. Both must read back as the same
    // characters.
    block.WriteTextElementNS(root, L"m:text", L"a<b", false);
    block.WriteTextElementNS(root, L"m:code", L"x<y", true);
    // Text made of blanks alone, or null, writes no element at all. The reading half checks that
    // m:blank is absent.
    block.WriteTextElementNS(root, L"m:blank", L" \t\r\n", false);
    block.WriteTextElementNS(root, L"m:null", nullptr, false);
    block.WriteIntegerElementNS(root, L"m:rev", 17);
    const std::string out = Out();
    EXPECT_EQ(out,
              "<m:root><m:empty /><left /><m:t m:val=\"text\" /><m:i m:val=\"-3\" />"
              "<m:g m:val=\"{0000000A-000B-000C-0102-030405060708}\" /><m:e m:val=\"right\" />"
              "<m:text>a&lt;b</m:text><m:code><![CDATA[x<y]]></m:code><m:rev>17</m:rev></m:root>");

    // Parses what was just written. A block that starts from text is loading, which IsStoring
    // confirms.
    Start(out.c_str());
    EXPECT_FALSE(block.IsStoring());
    EXPECT_TRUE(block.ReadElementNS(root, L"m:empty"));
    EXPECT_FALSE(block.ReadElementNS(root, L"m:blank"));
    EXPECT_TRUE(block.ReadElementNS(root, kAlign, 1));
    EXPECT_FALSE(block.ReadElementNS(root, kAlign, 2));
    EXPECT_FALSE(block.ReadElementNS(root, kAlign, 42));
    EXPECT_EQ(Text(block.ReadElementNS(root, L"m:t", L"m:val")), L"text");
    // A missing attribute and a missing element both answer null, so the caller cannot tell them
    // apart from this call.
    EXPECT_EQ(block.ReadElementNS(root, L"m:t", L"m:none"), nullptr);
    EXPECT_EQ(block.ReadElementNS(root, L"m:nothing", L"m:val"), nullptr);
    int32_t i = 0;
    EXPECT_TRUE(block.ReadElementNS(root, L"m:i", L"m:val", i, 0, 0));
    EXPECT_EQ(i, -3);
    i = 9;
    // With the element itself missing the target keeps its 9. A missing attribute on an existing
    // element is another case, which sets it to 0.
    EXPECT_FALSE(block.ReadElementNS(root, L"m:nothing", L"m:val", i, 0, 0));
    EXPECT_EQ(i, 9);
    bool flag = true;
    // The element exists, but "text" is no boolean.
    EXPECT_FALSE(block.ReadElementNS(root, L"m:t", L"m:val", flag));
    EXPECT_FALSE(block.ReadElementNS(root, L"m:nothing", L"m:val", flag));

    CKwzStringW text;
    EXPECT_TRUE(block.ReadTextElementNS(root, L"m:text", text));
    EXPECT_EQ(std::wstring(text), L"a<b");
    EXPECT_TRUE(block.ReadTextElementNS(root, L"m:code", text));
    EXPECT_EQ(std::wstring(text), L"x<y");
    // An empty element counts as found and empties the string, which still held "x<y" from the
    // read before.
    EXPECT_TRUE(block.ReadTextElementNS(root, L"m:empty", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(block.ReadTextElementNS(root, L"m:nothing", text));
    EXPECT_TRUE(block.ReadTextElementNS(root, L"m:rev", text));
    EXPECT_EQ(std::wstring(text), L"17");

    CKwzComPtr<IKWZXMLElement> g(CKwzXMLBlock::_FindChildElement(root, L"m:g"));
    _GUID read{};
    ASSERT_TRUE(g);
    EXPECT_TRUE(block.GetAttributeUUID(g, L"m:val", read));
    EXPECT_EQ(read, guid);
}

TEST_F(Block, TextIntoABufferStaysWithinItsSize)
{
    Start("<r><name>abcdef</name><none/></r>");
    // Filled without a terminator, so the compare below works only if the read writes one.
    wchar_t buffer[4] = {L'z', L'z', L'z', L'z'};
    // Four places hold three characters and the terminator; the rest of the name is dropped and
    // the call still answers true.
    EXPECT_TRUE(block.ReadTextElementNS(root, L"name", buffer, 4));
    EXPECT_EQ(std::wstring(buffer), L"abc");
    wchar_t big[16];
    EXPECT_TRUE(block.ReadTextElementNS(root, L"name", big, 16));
    EXPECT_EQ(std::wstring(big), L"abcdef");
    EXPECT_TRUE(block.ReadTextElementNS(root, L"none", big, 16));
    EXPECT_EQ(std::wstring(big), L"");

    wchar_t kept[4] = {L'k', 0};
    EXPECT_FALSE(block.ReadTextElementNS(root, L"missing", kept, 4));
    // A single place has room for the terminator alone, and that is refused. The buffer keeps its
    // old text after this and after a missing element.
    EXPECT_FALSE(block.ReadTextElementNS(root, L"name", kept, 1));
    EXPECT_EQ(std::wstring(kept), L"k");
    EXPECT_FALSE(block.ReadTextElementNS(root, L"name", nullptr, 8));
}

TEST_F(Block, TimeElementsWriteUtcAndReadScannerStyleText)
{
    block.WriteTimeElementNS(root, L"dcterms:created", Utc(2024, 3, 5, 7, 8, 9));
    // A zero time and the two extremes write no element, so the printed root holds just the first
    // one.
    block.WriteTimeElementNS(root, L"dcterms:print", _FILETIME{});
    block.WriteTimeElementNS(root, L"dcterms:far", KwzMakeFileTime(std::numeric_limits<int64_t>::max()));
    block.WriteTimeElementNS(root, L"dcterms:far", KwzMakeFileTime(std::numeric_limits<int64_t>::min()));
    EXPECT_EQ(Out(), "<m:root><dcterms:created>2024-03-05T07:08:09Z</dcterms:created></m:root>");

    // Numbers may be short or padded with blanks, and the closing Z may be left out, but the T
    // between date and time is required. Month 13, hour 24, the year 65535, a negative year and
    // overlong seconds are refused. 1601 is accepted, being the year in which file times begin,
    // while 999 lies before it.
    const struct {
        const char* text;
        bool ok;
        _FILETIME time;
    } cases[] = {
        {"2024-03-05T07:08:09Z", true, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024-3-5T7:8:9Z", true, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024- 3-5T 7:8:9", true, Utc(2024, 3, 5, 7, 8, 9)},
        {" 999-01-01T00:00:00Z", false, {}},
        {"1601-01-01T00:00:00Z", true, Utc(1601, 1, 1, 0, 0, 0)},
        {"2024-03-05", false, {}},
        {"2024-03-05 07:08:09", false, {}},
        {"2024-13-05T07:08:09Z", false, {}},
        {"2024-03-05T24:00:00Z", false, {}},
        {"65535-03-05T07:08:09Z", false, {}},
        {"2024-03-05T07:08:99999999999Z", false, {}},
        {"-2024-03-05T07:08:09Z", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        Start((std::string("<r><t>") + c.text + "</t></r>").c_str());
        // Any value but zero will do: a refused text must reset the time, not keep what the caller
        // had.
        _FILETIME out = KwzMakeFileTime(12345);
        EXPECT_EQ(block.ReadTimeElementNS(root, L"t", out), c.ok) << c.text;
        EXPECT_EQ(KwzFileTimeValue(out), KwzFileTimeValue(c.time)) << c.text;
    }
    _FILETIME out = KwzMakeFileTime(12345);
    // A missing element answers true with a zero time, whereas an empty one answers false. Callers
    // that need a real time have to check for zero.
    EXPECT_TRUE(block.ReadTimeElementNS(root, L"missing", out));
    EXPECT_EQ(KwzFileTimeValue(out), 0);
}

TEST_F(Block, DatesAreATimeElementOrAPresetAttribute)
{
    const int64_t time = KwzFileTimeToTime(Utc(2024, 3, 5, 7, 8, 9));
    // An ordinary time becomes a child element and a preset an attribute of the same name. The
    // offset from KWZ_DATE_PRESET is the id in kPresets: + 1 is today and + 8 is someday. Offset 0
    // means no date, and it is also what a read falls back to.
    const struct {
        int64_t value;
        const char* written;
        int64_t readBack;
    } cases[] = {
        {time, "<m:root><m:due>2024-03-05T07:08:09Z</m:due></m:root>", time},
        {KWZ_DATE_PRESET + 1, "<m:root m:due=\"today\" />", KWZ_DATE_PRESET + 1},
        {KWZ_DATE_PRESET + 8, "<m:root m:due=\"someday\" />", KWZ_DATE_PRESET + 8},
        {KWZ_DATE_PRESET, "<m:root m:due=\"none\" />", KWZ_DATE_PRESET},
        // A preset without a name, and a time no file time can hold, write nothing and
        // read back as no date.
        {KWZ_DATE_PRESET + 9, "<m:root />", KWZ_DATE_PRESET},
        {std::numeric_limits<int64_t>::max(), "<m:root />", KWZ_DATE_PRESET},
    };
    for (const auto& c : cases) {
        Start(nullptr);
        block.WriteElementDate(root, L"m:due", kPresets, c.value);
        const std::string out = Out();
        EXPECT_EQ(out, c.written);
        // Reads what this row has just written, so both directions have to agree.
        Start(out.c_str());
        int64_t read = 0;
        block.ReadElementDate(root, L"m:due", kPresets, read);
        EXPECT_EQ(read, c.readBack) << out;
    }
    // A time before 1900 is no valid date; an unknown preset name falls back to the time.
    Start(
        "<r d=\"later\" e=\"soon\"><d>2020-01-01T00:00:00Z</d><e>2020-01-01T12:00:00Z</e>"
        "<old>1800-01-01T00:00:00Z</old></r>");
    int64_t read = 0;
    // Both forms exist for d, and the attribute wins: later has id 7.
    block.ReadElementDate(root, L"d", kPresets, read);
    EXPECT_EQ(read, KWZ_DATE_PRESET + 7);
    block.ReadElementDate(root, L"e", kPresets, read);
    EXPECT_EQ(read, KwzFileTimeToTime(Utc(2020, 1, 1, 12, 0, 0)));
    block.ReadElementDate(root, L"old", kPresets, read);
    EXPECT_EQ(read, KWZ_DATE_PRESET);
}

TEST_F(Block, ChildElementExistLooksForADirectChildByParentName)
{
    // The first row has a nested c ahead of the direct one, so a search that stops at the first c
    // in the document would miss it. The second has just the nested one, which does not count.
    const struct {
        const char* xml;
        bool found;
    } cases[] = {
        {"<p><x><c/></x><c/></p>", true},
        {"<p><x><c/></x></p>", false},
        {"<p><c/></p>", true},
        {"<p/>", false},
    };
    for (const auto& c : cases) {
        Start(c.xml);
        EXPECT_EQ(block.ChildElementExist(root, L"c"), c.found) << c.xml;
    }
    EXPECT_FALSE(block.ChildElementExist(nullptr, L"c"));
}

TEST_F(Block, ElementPathsKeepTheirReferencesUntilReleased)
{
    Start("<r><a><x/><b id=\"1\"><c id=\"deep\"/></b></a><b id=\"2\"/></r>");
    // Keys start at 0 and count up, so 99 shows whether one was set.
    uint32_t key0 = 99;
    CKwzComPtr<IKWZXMLElement> c(block._FindElementByPath(root, {L"a", L"b", L"c"}, key0));
    ASSERT_TRUE(c);
    EXPECT_EQ(Text(c->getAttribute(L"id")), L"deep");
    EXPECT_EQ(key0, 0u);

    uint32_t key1 = 99;
    // The first step of a path looks below the start at any depth, in document order. It finds the
    // b inside a, with id 1, before the root's own child with id 2.
    CKwzComPtr<IKWZXMLElement> b(block._FindElementByPath(root, {L"b"}, key1));
    ASSERT_TRUE(b);
    EXPECT_EQ(Text(b->getAttribute(L"id")), L"1");
    EXPECT_EQ(key1, 1u);

    uint32_t failed = 99;
    EXPECT_EQ(block._FindElementByPath(root, {L"a", L"zz", L"c"}, failed), nullptr);
    // The failed search reports 2 but does not use it up: the next successful one gets 2 as well.
    // Test the element for null, not the key, to see whether a search worked.
    EXPECT_EQ(failed, 2u);
    EXPECT_EQ(block._FindElementByPath(root, {L"a", nullptr}, failed), nullptr);

    uint32_t key2 = 99;
    // An empty path answers the start element itself and still takes a key, which needs releasing
    // like the others.
    CKwzComPtr<IKWZXMLElement> self(block._FindElementByPath(root, {}, key2));
    EXPECT_EQ(static_cast<IKWZXMLElement*>(self), static_cast<IKWZXMLElement*>(root));
    EXPECT_EQ(key2, 2u);

    EXPECT_TRUE(block._ReleasePath(key0));
    // Releasing a key twice does no harm and still answers true. A key that was not handed out,
    // such as 7, answers false.
    EXPECT_TRUE(block._ReleasePath(key0));
    EXPECT_FALSE(block._ReleasePath(7));
    // key1 is left for the block's end to release.
    uint32_t key3 = 99;
    CKwzComPtr<IKWZXMLElement> again(block._FindElementByPath(root, {L"a"}, key3));
    // Released keys are not given out again: key 0 is free by now, yet the next one is 3.
    EXPECT_EQ(key3, 3u);
    EXPECT_TRUE(block._ReleasePath(key3));
}

TEST_F(Block, ChildAndSiblingSearchesSkipTextAndOtherNames)
{
    Start("<r>text<a/><b id=\"1\"/>more<b id=\"2\"/></r>");
    CKwzComPtr<IKWZXMLElement> first(CKwzXMLBlock::_FindChildElement(root, L"b"));
    ASSERT_TRUE(first);
    EXPECT_EQ(Text(first->getAttribute(L"id")), L"1");
    // The search starts behind the element it is given, so passing each result back in walks
    // through the elements of one name until null ends the walk.
    CKwzComPtr<IKWZXMLElement> second(CKwzXMLBlock::_FindNextSiblingElement(first, L"b"));
    ASSERT_TRUE(second);
    EXPECT_EQ(Text(second->getAttribute(L"id")), L"2");
    EXPECT_EQ(CKwzXMLBlock::_FindNextSiblingElement(second, L"b"), nullptr);
    EXPECT_EQ(CKwzXMLBlock::_FindChildElement(root, L"c"), nullptr);
    EXPECT_EQ(CKwzXMLBlock::_FindChildElement(nullptr, L"b"), nullptr);
}

TEST_F(Block, StateAccessModeAndNamespaceMode)
{
    // Bit 0 decides: odd modes load and even ones store, whatever the higher bits say.
    const struct {
        uint32_t mode;
        bool storing;
    } modes[] = {{0, true}, {1, false}, {2, true}, {3, false}, {5, false}, {6, true}};
    for (const auto& m : modes) {
        block.SetAccessMode(m.mode);
        EXPECT_EQ(block.IsStoring(), m.storing) << m.mode;
    }
    // The setter answers the value it replaces, so a caller can put the old parent back
    // afterwards. The node list setter does the same.
    EXPECT_EQ(block._SetParentElement(nullptr), static_cast<IKWZXMLElement*>(root));
    EXPECT_EQ(block._SetParentElement(root), nullptr);
    CKwzComPtr<IKWZXMLNodeList> list(root->getChildNodes());
    EXPECT_EQ(block._SetNodeList(list), nullptr);
    EXPECT_EQ(block._SetNodeList(nullptr), static_cast<IKWZXMLNodeList*>(list));

    // Switched on without a URI the mode stays off.
    block.SetUseNameSpace(true);
    block.WriteElementNS(root, L"m:a");
    // With a URI the namespace-aware DOM calls are used, which create nothing here.
    block.SetNameSpaceURI(L"urn:example:map");
    // From here on the calls create nothing and report no error, so m:b and m:n are absent from
    // the output checked at the end.
    block.WriteElementNS(root, L"m:b");
    block.SetAttribute(root, L"m:n", int32_t{1});
    EXPECT_EQ(block.CreateElementNS(L"m:c"), nullptr);
    root->setAttribute(L"m:x", L"1");
    // The attribute exists, as it was set straight on the element, but the namespace-aware lookup
    // does not find it. It can be read again once the mode is off.
    EXPECT_EQ(block.GetAttributeNS(root, L"m:x"), nullptr);
    block.SetUseNameSpace(false);
    EXPECT_EQ(Text(block.GetAttributeNS(root, L"m:x")), L"1");
    EXPECT_EQ(Out(), "<m:root m:x=\"1\"><m:a /></m:root>");
}

TEST_F(Block, NullElementsAndDocumentsWriteNothingAndReadNothing)
{
    bool threw = false;
    // With throwing switched on, a null that was handled as an error and not quietly passed over
    // would surface as an exception.
    const bool previous = KwzSetThrowMode(true);
    try {
        block.WriteElementNS(nullptr, L"m:a");
        block.WriteTextElementNS(nullptr, L"m:a", L"x", false);
        block.SetAttribute(nullptr, L"a", int32_t{1});
        block.SetAttributeUNIT(nullptr, L"a", 1, 3);
        block.WriteElementDate(nullptr, L"d", kPresets, KWZ_DATE_PRESET + 1);
        int32_t i = 4;
        EXPECT_FALSE(block.GetAttribute(nullptr, L"a", i, 0, 0));
        EXPECT_FALSE(block.GetAttributeUNIT(nullptr, L"a", i, 0, 0));
        EXPECT_FALSE(block.ReadElementNS(nullptr, L"a"));
        // A block without a document cannot create elements, so even with a real parent nothing is
        // added.
        CKwzXMLBlock empty;
        EXPECT_EQ(empty.CreateElementNS(L"m:a"), nullptr);
        empty.WriteIntegerElementNS(root, L"m:a", 1);
    } catch (...) {
        // Catching everything makes sure that the old throw mode is put back below, whatever
        // happens in the block above.
        threw = true;
    }
    KwzSetThrowMode(previous);
    EXPECT_FALSE(threw);
    EXPECT_EQ(Out(), "<m:root />");
}

TEST(XmlBlockText, OnlyWhiteSpace)
{
    // A length of -1 means up to the terminator; otherwise just that many characters are looked
    // at, so "  x" with 2 does not reach the x. Empty and null texts count as white space. The
    // no-break space does not: blank, tab, carriage return and line feed are the ones accepted
    // here.
    const struct {
        const wchar_t* text;
        int length;
        bool only;
    } cases[] = {
        {L"", -1, true},   {L" \t\r\n", -1, true}, {L" x ", -1, false}, {L"\u00a0", -1, false},
        {L"  x", 2, true}, {L"x", 0, true},        {nullptr, -1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CKwzXMLBlock::IsStringWithOnlyWhiteSpace(c.text, c.length), c.only) << Text(c.text);
}

}  // namespace
