// The stored forms of a text list (record 122 and its paragraphs, "m:paraList") and the
// copy of a list's paragraphs; random rich text (shapes, fields with codes, column
// definitions, numbering, tabs, breaks, captions, directions) survives both forms
// unchanged, and a cut-off record list stops with an error.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/list/CPlvCaption.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/ParaIOFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PlvParaDoubles.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// The fixture pairs a writer and a reader for each stored form, so a test can build a list, send
// it through records or XML and read it into a fresh list. Fixed tests check exact bytes,
// truncated input, the choice of XML elements and the copying of paragraph ranges. The random
// tests let RichText fill a list from a seed, then compare text descriptions of the source and of
// each list read back. Shape ids come from shared tables, so a RichText has to outlive the lists
// that use its shapes.
constexpr _GUID kGuid = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
// AppendField builds fields with this id as PLVCTRLID_FIELD_UNKNOWN and stamps the id on
// afterwards, so the random text also covers a kind that has no class of its own here.
const uint32_t kForeignField = PlvMakeCtrlID("%xyz");

struct ListIO : ::testing::Test {
    ParaIOEnv env;
    TestOwner owner;
    // The throw mode outlives a single test, so the fixture keeps the value it found and the
    // destructor puts it back, even when an ASSERT ends the test early. With the mode off, a
    // failed read is reported by the return value.
    bool previousThrowMode = KwzSetThrowMode(false);
    ~ListIO() override { KwzSetThrowMode(previousThrowMode); }

    Bytes Write(CPlvList& list)
    {
        return WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(list._Archive(block, &owner)); });
    }
    // The result is returned, not checked here, because some tests expect the read to fail.
    bool Read(CPlvList& list, const Bytes& bytes)
    {
        BlockReader reader(bytes);
        return list._Archive(*reader, &owner);
    }
    std::string WriteXML(CPlvList& list)
    {
        XmlTestDoc doc;
        EXPECT_TRUE(list._SerializePLVX(doc.block, &owner));
        return doc.Out();
    }
    bool ReadXML(CPlvList& list, const std::string& xml)
    {
        XmlTestDoc doc(xml.c_str());
        return list._SerializePLVX(doc.block, &owner);
    }
};

TEST_F(ListIO, OneEmptyParagraphRecord)
{
    TestList list;
    list._Init(nullptr, &owner);
    list._SetListUUID(kGuid);
    const Bytes bytes = Write(list);
    // Record 122 one level down: the paragraph count and the GUID.
    uint32_t word = 0;
    // The header word packs three numbers: the tag in bits 0 to 9, the level in bits 10 to 19 and
    // the payload size from bit 20 up. Here that is 122 + (1 << 10) + (20 << 20) = 0x0140047A. The
    // 20 bytes are a 4-byte count and a 16-byte GUID, so the next record starts at 4 + 20 = 24.
    std::memcpy(&word, bytes.data(), 4);
    EXPECT_EQ(word & 0x3FF, 122u);
    EXPECT_EQ((word >> 10) & 0x3FF, 1u);
    EXPECT_EQ(word >> 20, 20u);
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + 4, 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, &kGuid, 16), 0);
    // Then the paragraph's header, back at the owner's level, marked last.
    std::memcpy(&word, bytes.data() + 24, 4);
    EXPECT_EQ(word & 0x3FF, 116u);
    EXPECT_EQ((word >> 10) & 0x3FF, 0u);

    TestList read;
    ASSERT_TRUE(Read(read, bytes));
    EXPECT_EQ(read._GetParaCount(), 1u);
    EXPECT_EQ(std::memcmp(&read._GetListUUID(), &kGuid, sizeof(kGuid)), 0);
    // Reading leaves the two lowest update flags set on the list.
    EXPECT_EQ(read._GetUpdateFlags(), 3u);
    EXPECT_EQ(read._GetBaseCtrl(), &owner);
    EXPECT_EQ(DescribeList(read), DescribeList(list));
}

TEST_F(ListIO, CutRecordsStopWithAnErrorInEitherThrowMode)
{
    TestList list;
    FillList(list, &owner, L"first [!field] text|second|third");
    const Bytes bytes = Write(list);
    // Every proper prefix is tried, from no bytes at all to one byte short, so cuts that fall
    // exactly between two records must fail as well.
    for (size_t size = 0; size < bytes.size(); ++size) {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        TestList quiet;
        EXPECT_FALSE(Read(quiet, cut)) << size;
        // A failed read may leave paragraphs behind, but never more than the three that were
        // written.
        EXPECT_LE(quiet._GetParaCount(), 3u);
        KwzSetThrowMode(true);
        TestList loud;
        EXPECT_THROW(Read(loud, cut), uint32_t) << size;
        // Back to the quiet mode before the next round, whose first read has to return false and
        // not throw.
        KwzSetThrowMode(false);
    }
}

