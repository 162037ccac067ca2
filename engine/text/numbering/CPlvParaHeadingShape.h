// Heading shapes: how the heading of a numbered or bulleted paragraph (its number or
// bullet mark, drawn in front of the first line) looks. CPlvParaHeadingShape holds the
// heading's character shape, width adjustment, text offset and alignment flags; a
// bullet shape holds one. CPlvParaHeadingShape2 adds what one level of a numbering
// needs, the level's number format and the format string of its heading text; a
// numbering shape holds nine.
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvCharShape.h"
#include "foundation/CKwzStringW.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzPara;
class CKwzXMLBlock;
class IKwzCharShape;

// Record tag of numberings and of the self-contained heading records.
inline constexpr uint32_t PLV_TAG_NUMBERING = 25;

// Heading types of a paragraph shape that matter to the heading's character shape.
inline constexpr uint32_t PLV_HEADING_NUMBER = 2;
inline constexpr uint32_t PLV_HEADING_BULLET = 3;

// Flags word bits.
inline constexpr uint32_t PLV_HS_ALIGN_MASK = 0x3;  // 0 left, 1 centre, 2 right
inline constexpr uint32_t PLV_HS_USE_INST_WIDTH = 0x4;
inline constexpr uint32_t PLV_HS_AUTO_INDENT = 0x8;
inline constexpr uint32_t PLV_HS_TEXT_OFFSET_ABS = 0x10;  // text offset is a length
inline constexpr uint32_t PLV_HS_NUMFORMAT_SHIFT = 5;     // 16 bits
inline constexpr uint32_t PLV_HS_NUMFORMAT_MASK = 0xFFFFu << PLV_HS_NUMFORMAT_SHIFT;

// Offsets (times the stride) of the heading items from their base id.
inline constexpr uint32_t PLV_HSP_HAS_CHARSHAPE = 0;
inline constexpr uint32_t PLV_HSP_CHARSHAPE = 1;
inline constexpr uint32_t PLV_HSP_WIDTH_ADJUST = 2;
inline constexpr uint32_t PLV_HSP_TEXT_OFFSET = 3;
inline constexpr uint32_t PLV_HSP_ALIGNMENT = 4;
inline constexpr uint32_t PLV_HSP_USE_INST_WIDTH = 5;
inline constexpr uint32_t PLV_HSP_AUTO_INDENT = 6;
inline constexpr uint32_t PLV_HSP_TEXT_OFFSET_TYPE = 7;
// Item ids of a numbering level i: the heading items from PLV_LHP_BASE + i with stride
// PLV_LHP_STRIDE, the format string and the number format as below.
inline constexpr uint32_t PLV_LHP_BASE = 16384;
inline constexpr uint32_t PLV_LHP_STRIDE = 9;
inline constexpr uint32_t PLV_LHP_FORMAT = 16464;
inline constexpr uint32_t PLV_LHP_NUMFORMAT = 16474;

// The longest format string _SetStrFormat accepts.
inline constexpr long PLV_HS_FORMAT_MAX = 61;

class CPlvParaHeadingShape {
public:
    // Auto indent on, no character shape, width adjustment 0, text offset 50 percent.
    CPlvParaHeadingShape();
    CPlvParaHeadingShape(const CPlvParaHeadingShape& other) = default;
    CPlvParaHeadingShape& operator=(const CPlvParaHeadingShape& other);
    ~CPlvParaHeadingShape() = default;

    // -1 when the heading has no character shape of its own.
    uint32_t _GetCharShapeID() const { return m_charShapeID; }
    // Holds a reference on the new id and drops the old one; -1 removes the shape.
    void _SetCharShapeID(uint32_t id) { m_charShapeID = id; }
    // Stores the shape in the character shape table (sharing an equal entry); false,
    // keeping the old id, when the table cannot store it.
    bool _SetCharShape(const CPlvCharShape* shape);
    // Null without a character shape of its own.
    CPlvCharShape* _GetCharShape() const;

    int32_t _GetWidthAdjust() const { return m_nWidthAdjust; }
    void _SetWidthAdjust(int32_t value) { m_nWidthAdjust = static_cast<int16_t>(value); }
    int32_t _GetTextOffset() const { return m_nTextOffset; }
    void _SetTextOffset(int32_t value) { m_nTextOffset = static_cast<int16_t>(value); }

    uint32_t _GetFlags() const { return m_nFlags; }
    uint32_t _GetAlignment() const { return m_nFlags & PLV_HS_ALIGN_MASK; }
    void _SetAlignment(uint32_t value) { m_nFlags = (m_nFlags & ~PLV_HS_ALIGN_MASK) | (value & PLV_HS_ALIGN_MASK); }
    uint32_t _GetUseInstWidth() const { return _GetFlag(PLV_HS_USE_INST_WIDTH); }
    void _SetUseInstWidth(uint32_t on) { _SetFlag(PLV_HS_USE_INST_WIDTH, on); }
    uint32_t _GetAutoIndent() const { return _GetFlag(PLV_HS_AUTO_INDENT); }
    void _SetAutoIndent(uint32_t on) { _SetFlag(PLV_HS_AUTO_INDENT, on); }
    uint32_t _GetTextOffsetType() const { return _GetFlag(PLV_HS_TEXT_OFFSET_ABS); }
    void _SetTextOffsetType(uint32_t on) { _SetFlag(PLV_HS_TEXT_OFFSET_ABS, on); }

