// The stored forms of a paragraph: record 116 and its deeper records, read back safely
// from lying or broken data, and the "m:p" element with its runs, simple controls,
// fields and field ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "foundation/KwzPlatform.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/ParaIOFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PlvParaDoubles.h"
#include "tests/support/XmlTestDoc.h"

namespace {

struct Record {
    uint32_t tag, level, size;
    size_t body;  // offset of the body in the bytes
};

// Splits the written bytes into records. A header word holds the tag in its low 10 bits, the level
// in the next 10 and the size in the top 12. Deeper records follow their parent in one flat
// sequence, so the level alone tells the nesting.
std::vector<Record> Records(const Bytes& bytes)
{
    std::vector<Record> records;
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
        uint32_t word = 0;
        std::memcpy(&word, &bytes[at], 4);
        at += 4;
        uint32_t size = word >> 20;
        // A size field of 0xFFF means that the real size follows in a word of its own; the body
        // then starts 8 bytes after the header instead of 4.
        if (size == 0xFFF) {
            std::memcpy(&size, &bytes[at], 4);
            at += 4;
        }
        records.push_back({word & 0x3FF, (word >> 10) & 0x3FF, size, at});
        at += size;
    }
    return records;
}

// Copies the bytes because record bodies need not be aligned for a 32-bit read. There is no bounds
// check: the four bytes from at on must lie inside the data.
uint32_t DWordAt(const Bytes& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, &bytes[at], 4);
    return value;
}

// Overwrites a stored value in place, which keeps the record sizes valid, so a test damages only
// the field it means to.
void PutDWord(Bytes& bytes, size_t at, uint32_t value)
{
    std::memcpy(&bytes[at], &value, 4);
}

const Record& Find(const std::vector<Record>& records, uint32_t tag)
{
    for (const Record& record : records) {
        if (record.tag == tag)
            return record;
    }
    // ADD_FAILURE does not stop the test, so the caller still needs something to refer to. A
    // static empty record outlives the call.
    static const Record none{};
    ADD_FAILURE() << "no record " << tag;
    return none;
}

// Makes failed reads return false instead of throwing for as long as it lives, then restores the
// mode found before. The mode is global, so without this one test would change the next.
class ThrowModeOff {
public:
    ThrowModeOff() : m_previous(KwzSetThrowMode(false)) {}
    ~ThrowModeOff() { KwzSetThrowMode(m_previous); }

private:
    bool m_previous;
};

struct ParaIO : ::testing::Test {
    // Declared first, so it is built before the list and destroyed after it; the paragraphs in the
    // list use the tables set up here.
    ParaIOEnv env;
    TestOwner owner;
    TestList list;
    ThrowModeOff throwMode;

    ParaIO() { list._Init(nullptr, &owner); }
    CPlvPara* Head() { return list.Para(0); }

