// Heading shapes: defaults, text offset, the shape the heading is drawn in, format
// strings, equivalence, references on character shapes, parameter sets and XML.
#include <gtest/gtest.h>

#include <string>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/numbering/CPlvParaHeadingShape.h"
#include "engine/text/numbering/NumberFormat.h"
#include "engine/text/para/CKwzPara.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// A paragraph of three cells whose last cell (the paragraph end) has endShape and
// whose other cells have no shape.
class EndShapePara : public CKwzPara {
public:
    // Sets up the three cells, indices 0 to 2. The shape pointer is only stored, so the shape
    // passed in must outlive the paragraph; the tests keep both on the stack and declare the shape
    // first.
    explicit EndShapePara(IKwzCharShape* endShape) : m_end(endShape) { _SetBufSize(3, 0, 0); }
    CKwzLineSegBuf* _NextLineSeg(const CKwzLineSegBuf*) const override { return nullptr; }
    uint32_t _GetLineSegIndex(const CKwzLineSegBuf*) const override { return 0; }
    uint32_t _GetLineSegSize() const override { return 8; }
    IKwzShapeTbl<IKwzCharShape>* _GetCharShapeTbl() const override { return nullptr; }
    IKwzParaShape* _GetParaShape() const override { return nullptr; }
    // Index 2 is the paragraph end. A heading that asked for another cell's shape would get null
    // here, so the tests below also prove which cell is asked.
    IKwzCharShape* _GetCharShape(uint32_t index) const override { return index == 2 ? m_end : nullptr; }
    void _ReleaseCtrls(CPlvRootNerveCtx*, uint32_t, uint32_t) override {}
    KWZINLINEPREDICATE _GetInlinePredicate() const override { return nullptr; }
    bool _AppendCtrlText(uint32_t, CKwzStringW&) const override { return true; }

private:
    IKwzCharShape* m_end;
};

// The setters run after _Init so that they change an initialised shape. A height of 0 is used
// below for a shape that leaves its height to the paragraph end.
CPlvCharShape Shape(uint32_t height, uint32_t bold)
{
    CPlvCharShape shape;
    shape._Init(0);
    shape._SetHeight(height);
    shape._SetBold(bold);
    return shape;
}

struct HeadingShape : ::testing::Test {
    // Must stay declared before table: members are initialised in declaration order, and the next
    // initialiser already dereferences the global table.
    CharShapeEnv env;
    CPlvCharShapeTbl& table = *GetPlvCharShapeTbl();
};

TEST_F(HeadingShape, NewHeadingHasItsDefaults)
{
    CPlvParaHeadingShape2 head;
    EXPECT_EQ(head._GetCharShapeID(), CPlvCharShapeID::kInvalid);
    EXPECT_EQ(head._GetCharShape(), nullptr);
    EXPECT_EQ(head._GetWidthAdjust(), 0);
    EXPECT_EQ(head._GetTextOffset(), 50);
    EXPECT_EQ(head._GetTextOffsetType(), 0u);
    EXPECT_EQ(head._GetAlignment(), 0u);
    EXPECT_EQ(head._GetAutoIndent(), 1u);
    EXPECT_EQ(head._GetNumFormat(), 0u);
    EXPECT_TRUE(head._GetStrFormat().IsEmpty());
}

TEST_F(HeadingShape, SettersKeepTheirFieldWidths)
{
    CPlvParaHeadingShape2 head;
    // Only the low 16 bits survive and are read as signed: 0x18000 becomes 0x8000, which is
    // -32768.
    head._SetWidthAdjust(0x18000);
    head._SetTextOffset(-7);
    // Alignment keeps two bits, so 7 becomes 3. The number format likewise loses bit 16 of 0x10003
    // and keeps 3.
    head._SetAlignment(7);
    head._SetNumFormat(0x10003);
    EXPECT_EQ(head._GetWidthAdjust(), -32768);
    EXPECT_EQ(head._GetTextOffset(), -7);
    EXPECT_EQ(head._GetAlignment(), 3u);
    EXPECT_EQ(head._GetNumFormat(), 3u);
    // Auto indent still has its default of 1, so the oversized values above did not spill into a
    // neighbouring field.
    EXPECT_EQ(head._GetAutoIndent(), 1u);
}