TEST_F(ListIO, XMLReadsTheFirstListAndSkipsOtherChildren)
{
    TestList list;
    // The first list holds two paragraphs with a foreign element between them. "one|" therefore
    // shows that m:note made no paragraph and that the three paragraphs of the second list were
    // not added.
    ASSERT_TRUE(ReadXML(list,
                        "<m:owner><m:other/><m:paraList m:uuid=\"{12345678-9ABC-DEF0-0102-030405060708}\">"
                        "<m:p><m:text m:charShape=\"0\"><m:char>one</m:char></m:text></m:p><m:note/>"
                        "<m:p/></m:paraList><m:paraList><m:p/><m:p/><m:p/></m:paraList></m:owner>"));
    EXPECT_EQ(list.Text(), L"one|");
    EXPECT_EQ(std::memcmp(&list._GetListUUID(), &kGuid, sizeof(kGuid)), 0);
    EXPECT_EQ(list._GetBaseCtrl(), &owner);

    TestList keeps;
    keeps._SetListUUID(kGuid);
    // Without an m:uuid attribute the GUID set beforehand stays as it is.
    ASSERT_TRUE(ReadXML(keeps, "<m:owner><m:paraList><m:p/></m:paraList></m:owner>"));
    EXPECT_EQ(std::memcmp(&keeps._GetListUUID(), &kGuid, sizeof(kGuid)), 0);

    TestList none;
    // An owner element without m:paraList is not an error: the read succeeds and the list stays
    // without paragraphs.
    ASSERT_TRUE(ReadXML(none, "<m:owner><m:p/></m:owner>"));
    EXPECT_EQ(none._GetHeadPara(), nullptr);
}

TEST_F(ListIO, CopyTakesEveryParagraphWithClonedControls)
{
    TestList source;
    FillList(source, &owner, L"one |two|three");
    // "one " fills cells 0 to 3, so the field begin lands at index 4, where the control is looked
    // up below. Only one control is passed for the two groups, because the field end has no
    // control object.
    AppendCells(source, source.Para(0), Group(3) + Text(L"v") + FieldEndCells(PLVCTRLID_FIELD_FORMULA, 8, 0, 1),
                {NewField(PLVCTRLID_FIELD_FORMULA, L"a;b;v", false, 1)});
    source._SetListUUID(kGuid);
    source.Para(1)->_SetCharShapeID(0, 2, 0, true, false);
    source.Para(2)->_SetParaStyle(3);

    TestOwner other;
    TestList copy;
    ASSERT_TRUE(copy._CopyFrom(nullptr, &source, &other));
    EXPECT_EQ(copy.Text(), source.Text());
    EXPECT_EQ(copy._GetBaseCtrl(), &other);
    EXPECT_EQ(copy.Para(2)->_GetParaStyle(), 3);
    // The copy does not take over the source's GUID; it stays null.
    const _GUID null{};
    EXPECT_EQ(std::memcmp(&copy._GetListUUID(), &null, sizeof(null)), 0);
    ASSERT_NE(copy.Para(0)->_GetCtrl(4), nullptr);
    EXPECT_NE(copy.Para(0)->_GetCtrl(4), source.Para(0)->_GetCtrl(4));

    // A range from inside the first paragraph to inside the last.
    TestList part;
    CKwzPara* after = nullptr;
    // The end index is exclusive: "two" from 1 gives "wo", and "three" up to 2 gives "th". The
    // second argument is in and out: null at the start, it comes back as the last paragraph
    // inserted.
    ASSERT_TRUE(part._CopyParaRange(nullptr, after, &source, source.Para(1), 1, source.Para(2), 2));
    EXPECT_EQ(part.Text(), L"wo|th");
    EXPECT_EQ(after, part._GetLastPara());
    // Into the list it comes from: the copies follow the originals.
    after = part._GetLastPara();
    // The insertion point is also the end of the range, so the copying must stop at the original
    // last paragraph and not run on into its own copies.
    ASSERT_TRUE(part._CopyList(nullptr, after, &part, part._GetHeadPara(), part._GetLastPara()));
    EXPECT_EQ(part.Text(), L"wo|th|wo|th");
    // A last paragraph that never follows the first.
    after = nullptr;
    TestList wrong;
    EXPECT_FALSE(wrong._CopyParaRange(nullptr, after, &source, source.Para(1), 0, copy.Para(0), 1));
}

