// Numbering shapes: the engine default, heading texts, the numbering pass, sequences
// and table entries, parameter sets, both record forms and the XML form.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/numbering/NumberFormat.h"
#include "foundation/KwzCharClass.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/engine/text/support/OffsetIdMapper.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Character shape ids are stored plus 100.
uint32_t CharShapeOffset(uint32_t kind)
{
    // Other kinds of id pass through unchanged, so an id mapped under the wrong kind would show in
    // the stored bytes.
    return kind == KWZ_IDMAP_CHARSHAPE ? 100 : 0;
}

// A numbered item that records what the pass gave it.
struct Item final : IPlvNumberedItem {
    // Points to the item of a higher level that this one is counted under, or holds a start number
    // when there is no such item.
    PLVLEVLINK link;
    uint32_t number = 0;
    // Counts calls of _SetLevInfo alone, which lets a test see whether the pass went through the
    // notifying or the quiet setter.
    int invalidated = 0;
    PLVLEVLINK _GetLevLink() const override { return link; }
    uint32_t _GetLevNumber() const override { return number; }
    void _SetLevInfo(const PLVLEVLINK& l, uint32_t n) override
    {
        // Both setters store the same data; they differ just in the count.
        _SetLevInfo0(l, n);
        ++invalidated;
    }
    void _SetLevInfo0(const PLVLEVLINK& l, uint32_t n) override
    {
        link = l;
        // A number of 0 is stored as 1, so an item that has been numbered always reports at least
        // 1.
        number = n != 0 ? n : 1;
    }
};

// The table is filled after the environment is ready and emptied before the environment goes away,
// because its entries hold references to character shapes.
struct NumberingTables : ::testing::Test {
    CharShapeEnv env;
    CKwzShapeTbl<CPlvNumberingShape>& table = *GetPlvNumberingShapeTbl();
    NumberingTables() { table._Init(); }
    ~NumberingTables() override { table._Exit(); }

    static CPlvNumberingShape Default()
    {
        CPlvNumberingShape n;
        // Gives the shape the nine outline formats and the decimal number formats. Tests that need
        // a blank numbering construct one without this call.
        n._Init(0);
        return n;
    }
    // A numbering with every field away from its default.
    static CPlvNumberingShape Sample()
    {
        // Levels are counted from 0 here, so index 1 is the second level. Fields not set below
        // keep the default, such as the format "#1." of level 0, which the record tests rely on
        // for their byte offsets.
        CPlvNumberingShape n = Default();
        CPlvCharShape bold;
        bold._Init(0);
        bold._SetBold(1);
        // Takes a reference to a shared character shape, so the numbering stays valid after the
        // local shape is gone.
        n._GetShape(1)->_SetCharShape(&bold);
        n._GetShape(1)->_SetNumFormat(PLV_NUMFMT_LATIN_CAPITAL);
        n._GetShape(2)->_SetStrFormat(L"#X");
        n._GetShape(8)->_SetWidthAdjust(-300);
        n._GetShape(8)->_SetAlignment(1);
        n._SetStartNumber(5);
        n._SetGUID(_GUID{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}});
        return n;
    }
};