TEST_F(HeadingShape, TextOffsetIsAPercentageOrALength)
{
    struct Case {
        int32_t offset;
        uint32_t type;
        uint32_t height;
        int32_t expected;
    };
    // Type 0 is a percentage of the height, type 1 a plain length. The results fit (height *
    // offset + 50) / 100 cut toward zero: 999 * 50 + 50 gives 500, while 1000 * -20 + 50 is -19950
    // and gives -199, not -200. A change of rounding for negative offsets would show in the last
    // case.
    const Case cases[] = {{50, 0, 1000, 500}, {50, 0, 999, 500}, {50, 1, 999, 50}, {-20, 0, 1000, -199}};
    for (const Case& c : cases) {
        CPlvParaHeadingShape head;
        head._SetTextOffset(c.offset);
        head._SetTextOffsetType(c.type);
        EXPECT_EQ(head._CalcTextOffset(Shape(c.height, 0)), c.expected) << c.offset << " " << c.type << " " << c.height;
    }
}

TEST_F(HeadingShape, OwnShapeWithoutHeightTakesTheParagraphEndsHeight)
{
    CPlvCharShape end = Shape(1400, 0);
    EndShapePara para(&end);
    CPlvParaHeadingShape head;
    CPlvCharShape own = Shape(0, 0);
    // Italic marks the heading's own shape, so the check below can tell a merged shape from a
    // plain copy of the paragraph end's.
    own._SetItalic(1);
    ASSERT_TRUE(head._SetCharShape(&own));
    EXPECT_EQ(head._GetHeight(para), 1400);

    CPlvCharShape scratch;
    const IKwzCharShape* drawn = head._GetHeadingCharShape(para, scratch, PLV_HEADING_NUMBER);
    // A height has to be filled in, so the result is built in the caller's scratch shape: italic
    // from the own shape, 1400 from the paragraph end. The pointer is valid only as long as
    // scratch is.
    EXPECT_EQ(drawn, &scratch);
    EXPECT_EQ(drawn->_GetHeight(), 1400u);
    EXPECT_EQ(drawn->_GetItalic(), 1u);
    // The height borrowed for drawing must not reach the stored shape, which other holders of the
    // same table entry may share.
    EXPECT_EQ(head._GetCharShape()->_GetHeight(), 0u);

    CPlvCharShape sized = Shape(900, 0);
    ASSERT_TRUE(head._SetCharShape(&sized));
    EXPECT_EQ(head._GetHeight(para), 900);
    // With a height of its own the heading needs no merging: the stored shape itself is returned
    // and scratch plays no part.
    EXPECT_EQ(head._GetHeadingCharShape(para, scratch, PLV_HEADING_NUMBER), head._GetCharShape());
}

TEST_F(HeadingShape, BulletOverABoldParagraphEndIsNotBold)
{
    CPlvCharShape end = Shape(1200, 1);
    EndShapePara para(&end);
    CPlvParaHeadingShape head;
    CPlvCharShape scratch;
    // The heading has no own shape here, so the paragraph end's is the source. Removing bold needs
    // a changed copy, hence scratch; the height of 1200 stays.
    const IKwzCharShape* bullet = head._GetHeadingCharShape(para, scratch, PLV_HEADING_BULLET);
    EXPECT_EQ(bullet, &scratch);
    EXPECT_EQ(bullet->_GetBold(), 0u);
    EXPECT_EQ(bullet->_GetHeight(), 1200u);
    // A number keeps the bold, so nothing has to change and the paragraph end's shape is returned
    // directly, without a copy.
    EXPECT_EQ(head._GetHeadingCharShape(para, scratch, PLV_HEADING_NUMBER), &end);
    EXPECT_EQ(head._GetHeight(para), 1200);
}

TEST_F(HeadingShape, FormatStringsUpToSixtyOneCharacters)
{
    CPlvParaHeadingShape2 head;
    const std::wstring ok(61, L'a');
    // One character over the limit. The call must refuse it as a whole: the earlier text stays,
    // neither cut nor cleared.
    const std::wstring tooLong(62, L'b');
    EXPECT_TRUE(head._SetStrFormat(ok.c_str()));
    EXPECT_FALSE(head._SetStrFormat(tooLong.c_str()));
    EXPECT_EQ(std::wstring(head._GetStrFormat()), ok);
}

TEST_F(HeadingShape, EquivalenceComparesTheWholeFlagsWord)
{
    CPlvParaHeadingShape2 a;
    CPlvParaHeadingShape2 b;
    a._SetStrFormat(L"#1.");
    b._SetStrFormat(L"#1.");
    EXPECT_TRUE(a._IsEquivalent(b));
    // The number format is part of the compared flags, so this alone makes the headings differ
    // although their strings match.
    b._SetNumFormat(3);
    EXPECT_FALSE(a._IsEquivalent(b));
    // Puts the number format back first, so that the next difference can come only from the
    // string.
    b._SetNumFormat(0);
    b._SetStrFormat(L"#1)");
    EXPECT_FALSE(a._IsEquivalent(b));
    EXPECT_TRUE(b._Assign(a));
    EXPECT_TRUE(a._IsEquivalent(b));
}