// ---- Random rich text through both forms -------------------------------------------------

class RichText {
public:
    // Registers three character shapes and three paragraph shapes and keeps their ids. Paragraph
    // shape 0 carries numbering, shape 1 a tab definition and shape 2 only a margin; the margins
    // are 0, 200 and 400.
    explicit RichText(uint32_t seed) : m_rng(seed)
    {
        for (int32_t height : {900, 1100, 1400}) {
            CPlvCharShape shape;
            shape._Init(0);
            shape._SetHeight(height);
            m_charShapes.push_back(static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(shape)));
        }
        for (int k = 0; k < 3; ++k) {
            CPlvParaShape shape;
            shape._Init(0);
            if (k == 0) {
                shape._SetHeadingType(KWZ_HEADING_NUMBERING);
                shape._SetNumberingID(static_cast<uint32_t>(ParaShapeEnv::NewNumbering(3)));
            }
            if (k == 1)
                shape._SetTabDefID(static_cast<uint32_t>(ParaShapeEnv::NewTabDef(1440)));
            shape._SetLeftMargin(200 * k);
            m_paraShapes.push_back(static_cast<uint32_t>(GetPlvParaShapeTbl()->_New(shape)));
        }
    }
    // Gives back the one reference per id taken in the constructor. The tests declare their lists
    // after the RichText, so those are destroyed first.
    ~RichText()
    {
        for (uint32_t id : m_charShapes)
            GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(id));
        for (uint32_t id : m_paraShapes)
            GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(id));
    }

    // _Init already supplies the first paragraph, so only the second and later ones are created,
    // reset and inserted behind the previous one. This gives one to four paragraphs.
    void Fill(CPlvList& list, CPlvCtrl* owner)
    {
        list._Init(nullptr, owner);
        list._SetListUUID({Next(0xFFFFFFFF), 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});
        const uint32_t paras = 1 + Next(3);
        CKwzPara* para = list._GetHeadPara();
        for (uint32_t n = 0; n < paras; ++n) {
            if (n > 0) {
                CKwzPara* next = list._CreatePara();
                static_cast<CPlvPara*>(next)->_Reset();
                list._InsertPara(nullptr, para, next);
                para = next;
            }
            FillPara(list, static_cast<CPlvPara*>(para));
        }
    }

    // A caption on a random side, with its geometry, text direction, wrap and alignment.
    void Shape(CPlvCaption& caption)
    {
        caption._SetSide(Next(3));
        caption._SetFullSize(Next(1) != 0);
        // The draw is made signed before the subtraction, so widths run from -50000 to 50000; the
        // gap below works the same way.
        caption._SetWidth(static_cast<int32_t>(Next(100000)) - 50000);
        caption._SetGap(static_cast<int16_t>(static_cast<int32_t>(Next(4000)) - 2000));
        caption._SetTextDirection(Next(7));
        caption._SetLineWrap(Next(2));
        caption._SetVertAlign(Next(2));
    }