TEST_F(NumberingTables, EntryZeroIsTheDecimalOutline)
{
    const CPlvNumberingShape* zero = table._Get(0);
    ASSERT_NE(zero, nullptr);
    const wchar_t* formats[] = {L"#1.",
                                L"#1.#2.",
                                L"#1.#2.#3.",
                                L"#1.#2.#3.#4.",
                                L"#1.#2.#3.#4.#5.",
                                L"#1.#2.#3.#4.#5.#6.",
                                L"#1.#2.#3.#4.#5.#6.#7.",
                                L"#1.#2.#3.#4.#5.#6.#7.#8.",
                                L"#1.#2.#3.#4.#5.#6.#7.#8.#9."};
    // The format of a level names every level from the first up to itself, so level 2 reads
    // "#1.#2.#3.".
    for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
        EXPECT_EQ(std::wstring(zero->_GetStrFormat(level)), formats[level]);
        EXPECT_EQ(zero->_GetNumFormat(level), PLV_NUMFMT_DIGIT);
        EXPECT_EQ(zero->_GetShape(level)->_GetCharShapeID(), CPlvCharShapeID::kInvalid);
    }
    EXPECT_EQ(zero->_GetStartNumber(), 0u);
    EXPECT_EQ(zero->_GetSequence(), 0u);
    // Starts as a non-null pointer, so the check below proves that a refused query clears it.
    void* object = this;
    EXPECT_EQ(const_cast<CPlvNumberingShape*>(zero)->QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(NumberingTables, HeadingTexts)
{
    struct Case {
        const wchar_t* format;  // null: the default format of the level
        bool mixed;             // level 1 in capital letters, level 2 in small Roman numerals
        uint32_t level;
        std::vector<uint16_t> counters;
        const wchar_t* expected;
    };
    // "#X" writes all counters up to the level, each with a dot; "#x" drops the last dot, except
    // at level 0, where 4 still gives "4.". "#2" writes one counter in the format of its own
    // level, so 2 becomes B in the mixed rows. "##" gives a single "#", a lone "#" at the end
    // vanishes, and a control character ends the text: "#1", 0x01, "#2" gives "1".
    const Case cases[] = {
        {nullptr, false, 2, {2, 3, 1}, L"2.3.1."},
        {nullptr, true, 2, {2, 3, 1}, L"2.C.i."},
        {L"#x", false, 2, {2, 3, 1}, L"2.3.1"},
        {L"#X", true, 2, {2, 3, 1}, L"2.3.1."},
        {L"#x", false, 0, {4}, L"4."},
        {L"(#2)-#3", true, 2, {1, 2, 3}, L"(B)-iii"},
        {L"##a#", false, 0, {1}, L"#a"},
        {L"a\x1F#1", false, 0, {1}, L"a"},
        {L"#1\x1#2", false, 1, {1, 2}, L"1"},
        // Levels above 8 are level 8.
        {nullptr, true, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9}, L"1.B.iii.4.5.6.7.8.9."},
    };
    for (const Case& c : cases) {
        // A fresh shape for each row keeps the formats of one row out of the next.
        CPlvNumberingShape shape = Default();
        if (c.mixed) {
            shape._GetShape(1)->_SetNumFormat(PLV_NUMFMT_LATIN_CAPITAL);
            shape._GetShape(2)->_SetNumFormat(PLV_NUMFMT_ROMAN_SMALL);
        }
        if (c.format)
            shape._GetShape(c.level)->_SetStrFormat(c.format);
        // _MakeHeadingText takes one counter for each level, so the array has full size and the
        // counters a row does not list are 0.
        uint16_t counters[PLV_NUMBERING_LEVELS] = {};
        for (size_t i = 0; i < c.counters.size(); ++i)
            counters[i] = c.counters[i];
        CKwzStringW text;
        EXPECT_TRUE(shape._MakeHeadingText(c.level, counters, text));
        EXPECT_EQ(std::wstring(text), c.expected) << (c.format ? c.format : L"default") << " " << c.level;
    }
}

TEST_F(NumberingTables, LongHeadingTextsGrowTheirOutput)
{
    // A format read from XML has no length limit: 40 times "#X" at level 8 with
    // five-digit counters writes 40 * 9 * 6 characters.
    CPlvNumberingShape n = Default();
    std::wstring format;
    for (int i = 0; i < 40; ++i)
        format += L"#X";
    // Copying wide characters one by one into a narrow string works here because the format
    // consists of "#" and "X".
    XmlTestDoc xml(
        ("<m:numberhead><m:format>" + std::string(format.begin(), format.end()) + "</m:format></m:numberhead>")
            .c_str());
    n._GetShape(8)->_SerializePLVX(xml.block, 9);
    uint16_t counters[PLV_NUMBERING_LEVELS];
    // 65535 is the largest 16-bit counter and gives the longest decimal text: five digits and a
    // dot make the 6 characters in the sum.
    for (uint16_t& c : counters)
        c = 65535;
    CKwzStringW text;
    ASSERT_TRUE(n._MakeHeadingText(8, counters, text));
    EXPECT_EQ(text.GetLength(), 40 * 9 * 6);
}