TEST_F(HeadingShape, CharacterShapeReferencesFollowTheHolder)
{
    CPlvCharShape own = Shape(1300, 1);
    // Declared outside the block because the reference count is read once more after both headings
    // are gone.
    int32_t id = -1;
    {
        CPlvParaHeadingShape head;
        ASSERT_TRUE(head._SetCharShape(&own));
        id = static_cast<int32_t>(head._GetCharShapeID());
        // Entry 0 is the table's default, so a shape set on a heading must get an id above it for
        // the counts below to be its own.
        ASSERT_GT(id, 0);
        EXPECT_EQ(table._Get(id)->_GetRefCnt(), 1);
        CPlvParaHeadingShape copy;
        copy._Assign(head);
        // Assigning takes a second reference for the copy; the two holders release independently.
        EXPECT_EQ(table._Get(id)->_GetRefCnt(), 2);
        // Gives the copy's reference back early and clears its shape. The copy's destructor still
        // runs at the end of the block and must not release a second time.
        copy._OnRelease();
        EXPECT_EQ(copy._GetCharShape(), nullptr);
        EXPECT_EQ(table._Get(id)->_GetRefCnt(), 1);
    }
    // Reaches 0 only if head's destructor released its one reference and the already released copy
    // added no further release.
    EXPECT_EQ(table._Get(id)->_GetRefCnt(), 0);
}

TEST_F(HeadingShape, ParameterSetRoundTrip)
{
    CPlvParaHeadingShape2 head;
    CPlvCharShape own = Shape(1500, 1);
    ASSERT_TRUE(head._SetCharShape(&own));
    head._SetStrFormat(L"(#3)");
    head._SetNumFormat(4);
    head._SetWidthAdjust(-120);
    head._SetTextOffset(300);
    head._SetTextOffsetType(1);
    head._SetAlignment(2);
    head._SetUseInstWidth(1);
    head._SetAutoIndent(0);

    CKwzParameterSet set(PlvCreateParameterSetInline(1), false);
    // The second argument selects the level's slot: each field sits at the base plus 4 plus a
    // multiple of the stride, and the format string has a base of its own.
    ASSERT_TRUE(head._GetParameterSet(set, 4));
    // Field 0 tells whether a character shape is present, field 1 holds it as a nested set, and
    // field 2 is the width adjustment.
    EXPECT_EQ(set.GetUInt(PLV_LHP_BASE + 4), 1u);
    EXPECT_EQ(set.GetInt(PLV_LHP_BASE + 4 + 2 * PLV_LHP_STRIDE), -120);
    EXPECT_EQ(std::wstring(set.GetString(PLV_LHP_FORMAT + 4)), L"(#3)");
    CKwzParameterSet nested;
    ASSERT_TRUE(set.GetItemSet(PLV_LHP_BASE + 4 + PLV_LHP_STRIDE, nested));
    EXPECT_EQ(nested.GetSetID(), PLVSET_CHAR_SHAPE);
    EXPECT_EQ(nested.GetUInt(PLV_CSP_HEIGHT), 1500u);

    CPlvParaHeadingShape2 back;
    ASSERT_TRUE(back._SetParameterSet(set, 4));
    EXPECT_TRUE(back._IsEquivalent(head));
    // The shape travels as values, not as an id. Getting the same id back shows that an equal
    // shape finds its existing table entry instead of adding another.
    EXPECT_EQ(back._GetCharShapeID(), head._GetCharShapeID());
}