private:
    // The bound is inclusive: Next(3) has four outcomes, and an array of n entries is indexed with
    // Next(n - 1). A seed is sure to repeat its text only with the same compiler and standard
    // library, since neither the distribution's algorithm nor the order of draws within one
    // argument list is fixed by the language.
    uint32_t Next(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound)(m_rng); }

    void FillPara(CPlvList& list, CPlvPara* para)
    {
        static const wchar_t kLetters[] = L"ab Z\u00e9\u4e2d<&\"";
        if (Next(3) == 0)
            AppendColDef(list, para);
        const uint32_t pieces = Next(6);
        for (uint32_t k = 0; k < pieces; ++k) {
            switch (Next(4)) {
                case 0: {
                    std::vector<uint32_t> text;
                    // The limit is drawn anew on each pass. The first pass always runs, the fifth
                    // only if 4 is drawn, and a sixth never, so a piece has one to five
                    // characters. About one in ten is 0x1F600, which lies above 0xFFFF and still
                    // takes one cell.
                    for (uint32_t n = 0; n <= Next(4); ++n)
                        text.push_back(Next(9) == 0 ? 0x1F600u : static_cast<uint32_t>(kLetters[Next(8)]));
                    AppendCells(list, para, text);
                    break;
                }
                case 1: AppendCells(list, para, TabCells()); break;
                case 2: {
                    static const uint32_t kSimple[] = {10, 24, 30, 31, 27};
                    AppendCells(list, para, {kSimple[Next(4)]});
                    break;
                }
                default: AppendField(list, para); break;
            }
        }
        // Shapes change, as the editor changes them, only at group boundaries.
        std::vector<uint32_t> bounds;
        // Collected once the text is complete, since later insertions would shift the positions.
        // Stepping by _GetNextPos keeps a range from cutting through a control's cells.
        for (uint32_t pos = 0; pos < para->_GetCharCount(); pos = para->_GetNextPos(pos))
            bounds.push_back(pos);
        bounds.push_back(para->_GetCharCount());
        const auto range = [&](uint32_t& a, uint32_t& b) {
            // Picks two different bounds in rising order, so a < b. With bounds {0, 1, 9, 10} and
            // first = 1, a is 1 and b is 9 or 10. An empty paragraph still has its end mark,
            // giving {0, 1}; with fewer than two bounds the unsigned subtraction would wrap.
            const uint32_t first = Next(static_cast<uint32_t>(bounds.size()) - 2);
            a = bounds[first];
            b = bounds[first + 1 + Next(static_cast<uint32_t>(bounds.size()) - 2 - first)];
        };
        uint32_t a = 0;
        uint32_t b = 0;
        for (uint32_t k = Next(2); k > 0; --k) {
            range(a, b);
            para->_SetCharShapeID(a, b, m_charShapes[Next(2)], true, false);
        }
        for (uint32_t k = Next(3); k > 0; --k) {
            range(a, b);
            // k counts down, so type 130 appears only when three tags are drawn, and then as the
            // first; the others get types 1 to 3.
            const uint32_t type = k == 3 ? 130 : 1 + Next(2);
            para->_SetRangeTag(a, b, CKwzRangeTagBuf::_MakeTag(type, Next(0xFFFFFF)));
        }
        para->_SetParaShapeID(m_paraShapes[Next(2)]);
        para->_SetParaStyle(static_cast<uint8_t>(Next(3)));
        // Only bits 2 to 4 are kept: a draw of 0x17 becomes 0x14.
        para->_SetBreak(static_cast<uint8_t>(Next(0x1F) & 0x1C));
        para->_SetInstID(Next(0xFFFFFFFF));
    }

    // A column definition of two to four columns with its own widths and options.
    void AppendColDef(CPlvList& list, CPlvPara* para)
    {
        auto* def = static_cast<CPlvColDef*>(PLVCTRLINFO::_Lookup(PLVCTRLID_COLDEF)->_Create());
        def->_SetType(Next(2));
        def->_SetCount(2 + Next(2));
        def->_SetLayout(Next(3));
        def->_SetSameGap(static_cast<int16_t>(Next(2000)) - 1000);
        // The count has to be set before this loop, which takes its limit from it.
        for (uint32_t c = 0; c < def->_GetCount(); ++c)
            def->_SetWidth(c, static_cast<uint16_t>(Next(30000)));
        def->_SetOptions(static_cast<uint8_t>(Next(255)), static_cast<uint8_t>(Next(255)), Next(0xFFFFFFFF));
        CPlvCtrlCh group;
        group._SetCtrlCh(KWZ_CH_COLDEF);
        AppendCells(list, para, std::vector<uint32_t>(group.m_cells, group.m_cells + KWZ_CTRL_CHAR_UNITS), {def});
    }

    void AppendField(CPlvList& list, CPlvPara* para)
    {
        static const uint32_t kKinds[] = {PLVCTRLID_FIELD_FORMULA, PLVCTRLID_FIELD_DATE, PLVCTRLID_FIELD_STATICDATE,
                                          PLVCTRLID_FIELD_DOCDATE, PLVCTRLID_FIELD_PATH, kForeignField};
        const uint32_t kind = kKinds[Next(5)];
        // Drawn ahead of the calls because the field and its end cells must carry the same value.
        const uint32_t zOrder = Next(50);
        static const wchar_t* const kCodes[] = {L"", L"x;y;42", L"$F <\"&\">", L"yyyy-MM-dd"};
        CPlvFieldCtrl* field = NewField(kind == kForeignField ? PLVCTRLID_FIELD_UNKNOWN : kind, kCodes[Next(3)],
                                        Next(1) != 0, zOrder, Next(0xFFFFF));
        // Every bit of the attribute word is carried along, named or not.
        field->_SetAttributes(Next(0xFFFFF));
        if (auto* unknown = dynamic_cast<CPlvFieldUnknown*>(field)) {
            unknown->_InitFileCtrlID(kind);
            unknown->_SetFieldAttr(static_cast<uint8_t>(Next(255)));
        }
        // The index of the end mark, which is where the first appended cell will land. After "abc"
        // the count is 4, so the field begin goes to 3.
        const uint32_t at = para->_GetCharCount() - 1;
        AppendCells(list, para, Group(3) + Text(L"r") + FieldEndCells(kind, Next(255), Next(3), zOrder), {field});
        // Group(3) is built without the kind, so the id is written into the begin cells
        // afterwards; begin and end then name the same kind.
        para->_GetCtrlCh(at)->_SetCtrlID(kind);
    }

    std::mt19937 m_rng;
    std::vector<uint32_t> m_charShapes;
    std::vector<uint32_t> m_paraShapes;
};