    static Bytes Write(CPlvPara* para, bool isLast)
    {
        return WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(para->_Archive(block, isLast)); });
    }
    // Lets read fill a new paragraph and links it into the list; null (the paragraph
    // dropped) when reading fails or throws.
    template <class Fill>
    CPlvPara* Load(Fill read)
    {
        // Until it is linked, the paragraph belongs to nobody. Each way out that does not link it
        // must therefore release the controls already read and then delete it.
        auto* para = static_cast<CPlvPara*>(list._CreatePara());
        bool ok = false;
        try {
            ok = read(*para);
        } catch (...) {
            para->_ReleaseCtrls(nullptr, 0, para->_GetCharCount());
            delete para;
            // Passed on after the clean-up, so that a test can still see that the read threw.
            throw;
        }
        if (!ok) {
            para->_ReleaseCtrls(nullptr, 0, para->_GetCharCount());
            delete para;
            return nullptr;
        }
        // Appends at the end and hands the paragraph over to the list, so tests need not free what
        // Load returns.
        list._InsertPara(nullptr, list._GetLastPara(), para);
        return para;
    }
    CPlvPara* Read(const Bytes& bytes, bool* isLast = nullptr)
    {
        // Each read gets a fresh reader from the first byte, so the same bytes can be read again
        // after a test has changed them.
        BlockReader reader(bytes);
        bool last = false;
        CPlvPara* para = Load([&](CPlvPara& read) { return read._Archive(*reader, last); });
        if (isLast)
            *isLast = last;
        return para;
    }
    // The written document without its declaration.
    std::string WriteXML(CPlvPara* para)
    {
        XmlTestDoc doc;
        bool isLast = true;
        EXPECT_TRUE(para->_XMLArchive(doc.block, isLast));
        const std::string out = doc.Out();
        return out.substr(out.find("<m:root>"));
    }
    CPlvPara* ReadXML(const char* xml)
    {
        XmlTestDoc doc(xml);
        bool isLast = false;
        return Load([&](CPlvPara& read) { return read._XMLArchive(doc.block, isLast); });
    }
    CPlvPara* RoundTripXML(CPlvPara* para)
    {
        const std::string xml = WriteXML(para);
        const size_t open = xml.find("<m:p");
        // Searched from the end to leave out the closing root tag. ReadXML is given just the
        // paragraph element, so the root written around it has to be cut off.
        const size_t close = xml.rfind("</m:root>");
        return ReadXML(xml.substr(open, close - open).c_str());
    }
    // "ab", a formula field with its result "42", and its end.
    CPlvFieldCtrl* FillWithField(CPlvPara* para)
    {
        // The cells come out as a and b at 0 and 1, the field group at 2 to 9, 42 at 10 and 11 and
        // the field end from 12 on. The tests rely on the field starting at cell 2.
        CPlvFieldCtrl* field = NewField(PLVCTRLID_FIELD_FORMULA, L"x;y;42", true, 5, 77);
        AppendCells(list, para, Text(L"ab") + Group(3) + Text(L"42") + FieldEndCells(PLVCTRLID_FIELD_FORMULA, 8, 1, 5),
                    {field});
        return field;
    }
};

// ---- Record form -------------------------------------------------------------------------

TEST_F(ParaIO, RecordHeaderMarksTheLastParagraphAndStoresNoPointers)
{
    CPlvPara* para = Head();
    FillWithField(para);
    para->_SetRangeTag(0, 2, CKwzRangeTagBuf::_MakeTag(3, 9));
    // Type 130 is a tag that is not stored. It is set beside type 3 so that the tag count in the
    // header can show the difference.
    para->_SetRangeTag(0, 1, CKwzRangeTagBuf::_MakeTag(130, 1));
    para->_SetParaStyle(4);
    para->_SetBreak(0x0C);
    para->_SetInstID(0x1234);
    const uint32_t count = para->_GetCharCount();
    // Makes sure that the group in memory does hold a value here. Otherwise the zeros expected
    // below in cells 5 and 6 of the text record would prove nothing.
    ASSERT_NE(para->_GetCtrlCh(2)->m_cells[4], 0u);

    const Bytes bytes = Write(para, true);
    const std::vector<Record> records = Records(bytes);
    ASSERT_GE(records.size(), 4u);
    const Record& header = records[0];
    EXPECT_EQ(header.tag, 116u);
    EXPECT_EQ(header.level, 0u);
    // The top bit of the cell count marks the last paragraph of a list; the other 31 bits are the
    // count.
    EXPECT_EQ(DWordAt(bytes, header.body), count | 0x80000000u);
    // The control mask has one bit for each control code in the text: 3 for the field and 4 for
    // its end.
    EXPECT_EQ(DWordAt(bytes, header.body + 4), (1u << 3) | (1u << 4));
    EXPECT_EQ(bytes[header.body + 10], 4);     // style
    EXPECT_EQ(bytes[header.body + 11], 0x0C);  // breaks
    EXPECT_EQ(bytes[header.body + 14], 1);     // only the tag of a stored type
    EXPECT_EQ(DWordAt(bytes, header.body + 18), 0x1234u);

    const Record& text = Find(records, 117);
    EXPECT_EQ(text.level, 1u);
    EXPECT_EQ(text.size, count * 4);
    EXPECT_EQ(DWordAt(bytes, text.body + 2 * 4), 3u);
    EXPECT_EQ(DWordAt(bytes, text.body + 5 * 4), 0u);
    EXPECT_EQ(DWordAt(bytes, text.body + 6 * 4), 0u);
    // A single stored tag takes 12 bytes, so this too shows that type 130 was left out.
    EXPECT_EQ(Find(records, 120).size, 12u);
    EXPECT_EQ(Find(records, 121).level, 1u);

    bool isLast = false;
    CPlvPara* read = Read(bytes, &isLast);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(isLast);
    EXPECT_EQ(read->_GetBreak(), 0x0C);
    // The source must lose the unstored tag before the two descriptions can be equal.
    para->_RemoveRangeTag(130);
    EXPECT_EQ(DescribePara(read), DescribePara(para));

    // The first header takes 4 bytes, so offset 4 is the count; with isLast false the top bit is
    // clear.
    EXPECT_EQ(DWordAt(Write(para, false), 4), count);
}

