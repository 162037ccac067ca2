// The plain property record of a character shape. Its properties live in one block
// whose unused bytes are zero, so equality is a byte comparison of the block.
#pragma once

#include <cstdint>

#include "engine/text/char/IKwzCharShape.h"

struct KWZTEXTMETRICS;

// Attribute word bits.
inline constexpr uint32_t KWZ_CS_ITALIC = 0x1;
inline constexpr uint32_t KWZ_CS_BOLD = 0x2;
inline constexpr uint32_t KWZ_CS_UNDERLINE_SHIFT = 4;  // 4 bits
inline constexpr uint32_t KWZ_CS_OUTLINE_SHIFT = 8;    // 3 bits
inline constexpr uint32_t KWZ_CS_SHADOW_SHIFT = 11;    // 2 bits
inline constexpr uint32_t KWZ_CS_EMBOSS = 0x2000;
inline constexpr uint32_t KWZ_CS_ENGRAVE = 0x4000;
inline constexpr uint32_t KWZ_CS_SUPERSCRIPT = 0x8000;
inline constexpr uint32_t KWZ_CS_SUBSCRIPT = 0x10000;
inline constexpr uint32_t KWZ_CS_SMALLCAPS = 0x20000;
inline constexpr uint32_t KWZ_CS_STRIKEOUT_SHIFT = 18;  // 2 bits

// The property block, laid out without hidden padding.
struct tagKWZCHARSHAPEPROPS {
    uint16_t faceIds[2];  // per language slot; 0: the language's default face
    uint8_t ratio;        // percent, 100 normal
    int8_t spacing;       // percent of the character width
    int8_t offset;        // vertical offset
    uint8_t reserved0;    // 0
    uint32_t height;      // 1/100 point
    uint32_t attributes;  // KWZ_CS_* bits
    uint32_t reserved1;   // 0
    uint64_t textColor;   // packed colours
    uint64_t underlineColor;
    uint64_t shadeColor;
    uint64_t shadowColor;
    uint64_t strikeoutColor;
};

class CKwzCharShape : public IKwzCharShape {
public:
    // Every property 0, the EM-square cache empty.
    CKwzCharShape();
    CKwzCharShape(const CKwzCharShape& other);
    CKwzCharShape& operator=(const CKwzCharShape& other);
    ~CKwzCharShape() override = default;

    // Every property but the face ids is equal.
    bool operator==(const CKwzCharShape& other) const;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    uint32_t _GetItalic() const override { return _Bits(0, 1); }
    uint32_t _GetBold() const override { return _Bits(1, 1); }
    uint32_t _GetUnderlineShape() const override { return _Bits(KWZ_CS_UNDERLINE_SHIFT, 4); }
    uint32_t _GetOutlineType() const override { return _Bits(KWZ_CS_OUTLINE_SHIFT, 3); }
    uint32_t _GetShadowType() const override { return _Bits(KWZ_CS_SHADOW_SHIFT, 2); }
    uint32_t _GetEmboss() const override { return _Bits(13, 1); }
    uint32_t _GetEngrave() const override { return _Bits(14, 1); }
    uint32_t _GetSuperscript() const override { return _Bits(15, 1); }
    uint32_t _GetSubscript() const override { return _Bits(16, 1); }
    uint32_t _GetSmallCaps() const override { return _Bits(17, 1); }
    uint32_t _GetStrikeoutType() const override { return _Bits(KWZ_CS_STRIKEOUT_SHIFT, 2); }
    uint64_t _GetUnderlineColor() const override { return m_props.underlineColor; }
    uint64_t _GetShadowColor() const override { return m_props.shadowColor; }
    uint64_t _GetShadeColor() const override { return m_props.shadeColor; }
    uint64_t _GetTextColor() const override { return m_props.textColor; }
    uint64_t _GetStrikeoutColor() const override { return m_props.strikeoutColor; }
    uint32_t _GetHeight() const override { return m_props.height; }
    uint32_t _GetFaceID(uint32_t slot) const override { return slot < 2 ? m_props.faceIds[slot] : 0; }
    uint32_t _GetRatio() const override { return m_props.ratio; }
    int32_t _GetSpacing() const override { return m_props.spacing; }
    int32_t _GetOffset() const override { return m_props.offset; }
    uint32_t _GetAttributes() const { return m_props.attributes; }