TEST_F(NumberingTables, PassNumbersLevelsFromTheStartNumber)
{
    for (uint32_t start : {0u, 5u}) {
        CPlvNumberingShape n = Default();
        n._SetStartNumber(start);
        // Has to come before the first item of a pass: it clears the counters and the items
        // remembered for linking.
        n._InitSeqTbl();
        Item first, child, second, deep, afterReset;
        // The links hold the address of an item, so the items must stay in place as long as the
        // links are used. With false the pass stores its result through _SetLevInfo, with true
        // through _SetLevInfo0.
        n._NumberPara(&first, 0, false);
        n._NumberPara(&child, 1, false);
        n._NumberPara(&second, 0, true);
        n._NumberPara(&deep, 2, false);
        n._NumberPara(&afterReset, 1, false);
        // A start number of 0 counts from 1. With 5 the two level-0 items get 5 and 6, while
        // deeper levels still begin at 1.
        const uint32_t begin = start != 0 ? start : 1;
        EXPECT_EQ(first.number, begin);
        EXPECT_FALSE(first.link._HasLevPrev());
        // An item of level 0 has neither a previous item nor a start number in its link.
        EXPECT_EQ(first.link.m_nStart, 0u);
        EXPECT_EQ(child.number, 1u);
        EXPECT_EQ(child.link.m_pItem, &first);
        EXPECT_EQ(second.number, begin + 1);
        // After a level-0 item the deeper levels start again at 1.
        EXPECT_EQ(deep.number, 1u);
        // No level-1 item has appeared since second, so the link goes past the empty level to the
        // nearest higher item.
        EXPECT_EQ(deep.link.m_pItem, &second);
        // child already took number 1 on this level, but second came in between and reset the
        // count, so this is 1 again and not 2.
        EXPECT_EQ(afterReset.number, 1u);
        EXPECT_EQ(afterReset.link.m_pItem, &second);
        // first was numbered with false and so counted one notification; second was numbered with
        // true and counted none.
        EXPECT_EQ(first.invalidated, 1);
        EXPECT_EQ(second.invalidated, 0);
    }
}

TEST_F(NumberingTables, PassLinksAnEarlyDeepItemToTheStartNumber)
{
    struct Case {
        uint32_t start;
        uint32_t expectedLink;
    };
    // With no item of a higher level to point to, the link carries the start number instead: 7
    // stays 7, and 0 becomes 1.
    for (const Case& c : {Case{0, 1}, Case{7, 7}}) {
        CPlvNumberingShape n = Default();
        n._SetStartNumber(c.start);
        n._InitSeqTbl();
        Item deep, next;
        n._NumberNeuron(&deep, 2, true);
        n._NumberNeuron(&next, 2, true);
        // The start number goes into the link and does not change the count of a deeper level, so
        // this is 1 even when the start is 7.
        EXPECT_EQ(deep.number, 1u);
        EXPECT_FALSE(deep.link._HasLevPrev());
        EXPECT_EQ(deep.link.m_nStart, c.expectedLink);
        EXPECT_EQ(next.number, 2u);
        // Both items lack a higher item in the same way. Equal links with numbers 1 and 2 mark
        // them as one run.
        EXPECT_EQ(next.link, deep.link);
    }
}

TEST_F(NumberingTables, PassTreatsLevelsAboveEightAsLevelEight)
{
    CPlvNumberingShape n = Default();
    n._InitSeqTbl();
    Item top, a, b;
    n._NumberPara(&top, 0, true);
    // Levels 12 and 15 both fall to level 8 and share one counter, so the second item continues
    // with 2 instead of starting again.
    n._NumberPara(&a, 12, true);
    n._NumberPara(&b, 15, true);
    EXPECT_EQ(a.number, 1u);
    EXPECT_EQ(a.link.m_pItem, &top);
    EXPECT_EQ(b.number, 2u);
    // The pointers themselves are compared: a level that is too high gives access to the very head
    // of level 8, so changing one changes the other.
    EXPECT_EQ(n._GetShape(12), n._GetShape(8));
    EXPECT_GT(n._EstimateTextWidth(0, 15, *GetPlvCharShapeTbl()->_Get(0)), 0);

    // A new pass forgets the items of the last one.
    n._InitSeqTbl();
    Item fresh;
    n._NumberPara(&fresh, 12, true);
    EXPECT_EQ(fresh.number, 1u);
    // top is forgotten after the new start, so this item has nothing to link to and carries the
    // start number, where 0 counts as 1.
    EXPECT_EQ(fresh.link.m_nStart, 1u);
}