TEST_F(ParaIO, CompleteLayoutTravelsUnlessItRunsPastTheCells)
{
    CPlvPara* para = Head();
    AppendCells(list, para, Text(L"one two"));
    ASSERT_TRUE(para->_ALIGNDATABUF::_SetBufSize(-1, 2));
    for (uint32_t k = 0; k < 2; ++k) {
        CPlvLineSegBuf* seg = para->_GetLineSegBuf(k);
        // The two lines start at cells 0 and 4 of the eight, which is seven letters and the
        // paragraph end.
        seg->_SetTextPos(k * 4);
        seg->_SetVertPos(100 * static_cast<int32_t>(k));
        seg->_SetTextHeight(90);
        seg->_SetHorzSize(-5);
        // This value and the upper extension below are not part of the stored segment. They are
        // set to nonzero values so that the zeros read back show it.
        seg->_SetTextOffset(33);
        seg->_SetExtendUpper(7);
        seg->_SetLineBegin(true);
        seg->_SetLineEnd(true);
    }
    para->_SetLineCount(2);
    para->_SetInvalidPos(KWZ_LAYOUT_COMPLETE);

    Bytes bytes = Write(para, true);
    CPlvPara* read = Read(bytes);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->_IsLayoutComplete());
    EXPECT_EQ(read->_GetLineCount(), 2u);
    ASSERT_EQ(read->_GetLineSegCount(), 2u);
    const CPlvLineSegBuf* seg = read->_GetLineSegBuf(1);
    EXPECT_EQ(seg->_GetTextPos(), 4u);
    EXPECT_EQ(seg->_GetVertPos(), 100);
    EXPECT_EQ(seg->_GetHorzSize(), -5);
    EXPECT_EQ(seg->_GetFlags(), KWZ_LINESEG_LINEBEGIN | KWZ_LINESEG_LINEEND);
    EXPECT_EQ(seg->_GetTextOffset(), 0);
    EXPECT_EQ(seg->_GetExtendUpper(), 0);

    // A segment beyond the cells makes the whole stored layout worthless.
    PutDWord(bytes, Find(Records(bytes), 119).body + 36, 99);
    read = Read(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->_IsLayoutComplete());
    EXPECT_EQ(read->_GetLineSegCount(), 0u);
    // The paragraph itself is still read. Dropping all segments and the completeness mark leaves
    // it as one whose lines have yet to be laid out.
    EXPECT_EQ(read->_GetInvalidPos(), 0u);
}