    // Setters keep the field's width: the low bits of the argument.
    void _SetItalic(uint32_t on) { _SetBits(0, 1, on); }
    void _SetBold(uint32_t on) { _SetBits(1, 1, on); }
    void _SetUnderlineShape(uint32_t shape) { _SetBits(KWZ_CS_UNDERLINE_SHIFT, 4, shape); }
    void _SetOutlineType(uint32_t type) { _SetBits(KWZ_CS_OUTLINE_SHIFT, 3, type); }
    void _SetShadowType(uint32_t type) { _SetBits(KWZ_CS_SHADOW_SHIFT, 2, type); }
    void _SetEmboss(uint32_t on) { _SetBits(13, 1, on); }
    void _SetEngrave(uint32_t on) { _SetBits(14, 1, on); }
    void _SetSuperscript(uint32_t on) { _SetBits(15, 1, on); }
    void _SetSubscript(uint32_t on) { _SetBits(16, 1, on); }
    // Small capitals are not edited; only copying a whole shape carries them.
    void _SetSmallCaps(uint32_t on) { _SetBits(17, 1, on); }
    void _SetStrikeoutType(uint32_t type) { _SetBits(KWZ_CS_STRIKEOUT_SHIFT, 2, type); }
    void _SetHeight(uint32_t height) { m_props.height = height; }
    void _SetRatio(uint32_t ratio) { m_props.ratio = static_cast<uint8_t>(ratio); }
    void _SetSpacing(int32_t spacing) { m_props.spacing = static_cast<int8_t>(spacing); }
    void _SetOffset(int32_t offset) { m_props.offset = static_cast<int8_t>(offset); }
    void _SetFaceID(uint32_t slot, uint32_t faceId)
    {
        if (slot < 2)
            m_props.faceIds[slot] = static_cast<uint16_t>(faceId);
    }
    void _SetFaceIDs(uint32_t faceId)
    {
        _SetFaceID(0, faceId);
        _SetFaceID(1, faceId);
    }
    void _SetTextColor(uint64_t color) { m_props.textColor = color; }
    void _SetUnderlineColor(uint64_t color) { m_props.underlineColor = color; }
    void _SetShadeColor(uint64_t color) { m_props.shadeColor = color; }
    void _SetShadowColor(uint64_t color) { m_props.shadowColor = color; }
    void _SetStrikeoutColor(uint64_t color) { m_props.strikeoutColor = color; }
    // The stored forms keep outline and shadow types to 0 or 1.
    void _LimitOutlineShadow();

    // The font list's metrics of the slot's face, or null.
    const KWZTEXTMETRICS* _GetTextMetrics(IKwzFontList* fontList, uint32_t slot) const;
    int32_t _GetEMSquare(IKwzFontList* fontList, uint32_t slot) const override;
    int32_t _GetCommonEMSquare(IKwzFontList* fontList) const override;
    int32_t _CalcHeight() const override { return static_cast<int32_t>(m_props.height); }
    int32_t _CalcOffset() const override { return 0; }
    // Width x spacing / 100 for a character above code 30; control codes get none.
    int32_t _CalcSpacing(wchar_t ch, int32_t width) const override;

    const uint8_t* __PROPERTY_BEGIN() const { return reinterpret_cast<const uint8_t*>(&m_props); }
    static constexpr uint32_t __PROPERTY_SIZE() { return sizeof(tagKWZCHARSHAPEPROPS); }

protected:
    uint32_t _Bits(uint32_t shift, uint32_t width) const
    {
        return (m_props.attributes >> shift) & ((1u << width) - 1u);
    }
    void _SetBits(uint32_t shift, uint32_t width, uint32_t value)
    {
        const uint32_t mask = ((1u << width) - 1u) << shift;
        m_props.attributes = (m_props.attributes & ~mask) | ((value << shift) & mask);
    }

    tagKWZCHARSHAPEPROPS m_props;
    mutable int32_t m_nEMSquare = -1;
};