TEST_F(NumberingTables, WidthEstimate)
{
    struct Case {
        const wchar_t* format;
        uint32_t level;
        int32_t vertical;
        uint32_t bold;
        int32_t expected;
    };
    // Height 1000: a half character is 500.
    const Case cases[] = {
        {L"a", 0, 0, 0, 500},    {L"\x4E00", 0, 0, 0, 1000}, {L"a", 0, 2, 0, 1000},  {L"#X", 0, 0, 0, 1000},
        {L"#X", 2, 0, 0, 3000},  {L"#x", 2, 0, 0, 2500},     {L"#x", 2, 2, 0, 5000}, {L"#1", 0, 0, 0, 500},
        {L"#2", 0, 0, 0, 1000},  {L"#a", 0, 0, 0, 500},      {L"a", 0, 0, 1, 531},   {L" ", 0, 0, 1, 500},
        {L"#1.", 0, 0, 1, 1062},
    };
    CPlvNumberingShape n = Default();
    n._GetShape(1)->_SetNumFormat(PLV_NUMFMT_ROMAN_CAPITAL);
    for (const Case& c : cases) {
        // Works on a copy, so the format set by one row does not remain in n for the rows after
        // it.
        CPlvNumberingShape shape = n;
        shape._GetShape(c.level)->_SetStrFormat(c.format);
        CPlvCharShape s;
        s._Init(0);
        s._SetBold(c.bold);
        EXPECT_EQ(shape._EstimateTextWidth(c.vertical, c.level, s), c.expected) << c.format << " " << c.level;
    }
}

TEST_F(NumberingTables, SequencesKeepEqualNumberingsApart)
{
    CPlvNumberingShape a = Sample();
    CPlvNumberingShape b = Sample();
    // From here a and b differ in nothing but the sequence, which == compares and _IsEquivalent
    // leaves out. That keeps two separately counted lists with the same look in separate table
    // entries.
    b._NewSequence();
    EXPECT_NE(a._GetSequence(), b._GetSequence());
    EXPECT_TRUE(a._IsEquivalent(b));
    EXPECT_FALSE(a == b);
    const int32_t idA = table._New(a);
    const int32_t idB = table._New(b);
    EXPECT_NE(idA, idB);
    // Adding the same sequence once more finds the entry it already has.
    EXPECT_EQ(table._New(b), idB);
    // A fresh sequence never matches the default entry.
    CPlvNumberingShape d = Default();
    d._NewSequence();
    EXPECT_NE(table._New(d), 0);

    // The start number, now 6 against 5, does count for equivalence, unlike the sequence.
    b._SetStartNumber(6);
    EXPECT_FALSE(a._IsEquivalent(b));
}

TEST_F(NumberingTables, ReleasingAnEntryEmptiesItsHeads)
{
    CPlvNumberingShape s = Sample();
    const int32_t id = table._New(s);
    const uint32_t charShape = table._Get(id)->_GetShape(1)->_GetCharShapeID();
    ASSERT_NE(charShape, CPlvCharShapeID::kInvalid);
    // One reference belongs to s and one to the table entry, so adding a numbering takes its own
    // hold on the character shapes.
    EXPECT_EQ(GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(charShape))->_GetRefCnt(), 2);
    // Drops the single use made by _New. The slot can still be fetched by its id, but its heads
    // are emptied and their reference is given back, leaving the one held by s.
    table._Dec(id);
    EXPECT_TRUE(table._Get(id)->_GetShape(0)->_GetStrFormat().IsEmpty());
    EXPECT_EQ(table._Get(id)->_GetShape(1)->_GetCharShapeID(), CPlvCharShapeID::kInvalid);
    EXPECT_EQ(GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(charShape))->_GetRefCnt(), 1);
}