TEST_F(ParaIO, UnregisteredKindsReadAsSpacesOrAsUnknownFields)
{
    CPlvPara* para = Head();
    TestOwner shape(&TestOwner::s_shapeInfo);
    auto* field = new TestField(true);
    field->_SetText(L"kept code");
    field->_SetZOrder(3);
    // The controls are matched to the groups in order: the shape goes to the group with code 11 at
    // cells 1 to 8, the field to the one with code 3 at cells 9 to 16.
    AppendCells(list, para, Text(L"a") + Group(11) + Group(3) + Text(L"b"), {&shape, field});
    const Bytes bytes = Write(para, true);
    // The shape object is no control of the list's: it must not be destroyed with it.
    list._GetHeadPara()->_FillTextBuf(1, 8, 32);

    CPlvPara* read = Read(bytes);
    ASSERT_NE(read, nullptr);
    for (uint32_t k = 1; k < 9; ++k)
        EXPECT_EQ(read->_GetChar(k), 32u) << k;
    auto* unknown = dynamic_cast<CPlvFieldUnknown*>(read->_GetCtrl(9));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->_GetFileCtrlID(), TestField::s_info.m_ctrlID);
    EXPECT_EQ(read->_GetCtrlCh(9)->_GetCtrlID(), TestField::s_info.m_ctrlID);
    EXPECT_STREQ(unknown->_GetText(), L"kept code");
    EXPECT_EQ(read->_GetChar(17), static_cast<uint32_t>('b'));
    // Bit 11 is gone because its group is now spaces; the mask has to describe the cells as read,
    // not as stored.
    EXPECT_EQ(read->_CtrlExistMask(~0u), 1u << 3);

    // Written again, the unknown field keeps the file's kind in both forms.
    CPlvPara* again = Read(Write(read, true));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(DescribePara(again), DescribePara(read));
    CPlvPara* viaXML = RoundTripXML(read);
    ASSERT_NE(viaXML, nullptr);
    EXPECT_EQ(DescribePara(viaXML), DescribePara(read));
}

TEST_F(ParaIO, LyingControlMaskAndStoredPointersAreNotTrusted)
{
    CPlvPara* para = Head();
    FillWithField(para);
    Bytes bytes = Write(para, true);
    const std::vector<Record> records = Records(bytes);
    // Claims that there are no controls. The field must be found all the same, because the cells
    // decide and the mask is worked out again from them.
    PutDWord(bytes, records[0].body + 4, 0);
    // Cells 5 and 6 are where the group's pointer would lie. Using a stored value would point to
    // arbitrary memory, so reading must replace it with the control it builds.
    PutDWord(bytes, Find(records, 117).body + 5 * 4, 0xDEADBEEF);
    PutDWord(bytes, Find(records, 117).body + 6 * 4, 0xDEADBEEF);

    CPlvPara* read = Read(bytes);
    ASSERT_NE(read, nullptr);
    auto* field = dynamic_cast<CPlvFieldCtrl*>(read->_GetCtrl(2));
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->_GetText(), L"x;y;42");
    EXPECT_EQ(read->_CtrlExistMask(~0u), (1u << 3) | (1u << 4));

    // A mask that claims controls the cells do not hold reads no control records.
    TestParaList plain;
    CPlvPara* text = plain.Append(Text(L"abc"));
    bytes = Write(text, true);
    // Skips the 4-byte record header and the count to reach the mask. The mask now announces a
    // code 11 that the text does not contain.
    PutDWord(bytes, 4 + 4, 1u << 11);
    read = Read(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->_CtrlExistMask(~0u), 0u);
}

TEST_F(ParaIO, BrokenCellsFailTheRead)
{
    TestParaList plain;
    // Eleven letters and the paragraph end make twelve cells, indices 0 to 11; the cases below
    // count on that.
    CPlvPara* para = plain.Append(Text(L"abcdefghijk"));
    const Bytes bytes = Write(para, true);
    const size_t cells = Find(Records(bytes), 117).body;
    // A control group spans eight cells and repeats its code in the last. Code 3 at index 0 needs
    // another 3 at index 7, where h stands; at index 8 the group would run to index 15, past the
    // twelve cells.
    const struct {
        const char* what;
        uint32_t index, value;
    } cases[] = {
        {"a group whose last cell is not its code", 0, 3},
        {"a paragraph end inside the text", 3, 13},
        {"no paragraph end at the end", 11, 'z'},
        {"a group cut off by the paragraph end", 8, 3},
    };
    for (const auto& c : cases) {
        Bytes broken = bytes;
        PutDWord(broken, cells + 4 * c.index, c.value);
        EXPECT_EQ(Read(broken), nullptr) << c.what;
    }
}