TEST_F(HeadingShape, ParameterSetRules)
{
    CPlvParaHeadingShape head;
    CPlvCharShape own = Shape(1500, 0);
    ASSERT_TRUE(head._SetCharShape(&own));
    CKwzParameterSet set(PlvCreateParameterSetInline(1), false);
    // With a stride of 1 the fields lie side by side: 100 is the has-shape flag, 101 the nested
    // shape, 103 the text offset and 107 its type.
    ASSERT_TRUE(head._GetParameterSet(set, 100, 1));

    // Has-character-shape 0 removes the shape even with the nested set present.
    set.SetUInt(100, KWZ_PARAM_UINT8, 0);
    // The text offset alone is not applied without its type.
    set.RemoveItem(107);
    // The value 77 is there to be ignored. If it were applied without its type, the offset checked
    // below would no longer be the default 50.
    set.SetInt(103, KWZ_PARAM_LONG, 77);
    ASSERT_TRUE(head._SetParameterSet(set, 100, 1));
    EXPECT_EQ(head._GetCharShape(), nullptr);
    EXPECT_EQ(head._GetTextOffset(), 50);

    // Has-character-shape 1 without the nested set keeps what there is.
    ASSERT_TRUE(head._SetCharShape(&own));
    // The flag now claims a shape but its set is removed, so there is nothing to build one from;
    // the current shape must survive.
    set.SetUInt(100, KWZ_PARAM_UINT8, 1);
    set.RemoveItem(101);
    ASSERT_TRUE(head._SetParameterSet(set, 100, 1));
    EXPECT_NE(head._GetCharShape(), nullptr);

    // A nested set over no own shape starts from the table's default entry.
    CPlvParaHeadingShape plain;
    CKwzParameterSet change(PlvCreateParameterSetInline(1), false);
    change.SetUInt(100, KWZ_PARAM_UINT8, 1);
    CKwzParameterSet nested;
    ASSERT_TRUE(change.CreateItemSet(101, PLVSET_CHAR_SHAPE, nested));
    nested.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT8, 1);
    ASSERT_TRUE(plain._SetParameterSet(change, 100, 1));
    ASSERT_NE(plain._GetCharShape(), nullptr);
    EXPECT_EQ(plain._GetCharShape()->_GetBold(), 1u);
    // The nested set names bold alone, so the height has to come from entry 0.
    EXPECT_EQ(plain._GetCharShape()->_GetHeight(), table._Get(0)->_GetHeight());

    // A default-constructed set has no host set behind it; both directions report failure.
    CKwzParameterSet none;
    EXPECT_FALSE(plain._GetParameterSet(none, 100, 1));
    EXPECT_FALSE(plain._SetParameterSet(none, 100, 1));
}

TEST_F(HeadingShape, XmlWritesLevelNumberFormatFieldsAndFormat)
{
    XmlTestDoc xml;
    CPlvParaHeadingShape2 head;
    head._SetStrFormat(L"#1.#2)");
    head._SetNumFormat(PLV_NUMFMT_ROMAN_SMALL);
    head._SetWidthAdjust(99);
    head._SetAlignment(2);
    head._SerializePLVX(xml.block, 2);
    // Writing must step back out of the element it opened, or a following heading would be nested
    // inside this one.
    EXPECT_EQ(xml.block._GetParentElement(), static_cast<IKWZXMLElement*>(xml.root));
    // The flags word is written whole beside the readable numtype. The character shape 4294967295
    // is the invalid id, -1, printed as an unsigned 32-bit number.
    EXPECT_NE(xml.Out().find("<m:root><m:numberhead m:level=\"2\" m:numtype=\"RomanSmall\" m:flags=\"" +
                             std::to_string(head._GetFlags()) +
                             "\" m:widthAdjust=\"99\" m:textOffset=\"50\" m:charShape=\"4294967295\"><m:format>#1.#2)"
                             "</m:format></m:numberhead></m:root>"),
              std::string::npos)
        << xml.Out();

    // Level 0 writes no level attribute; an empty format goes as an attribute.
    XmlTestDoc plain;
    // The flags value 8 is a single set bit; it fits auto indent, which is 1 by default while
    // alignment, offset type and number format are 0.
    CPlvParaHeadingShape2()._SerializePLVX(plain.block, 0);
    EXPECT_NE(plain.Out().find("<m:root><m:numberhead m:numtype=\"Digit\" m:flags=\"8\" m:widthAdjust=\"0\" "
                               "m:textOffset=\"50\" m:charShape=\"4294967295\" m:blankFormat=\"\" /></m:root>"),
              std::string::npos)
        << plain.Out();
}

TEST_F(HeadingShape, XmlReadsFormatWholeAndIgnoresUnknownNames)
{
    // Longer than the 61 characters that _SetStrFormat accepts: reading from XML does not apply
    // that limit.
    const std::string longFormat(70, 'z');
    XmlTestDoc xml(("<m:numberhead m:level=\"3\" m:numtype=\"CircledDigit\"><m:format>" + longFormat +
                    "</m:format></m:numberhead>")
                       .c_str());
    CPlvParaHeadingShape2 head;
    // The element has no widthAdjust attribute, so this value shows that an absent attribute
    // leaves its field alone.
    head._SetWidthAdjust(40);
    head._SerializePLVX(xml.block, 0);
    EXPECT_EQ(head._GetStrFormat().GetLength(), 70);
    EXPECT_EQ(head._GetNumFormat(), PLV_NUMFMT_CIRCLED_DIGIT);
    EXPECT_EQ(head._GetWidthAdjust(), 40);

    // An unrecognised name must not fall back to plain digits. The format is absent as well, so
    // the 70 characters read before also stay.
    XmlTestDoc unknown("<m:numberhead m:numtype=\"Hebrew\" />");
    head._SerializePLVX(unknown.block, 0);
    EXPECT_EQ(head._GetNumFormat(), PLV_NUMFMT_CIRCLED_DIGIT);
    EXPECT_EQ(head._GetStrFormat().GetLength(), 70);
}

}  // namespace