// A caption that gives its paragraphs back when it goes, as its owner would.
class Caption : public CPlvCaption {
public:
    ~Caption() override { _ReleaseList(nullptr); }
};

// The kind's properties that the stored forms keep.
std::wstring DescribeKind(const CPlvList& list)
{
    // The parts are chosen by run-time type, so a list of neither kind gives an empty string.
    std::wstring text;
    if (const auto* sub = dynamic_cast<const CPlvSubList*>(&list))
        text += L"direction " + std::to_wstring(sub->_GetTextDirection()) + L" wrap " +
                std::to_wstring(sub->_GetLineWrap()) + L" align " + std::to_wstring(sub->_GetVertAlign());
    if (const auto* caption = dynamic_cast<const CPlvCaption*>(&list))
        text += L" side " + std::to_wstring(caption->_GetSide()) + L" full " +
                std::to_wstring(caption->_GetFullSize()) + L" width " + std::to_wstring(caption->_GetWidth()) +
                L" gap " + std::to_wstring(caption->_GetGap());
    return text;
}

TEST_F(ListIO, RandomCaptionsSurviveBothForms)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        RichText rich(seed);
        Caption caption;
        rich.Fill(caption, &owner);
        rich.Shape(caption);

        const Bytes bytes = Write(caption);
        // Described after the record write, so a change that write made to the source would be
        // part of the expected text. One made by the later XML write would not.
        const std::vector<std::wstring> expected = DescribeList(caption);
        Caption fromRecords;
        ASSERT_TRUE(Read(fromRecords, bytes)) << seed;
        EXPECT_EQ(DescribeKind(fromRecords), DescribeKind(caption)) << seed;
        EXPECT_EQ(DescribeList(fromRecords), expected) << seed;

        const std::string xml = WriteXML(caption);
        Caption fromXML;
        // Skips whatever precedes the root element. If the root were absent, find would return
        // npos and substr would throw, failing the test.
        ASSERT_TRUE(ReadXML(fromXML, xml.substr(xml.find("<m:root>")))) << seed;
        EXPECT_EQ(DescribeKind(fromXML), DescribeKind(caption)) << seed << "\n" << xml;
        EXPECT_EQ(DescribeList(fromXML), expected) << seed;
    }
}

TEST_F(ListIO, RandomRichTextSurvivesBothForms)
{
    // Seeds 1 to 40 make the same draws for the paragraphs as in the caption test, because Fill
    // runs before Shape there.
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        RichText rich(seed);
        TestList list;
        rich.Fill(list, &owner);

        const Bytes bytes = Write(list);
        const std::vector<std::wstring> expected = DescribeList(list);
        TestList fromRecords;
        ASSERT_TRUE(Read(fromRecords, bytes)) << seed;
        EXPECT_EQ(DescribeList(fromRecords), expected) << seed;
        EXPECT_EQ(std::memcmp(&fromRecords._GetListUUID(), &list._GetListUUID(), sizeof(_GUID)), 0);

        const std::string xml = WriteXML(list);
        TestList fromXML;
        ASSERT_TRUE(ReadXML(fromXML, xml.substr(xml.find("<m:root>")))) << seed;
        EXPECT_EQ(DescribeList(fromXML), expected) << seed << "\n" << xml;
        EXPECT_EQ(std::memcmp(&fromXML._GetListUUID(), &list._GetListUUID(), sizeof(_GUID)), 0);
    }
}

}  // namespace