TEST_F(ParaIO, CountsBeyondTheRecordsFailBeforeAnythingIsAllocated)
{
    CPlvPara* para = Head();
    AppendCells(list, para, Text(L"abc"));
    para->_SetRangeTag(0, 2, CKwzRangeTagBuf::_MakeTag(3, 1));
    const Bytes bytes = Write(para, true);
    const size_t header = Records(bytes)[0].body;
    // The header holds its counts at fixed offsets: cells at 0, runs at 12, tags at 14, segments
    // at 16. The last three are 16 bits wide, hence the masks, which leave the neighbouring field
    // as it was.
    const struct {
        const char* what;
        size_t offset;
        uint32_t value, mask;
    } cases[] = {
        {"cells", 0, 0x7FFFFFF0, 0xFFFFFFFF},
        {"runs", 12, 60000, 0xFFFF},
        {"tags", 14, 60000, 0xFFFF},
    };
    for (const auto& c : cases) {
        Bytes lying = bytes;
        PutDWord(lying, header + c.offset, (DWordAt(lying, header + c.offset) & ~c.mask) | c.value);
        EXPECT_EQ(Read(lying), nullptr) << c.what;
    }
    Bytes noSegments = bytes;
    // Claims three line segments for a paragraph written without layout, so no segment record is
    // there to supply them.
    PutDWord(noSegments, header + 16, (DWordAt(noSegments, header + 16) & ~0xFFFFu) | 3);
    EXPECT_EQ(Read(noSegments), nullptr);

    // A run starting past the cells.
    Bytes badRun = bytes;
    // The first word of the run record is the start of run 0. The paragraph has four cells, so 40
    // lies outside it.
    PutDWord(badRun, Find(Records(bytes), 118).body, 40);
    EXPECT_EQ(Read(badRun), nullptr);
}

TEST_F(ParaIO, FailuresThrowInThrowMode)
{
    TestParaList plain;
    const Bytes bytes = Write(plain.Append(Text(L"abc")), true);
    // Thirty bytes end before the text record is complete, since its four cells alone take 16
    // bytes after two record headers and the paragraph's own header.
    const Bytes cut(bytes.begin(), bytes.begin() + 30);
    // Overrides the fixture's setting for one read. The fixture's guard restores the mode from
    // before the test even if a check fails.
    KwzSetThrowMode(true);
    EXPECT_THROW(Read(cut), uint32_t);
    KwzSetThrowMode(false);
    EXPECT_EQ(Read(cut), nullptr);
}

TEST_F(ParaIO, RunsStartingInsideAGroupTakeEffectAtTheNextGroup)
{
    CPlvPara* para = Head();
    AppendCells(list, para, Text(L"a") + TabCells() + Text(L"b"));
    uint32_t shape = 0;
    {
        CPlvCharShape bold;
        bold._Init(0);
        bold._SetHeight(2000);
        // The new entry comes with a reference. The local shape was only the pattern for it and
        // may go out of scope.
        shape = static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(bold));
    }
    // The first false hands that reference over to the run instead of taking another. The range
    // starts at cell 4, inside the tab group at cells 1 to 8.
    ASSERT_TRUE(para->_SetCharShapeID(4, 11, shape, false, false));
    para->_FlushCharShapeBuf();
    // In memory a run may start inside a group; it is the stored forms that move it.
    ASSERT_EQ(para->_GetCharShapeBuf(1)->_GetStart(), 4u);

    for (CPlvPara* read : {Read(Write(para, true)), RoundTripXML(para)}) {
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->_GetCharShapeCount(), 2u);
        // The run moves forward to cell 9, the b after the tab, because one control cannot be
        // written with two shapes.
        EXPECT_EQ(read->_GetCharShapeBuf(1)->_GetStart(), 9u);
        EXPECT_EQ(read->_GetCharShapeBuf(1)->_GetID(), shape);
    }
}

// ---- XML form ----------------------------------------------------------------------------