    // The heading's height: its own character shape's when that height is not 0, else
    // the height of the paragraph end's character shape.
    int32_t _GetHeight(const CKwzPara& paragraph) const;
    // The distance between heading and text: the text offset itself (absolute type) or
    // that percentage of the shape's height, rounded half up.
    int32_t _CalcTextOffset(const IKwzCharShape& shape) const;
    // The shape the heading text is measured and drawn in. A copy made for the purpose
    // (own shape without height, or a bullet over a bold paragraph end) lives in
    // scratch; nothing is added to the character shape table. Null only when the
    // paragraph has no character shape to offer.
    const IKwzCharShape* _GetHeadingCharShape(const CKwzPara& paragraph, CPlvCharShape& scratch,
                                              uint32_t headingType) const;

    // Flags words (number format included), character shape ids, width adjustment and
    // text offset equal.
    bool _IsEquivalent(const CPlvParaHeadingShape& other) const;
    bool _Assign(const CPlvParaHeadingShape& other);
    // Drops the character shape (the owning table entry is being released).
    void _OnRelease() { _SetCharShapeID(CPlvCharShapeID::kInvalid); }

    // Parameter-set exchange of the items at base + k * stride (k = PLV_HSP_*). Getting
    // answers false at the first item that cannot be stored; setting answers false only
    // when the character shape cannot be applied.
    bool _GetParameterSet(CKwzParameterSet& set, uint32_t base, uint32_t stride) const;
    bool _SetParameterSet(const CKwzParameterSet& set, uint32_t base, uint32_t stride);

    // The record fields inside the owner's record, the character shape as a file id
    // translated by the block's id mapper. False when reading failed.
    bool _Serialize(CKwzDataBlock& block);
    // The self-contained form: a record 25 with the memory id, then the character
    // shape's self-contained record when there is one.
    bool _SerializeWithShapes(CKwzDataBlock& block);
    // Writes the "m:level" attribute (when level is not 0) on the block's parent
    // element; reading leaves the level to the numbering.
    void _SerializePLVX(CKwzXMLBlock& block, int32_t level);
    // The record fields as attributes of the block's parent element (the owner's
    // element), the character shape as a file id through the block's id mapper.
    // Reading applies each attribute that is present.
    void _SerializePLVXFields(CKwzXMLBlock& block);

protected:
    uint32_t _GetNumFormatBits() const { return (m_nFlags & PLV_HS_NUMFORMAT_MASK) >> PLV_HS_NUMFORMAT_SHIFT; }
    void _SetNumFormatBits(uint32_t format)
    {
        m_nFlags = (m_nFlags & ~PLV_HS_NUMFORMAT_MASK) | ((format & 0xFFFFu) << PLV_HS_NUMFORMAT_SHIFT);
    }

private:
    uint32_t _GetFlag(uint32_t bit) const { return (m_nFlags & bit) ? 1 : 0; }
    void _SetFlag(uint32_t bit, uint32_t on) { m_nFlags = (on & 1) ? (m_nFlags | bit) : (m_nFlags & ~bit); }
    // The fields of both record forms, the character shape id as given.
    void _WriteFields(CKwzDataBlock& block, uint32_t charShapeID) const;
    uint32_t _ReadFields(CKwzDataBlock& block);

    uint32_t m_nFlags = PLV_HS_AUTO_INDENT;
    CPlvCharShapeID m_charShapeID{CPlvCharShapeID::kInvalid};
    int16_t m_nWidthAdjust = 0;
    int16_t m_nTextOffset = 50;
};

// The heading of one numbering level.
class CPlvParaHeadingShape2 : public CPlvParaHeadingShape {
public:
    CPlvParaHeadingShape2() = default;
    CPlvParaHeadingShape2(const CPlvParaHeadingShape2& other) = default;
    CPlvParaHeadingShape2& operator=(const CPlvParaHeadingShape2& other);

    const CKwzStringW& _GetStrFormat() const { return m_strFormat; }
    // False, keeping the old string, for a text of more than PLV_HS_FORMAT_MAX
    // characters or when memory runs out.
    bool _SetStrFormat(const wchar_t* text);
    uint32_t _GetNumFormat() const { return _GetNumFormatBits(); }
    void _SetNumFormat(uint32_t format) { _SetNumFormatBits(format); }

    bool _IsEquivalent(const CPlvParaHeadingShape2& other) const;
    bool _Assign(const CPlvParaHeadingShape2& other);
    void _OnRelease();

    // The level's items (format string, number format, heading items) of level index
    // 0 to 8.
    bool _GetParameterSet(CKwzParameterSet& set, uint32_t level) const;
    bool _SetParameterSet(const CKwzParameterSet& set, uint32_t level);

    // The heading fields followed by the counted format string.
    bool _Serialize(CKwzDataBlock& block);
    // The heading's self-contained form and a second record 25 with the format string.
    bool _SerializeWithShapes(CKwzDataBlock& block);
    // Writing: an "m:numberhead" element (level, number format name, the heading's
    // record fields, "m:format" text, or "m:blankFormat" for a format of white space
    // only) under the block's parent element. Reading: from the block's parent
    // element, which is the "m:numberhead"; the format string is taken whole.
    void _SerializePLVX(CKwzXMLBlock& block, int32_t level);

private:
    CKwzStringW m_strFormat;
};