TEST_F(NumberingTables, ParameterSetRoundTrip)
{
    CPlvNumberingShape s = Sample();
    CKwzParameterSet set(PlvCreateParameterSetInline(1), false);
    ASSERT_TRUE(s._GetParameterSet(set));
    // Each heading field has a run of items indexed by level, so the format of level 2 is at
    // offset 2 and the number format of level 1 at offset 1.
    EXPECT_EQ(std::wstring(set.GetString(PLV_LHP_FORMAT + 2)), L"#X");
    EXPECT_EQ(set.GetUInt(PLV_LHP_NUMFORMAT + 1), PLV_NUMFMT_LATIN_CAPITAL);
    EXPECT_EQ(set.GetUInt(PLV_NSP_START), 5u);
    EXPECT_EQ(set.GetType(PLV_NSP_GUID), KWZ_PARAM_GUID);

    CPlvNumberingShape back;
    // Set beforehand to show that a parameter set does not carry the sequence: the target keeps
    // its own 77.
    back._SetSequence(77);
    ASSERT_TRUE(back._SetParameterSet(set));
    EXPECT_TRUE(back._IsEquivalent(s));
    EXPECT_EQ(back._GetSequence(), 77u);

    CKwzParameterSet filled(PlvCreateParameterSetInline(1), false);
    ASSERT_TRUE(back._FillParameterSet(filled.GetInterface()));
    EXPECT_EQ(filled.GetUInt(PLV_NSP_START), 5u);
}

TEST_F(NumberingTables, RecordRoundTripTakesANewSequence)
{
    OffsetIdMapper mapper(CharShapeOffset);
    CPlvNumberingShape s = Sample();
    const uint32_t charShape = s._GetShape(1)->_GetCharShapeID();
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&mapper);
        EXPECT_TRUE(s._Serialize(block));
    });
    EXPECT_EQ(bytes[0], PLV_TAG_NUMBERING);
    // Level 1's fields: after level 0's 12 bytes and its string of 3 characters.
    const size_t level1 = 4 + 12 + 2 + 3 * sizeof(wchar_t);
    uint32_t stored = 0;
    // The id starts 8 bytes into the 12 bytes of a level, after the other fixed fields.
    std::memcpy(&stored, bytes.data() + level1 + 8, sizeof stored);
    EXPECT_EQ(stored, charShape + 100);

    BlockReader reader(bytes);
    // The reader needs the mapper as well; it takes the 100 off again, so the id in memory equals
    // the original one.
    reader->SetShapeMapperCtx(&mapper);
    CPlvNumberingShape back;
    ASSERT_TRUE(back._Serialize(*reader));
    EXPECT_TRUE(back._IsEquivalent(s));
    EXPECT_EQ(back._GetShape(1)->_GetCharShapeID(), charShape);
    // A numbering read from a record starts its own sequence, so it is equivalent to its source
    // but not equal to it, and the table gives the two different ids.
    EXPECT_NE(back._GetSequence(), s._GetSequence());
    EXPECT_NE(table._New(back), table._New(s));
}

TEST_F(NumberingTables, SelfContainedRoundTrip)
{
    CPlvNumberingShape s = Sample();
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(s._SerializeWithShapes(block)); });
    BlockReader reader(bytes);
    CPlvNumberingShape back;
    ASSERT_TRUE(back._SerializeWithShapes(*reader));
    EXPECT_TRUE(back._IsEquivalent(s));
    EXPECT_NE(back._GetSequence(), s._GetSequence());
    // 0 means that no record is left: the reading consumed everything that the writing produced,
    // including the character shapes.
    EXPECT_EQ(reader->PeekRecord(), 0u);
}