TEST_F(ParaIO, XMLOfAnEmptyParagraphHasNoText)
{
    // The paragraph end is implied, so a paragraph without other cells writes no text element.
    EXPECT_EQ(WriteXML(Head()), "<m:root><m:p m:paraShape=\"0\" /></m:root>");
    CPlvPara* read = ReadXML("<m:p m:paraShape=\"0\"/>");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->_GetCharCount(), 1u);
    EXPECT_EQ(read->_GetChar(0), 13u);
    // Reading supplies what the element leaves out: the end cell and one run with shape 0, so a
    // paragraph is not left without a run.
    ASSERT_EQ(read->_GetCharShapeCount(), 1u);
    EXPECT_EQ(read->_GetCharShapeBuf(0)->_GetID(), 0u);
}

TEST_F(ParaIO, XMLOfTextWithTabsAndSimpleControls)
{
    CPlvPara* para = Head();
    AppendCells(list, para, Text(L"ab") + TabCells() + Text(L"c"));
    EXPECT_EQ(WriteXML(para),
              "<m:root><m:p m:paraShape=\"0\"><m:text m:charShape=\"0\"><m:char>ab<m:tab />c</m:char></m:text>"
              "</m:p></m:root>");
    CPlvPara* read =
        ReadXML("<m:p m:paraShape=\"0\"><m:text m:charShape=\"0\"><m:char>ab<m:tab/>c</m:char></m:text></m:p>");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(read->_GetTextBuf(0), read->_GetTextBuf(0) + read->_GetCharCount()),
              Text(L"ab") + TabCells() + Text(L"c") + std::vector<uint32_t>{13});

    // Every simple control, a line feed inside a text node, and leading spaces.
    read = ReadXML(
        "<m:p><m:text m:charShape=\"0\"><m:char> x<m:lineBreak/><m:hypen/><m:nbSpace/><m:fwSpace/>"
        "y\nz<m:unknown/></m:char></m:text></m:p>");
    ASSERT_NE(read, nullptr);
    // A leading space counts as text. The text node is taken only up to its line feed, so neither
    // the line feed nor the z leaves a cell, and the unknown element adds none.
    EXPECT_EQ(std::vector<uint32_t>(read->_GetTextBuf(0), read->_GetTextBuf(0) + read->_GetCharCount()),
              (std::vector<uint32_t>{' ', 'x', 10, 24, 30, 31, 'y', 13}));
    EXPECT_EQ(DescribePara(RoundTripXML(read)), DescribePara(read));
}

TEST_F(ParaIO, XMLOfAFormulaFieldEnd)
{
    CPlvPara* para = Head();
    AppendCells(list, para, FieldEndCells(PLVCTRLID_FIELD_FORMULA, 2, 1, 7));
    const std::string xml = WriteXML(para);
    EXPECT_NE(xml.find("<m:fieldEnd m:type=\"Formula\" m:editable=\"true\" m:property=\"2\" m:zorder=\"7\" />"),
              std::string::npos)
        << xml;

    CPlvPara* read = ReadXML(
        "<m:p><m:text m:charShape=\"0\"><m:fieldEnd m:type=\"Formula\" m:editable=\"true\" "
        "m:property=\"2\" m:zorder=\"7\"/></m:text></m:p>");
    ASSERT_NE(read, nullptr);
    const CPlvCtrlCh* end = read->_GetCtrlCh(0);
    // The first word packs the property into the top 8 bits and the low 24 bits of the control id
    // below it: property 2 gives 2 << 24.
    EXPECT_EQ(end->_GetDWord(0), (2u << 24) | (PLVCTRLID_FIELD_FORMULA & 0xFFFFFF));
    EXPECT_EQ(end->m_cells[1], 0x0266u);
    // The second word holds the editable flag and the third the z-order.
    EXPECT_EQ(end->_GetDWord(1), 1u);
    EXPECT_EQ(end->_GetDWord(2), 7u);
}

TEST_F(ParaIO, XMLKeepsFieldsTagsAndParagraphState)
{
    CPlvPara* para = Head();
    FillWithField(para);
    // A field end of unknown kind with no matching field before it; it has to survive as it
    // stands.
    AppendCells(list, para, FieldEndCells(PLVCTRLID_FIELD_UNKNOWN, 5, 3, 9));
    para->_SetRangeTag(1, 3, CKwzRangeTagBuf::_MakeTag(1, 4));
    // Overlaps the tag set above and crosses the field group, so the tags cannot be tied to single
    // runs or text pieces.
    para->_SetRangeTag(0, 12, CKwzRangeTagBuf::_MakeTag(2, 0xABCDEF));
    para->_SetParaStyle(2);
    para->_SetBreak(0x14);
    // The top bit is set to show that the id passes through the text form as an unsigned number.
    para->_SetInstID(0x80000011);
    const std::string xml = WriteXML(para);
    EXPECT_NE(xml.find("<m:fieldBegin m:type=\"Formula\" m:code=\"x;y;42\""), std::string::npos) << xml;

    CPlvPara* read = RoundTripXML(para);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(DescribePara(read), DescribePara(para));
}

TEST_F(ParaIO, XMLControlElements)
{
    CPlvPara* read = ReadXML(
        "<m:p><m:text m:charShape=\"0\"><m:table/><m:char>a</m:char>"
        "<m:fieldBegin/><m:fieldBegin m:type=\"Path\" m:code=\"$F\"/></m:text></m:p>");
    ASSERT_NE(read, nullptr);
    // Eight spaces for the table, one letter, eight cells for the Path field and the paragraph end
    // make 18. The fieldBegin without a type therefore adds nothing.
    ASSERT_EQ(read->_GetCharCount(), 18u);
    for (uint32_t k = 0; k < 8; ++k)
        EXPECT_EQ(read->_GetChar(k), 32u);
    EXPECT_EQ(read->_GetChar(8), static_cast<uint32_t>('a'));
    auto* path = dynamic_cast<CPlvFieldCtrl*>(read->_GetCtrl(9));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->_GetCtrlID(), PLVCTRLID_FIELD_PATH);
    EXPECT_STREQ(path->_GetText(), L"$F");

    read = ReadXML("<m:p><m:text m:charShape=\"0\"><m:picture/></m:text></m:p>");
    ASSERT_NE(read, nullptr);
    // Whether shape objects are registered depends on what is linked into the test program, so
    // both outcomes are accepted: a real control, or spaces.
    if (PLVCTRLINFO::_Lookup(PLVCTRLID_GENSHAPEOBJECT) != nullptr) {
        ASSERT_NE(read->_GetCtrl(0), nullptr);
        EXPECT_EQ(read->_GetCtrl(0)->_GetCtrlID(), PLVCTRLID_GENSHAPEOBJECT);
    } else {
        EXPECT_EQ(read->_GetChar(0), 32u);
    }
}

TEST_F(ParaIO, HostileXMLMakesNoControlFromRawCharacters)
{
    CPlvPara* read = ReadXML(
        "<m:p m:rangeTags=\"0 99 1 4 2 2\"><m:text m:charShape=\"7\">"
        "<m:char>a&#1;&#3;&#4;&#9;&#11;b<m:ctrlChar m:code=\"3\"/><m:ctrlChar m:code=\"13\"/>"
        "<m:ctrlChar m:code=\"29\"/></m:char></m:text></m:p>");
    ASSERT_NE(read, nullptr);
    // Raw codes below 32 in the text leave no cells, and ctrlChar does not accept 3, which would
    // need a control object, or 13, which would end the paragraph early. Code 29 stands by itself
    // and is kept.
    EXPECT_EQ(std::vector<uint32_t>(read->_GetTextBuf(0), read->_GetTextBuf(0) + read->_GetCharCount()),
              (std::vector<uint32_t>{'a', 'b', 29, 13}));
    EXPECT_EQ(read->_CtrlExistMask(~0u), 1u << 29);
    // The tag is cut to the cells; a triple short of its tag fails the read.
    ASSERT_EQ(read->_GetRangeTagCount(), 1u);
    EXPECT_EQ(read->_GetRangeTagBuf(0)->_GetEnd(), 4u);
    // A pair without its tag, and below a tag that is no number, make the whole paragraph fail
    // instead of being skipped.
    EXPECT_EQ(ReadXML("<m:p m:rangeTags=\"0 1\"/>"), nullptr);
    EXPECT_EQ(ReadXML("<m:p m:rangeTags=\"0 1 x\"/>"), nullptr);
}

}  // namespace