TEST_F(NumberingTables, BrokenRecordsChangeNothing)
{
    CPlvNumberingShape s = Sample();
    Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { s._Serialize(block); });
    // Level 0's string count claims more characters than the record holds.
    const uint16_t huge = 0x7FFF;
    // The count follows the 4-byte header and the 12 fixed bytes of level 0, at offset 16. It now
    // claims 32767 characters.
    std::memcpy(bytes.data() + 4 + 12, &huge, sizeof huge);
    const CPlvNumberingShape before = Default();
    CPlvNumberingShape target = Default();
    {
        BlockReader reader(bytes);
        EXPECT_FALSE(target._Serialize(*reader));
    }
    // The failure comes in the middle of level 0, so an unchanged target shows that the fields
    // read up to then were not stored in it.
    EXPECT_TRUE(target == before);

    const Bytes wrongTag = WrittenBlock([](CKwzDataBlock& block) {
        block.BeginRecord(26);
        block << 1u;
        block.EndRecord();
    });
    // In throw mode a refused record raises a uint32_t instead of returning false. The old mode is
    // kept and put back below, because the setting outlasts this test; EXPECT_THROW catches the
    // exception, so that line is reached.
    const bool previous = KwzSetThrowMode(true);
    BlockReader reader(wrongTag);
    EXPECT_THROW(target._Serialize(*reader), uint32_t);
    KwzSetThrowMode(previous);
    EXPECT_TRUE(target == before);
}

TEST_F(NumberingTables, XmlRoundTrip)
{
    CPlvNumberingShape s = Sample();
    s._GetShape(4)->_SetNumFormat(PLV_NUMFMT_CIRCLED_LATIN_SMALL);
    XmlTestDoc xml;
    s._SerializePLVX(xml.block, 3);
    const std::string out = xml.Out();
    EXPECT_NE(out.find("<m:number m:id=\"3\" m:start=\"5\" m:uuid=\""), std::string::npos) << out;
    // The file counts levels from 1, so the head at index 8 is written as level 9.
    EXPECT_NE(out.find("<m:numberhead m:level=\"9\" m:numtype=\"Digit\" "), std::string::npos) << out;
    EXPECT_NE(out.find("<m:format>#1.#2.#3.#4.#5.#6.#7.#8.#9.</m:format>"), std::string::npos) << out;
    EXPECT_NE(out.find("m:numtype=\"CircledLatinSmall\""), std::string::npos) << out;

    CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(xml.root, L"m:number"));
    ASSERT_TRUE(element);
    CKwzXMLBlock reader;
    reader._SetXMLDoc(xml.document);
    // Access mode 1 makes the same _SerializePLVX read instead of write. The m:number element is
    // set as the parent, since reading starts from the element itself.
    reader.SetAccessMode(1);
    reader._SetParentElement(element);
    CPlvNumberingShape back = Default();
    back._SerializePLVX(reader, 0);
    EXPECT_EQ(back._GetStartNumber(), 5u);
    EXPECT_TRUE(PlvIsEqualGUID(back._GetGUID(), s._GetGUID()));
    for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
        EXPECT_EQ(std::wstring(back._GetStrFormat(level)), std::wstring(s._GetStrFormat(level)));
        EXPECT_EQ(back._GetNumFormat(level), s._GetNumFormat(level));
    }
    // The other heading fields come back too.
    EXPECT_EQ(back._GetShape(1)->_GetCharShapeID(), s._GetShape(1)->_GetCharShapeID());
    EXPECT_TRUE(back._IsEquivalent(s));
    // Reading level heads gives the numbering a new sequence, so it no longer has the 0 of the
    // default.
    EXPECT_NE(back._GetSequence(), 0u);
}

TEST_F(NumberingTables, XmlRoundTripKeepsEveryFieldOfTheRecord)
{
    OffsetIdMapper mapper(CharShapeOffset);
    CPlvCharShape tall;
    tall._Init(0);
    tall._SetHeight(2400);
    // Holds a reference to the tall shape for the whole test, so the bare id passed to
    // _SetCharShapeID below stays valid.
    CPlvParaHeadingShape holder;
    ASSERT_TRUE(holder._SetCharShape(&tall));
    const uint32_t own = holder._GetCharShapeID();
    // Empty and blank texts must survive as they are, and "<&>" must be escaped on writing and
    // restored on reading.
    const wchar_t* formats[] = {L"", L"  ", L"\t", L"#1) ", L" #X#x.", L"<&>"};
    // The fixed seed gives the same 40 numberings in every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        CPlvNumberingShape n;
        for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
            CPlvParaHeadingShape2& head = *n._GetShape(level);
            // Every flag and number format code, named or not.
            head._SetNumFormat(static_cast<uint32_t>(random() % 12));
            head._SetAlignment(static_cast<uint32_t>(random()));
            head._SetUseInstWidth(static_cast<uint32_t>(random()));
            head._SetAutoIndent(static_cast<uint32_t>(random()));
            head._SetTextOffsetType(static_cast<uint32_t>(random()));
            head._SetWidthAdjust(static_cast<int32_t>(random()));
            head._SetTextOffset(static_cast<int32_t>(random()));
            head._SetCharShapeID(random() % 2 ? own : CPlvCharShapeID::kInvalid);
            head._SetStrFormat(formats[random() % std::size(formats)]);
        }
        n._SetStartNumber(static_cast<uint32_t>(random()));
        n._SetGUID(_GUID{static_cast<uint32_t>(random()), 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});

        XmlTestDoc xml;
        xml.block.SetShapeMapperCtx(&mapper);
        n._SerializePLVX(xml.block, 1);
        const std::string text = xml.Out();
        XmlTestDoc in(text.c_str());
        in.block.SetShapeMapperCtx(&mapper);
        ASSERT_TRUE(in.Enter(L"m:number"));
        // Starts with the outline formats, so a level whose format was written empty has to
        // overwrite "#1." and the like; leaving it out would make the comparison fail.
        CPlvNumberingShape back = Default();
        back._SerializePLVX(in.block, 0);
        // The comparison is with n as its setters stored it, so it does not depend on how they
        // treat a random value that is too large for its field.
        EXPECT_TRUE(back._IsEquivalent(n)) << text;
    }
    XmlTestDoc xml;
    xml.block.SetShapeMapperCtx(&mapper);
    Sample()._SerializePLVX(xml.block, 1);
    // The second Sample() has to get the same character shape id as the one written, which holds
    // because equal character shapes share a table entry.
    EXPECT_NE(xml.Out().find("m:charShape=\"" + std::to_string(Sample()._GetShape(1)->_GetCharShapeID() + 100) + "\""),
              std::string::npos)
        << xml.Out();
}

TEST_F(NumberingTables, XmlReadingSkipsLevelsOutsideOneToNine)
{
    XmlTestDoc xml(
        "<m:number m:start=\"70000\">"
        "<m:numberhead m:level=\"12\"><m:format>twelve</m:format></m:numberhead>"
        "<m:numberhead m:level=\"0\"><m:format>zero</m:format></m:numberhead>"
        "<m:numberhead><m:format>none</m:format></m:numberhead>"
        "<m:other m:level=\"1\"><m:format>other</m:format></m:other>"
        "<m:numberhead m:level=\"2\" m:numtype=\"LatinSmall\"><m:format>two</m:format></m:numberhead>"
        "</m:number>");
    CPlvNumberingShape n = Default();
    n._SerializePLVX(xml.block, 0);
    // The start number is limited to 16 bits by clamping: 70000 becomes 65535 and does not wrap to
    // 4464.
    EXPECT_EQ(n._GetStartNumber(), 65535u);
    // Level 2 in the file is index 1 here.
    EXPECT_EQ(std::wstring(n._GetStrFormat(1)), L"two");
    EXPECT_EQ(n._GetNumFormat(1), PLV_NUMFMT_LATIN_SMALL);
    // Index 0 would show a head with level 0 or no level being taken as the first one, and index 8
    // would show level 12 being lowered to the last. The limit to level 8 that the numbering pass
    // applies does not hold for reading.
    for (uint32_t level : {0u, 8u})
        EXPECT_EQ(std::wstring(n._GetStrFormat(level)), std::wstring(Default()._GetStrFormat(level)));

    // Without level heads the sequence stays.
    XmlTestDoc empty("<m:number m:start=\"3\" />");
    CPlvNumberingShape kept = Default();
    kept._SerializePLVX(empty.block, 0);
    EXPECT_EQ(kept._GetStartNumber(), 3u);
    // The start number alone does not begin a new sequence.
    EXPECT_EQ(kept._GetSequence(), 0u);
}

}  // namespace
