// The plain property block of a paragraph shape: one word of bit fields and six
// lengths. Equality compares the block byte for byte, so every field keeps a single
// canonical bit pattern: bits without a field stay 0 and every setter masks its value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/text/para/IKwzParaShape.h"

// Line spacing types.
inline constexpr uint32_t KWZ_LINESPACING_PERCENT = 0;
inline constexpr uint32_t KWZ_LINESPACING_FIXED = 1;
inline constexpr uint32_t KWZ_LINESPACING_BETWEENLINES = 2;

// Text alignments (placement of mixed-size text in a line).
inline constexpr uint32_t KWZ_TEXTALIGN_BASELINE = 0;
inline constexpr uint32_t KWZ_TEXTALIGN_TOP = 1;
inline constexpr uint32_t KWZ_TEXTALIGN_CENTER = 2;
inline constexpr uint32_t KWZ_TEXTALIGN_BOTTOM = 3;

// Heading types.
inline constexpr uint32_t KWZ_HEADING_NONE = 0;
inline constexpr uint32_t KWZ_HEADING_NUMBERING = 2;
inline constexpr uint32_t KWZ_HEADING_BULLET = 3;

class CKwzParaShape : public IKwzParaShape {
public:
    CKwzParaShape() = default;
    CKwzParaShape(const CKwzParaShape&) = default;
    CKwzParaShape& operator=(const CKwzParaShape&) = default;
    ~CKwzParaShape() override = default;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // ---- Bit fields -------------------------------------------------------------------
    uint32_t _GetLineSpacingType() const override { return _Bits(kLineSpacingType); }
    void _SetLineSpacingType(uint32_t type) { _SetBits(kLineSpacingType, type); }
    uint32_t _GetAlignType() const override { return _Bits(kAlignType); }
    void _SetAlignType(uint32_t type) { _SetBits(kAlignType, type); }
    uint32_t _GetBreakLatinWord() const override { return _Bits(kBreakLatinWord); }
    void _SetBreakLatinWord(uint32_t value) { _SetBits(kBreakLatinWord, value); }
    int8_t _GetBreakNonLatinWord() const override { return static_cast<int8_t>(_Bits(kBreakNonLatinWord)); }
    void _SetBreakNonLatinWord(uint32_t value) { _SetBits(kBreakNonLatinWord, value); }
    uint32_t _GetTextAlignment() const override { return _Bits(kTextAlignment); }
    void _SetTextAlignment(uint32_t value) { _SetBits(kTextAlignment, value); }
    uint32_t _GetHeadingTypeImpl() const { return _Bits(kHeadingType); }
    void _SetHeadingTypeImpl(uint32_t type) { _SetBits(kHeadingType, type); }
    uint32_t _GetLevel() const override { return _Bits(kLevel); }
    void _SetLevel(uint32_t level) { _SetBits(kLevel, level); }

    // The whole word, as the binary form stores it.
    uint32_t _GetBitWord() const { return m_bits; }
    void _SetBitWord(uint32_t bits) { m_bits = bits; }

    // ---- Lengths ----------------------------------------------------------------------
    int32_t _GetLeftMargin() const override { return m_leftMargin; }
    void _SetLeftMargin(int32_t value) { m_leftMargin = value; }
    int32_t _GetRightMargin() const override { return m_rightMargin; }
    void _SetRightMargin(int32_t value) { m_rightMargin = value; }
    int32_t _GetIndentation() const override { return m_indentation; }
    void _SetIndentation(int32_t value) { m_indentation = value; }
    int32_t _GetPrevSpacing() const override { return m_prevSpacing; }
    void _SetPrevSpacing(int32_t value) { m_prevSpacing = value; }
    int32_t _GetNextSpacing() const override { return m_nextSpacing; }
    void _SetNextSpacing(int32_t value) { m_nextSpacing = value; }
    int32_t _GetLineSpacing() const override { return m_lineSpacing; }
    void _SetLineSpacing(int32_t value) { m_lineSpacing = value; }

    // Byte comparison of the property block.
    bool operator==(const CKwzParaShape& other) const;

    // Offset, inside a line, of an item whose height is free less than the line's.
    int32_t _GetAlignOffset(bool flag, int32_t free, int32_t fallback) const;

    const void* __PROPERTY_BEGIN() const { return &m_bits; }
    static constexpr size_t __PROPERTY_SIZE() { return sizeof(uint32_t) + 6 * sizeof(int32_t); }

protected:
    // A field: its lowest bit and its width.
    struct Field {
        uint32_t shift;
        uint32_t width;
    };
    static constexpr Field kLineSpacingType{0, 2};
    static constexpr Field kAlignType{2, 3};
    static constexpr Field kBreakLatinWord{5, 2};
    static constexpr Field kBreakNonLatinWord{7, 1};
    static constexpr Field kAutoSpaceEAsianEng{16, 1};
    static constexpr Field kAutoSpaceEAsianNum{17, 1};
    static constexpr Field kTextAlignment{20, 2};
    static constexpr Field kHeadingType{23, 2};
    static constexpr Field kLevel{25, 4};

    uint32_t _Bits(Field field) const { return (m_bits >> field.shift) & ((1u << field.width) - 1); }
    void _SetBits(Field field, uint32_t value)
    {
        const uint32_t mask = ((1u << field.width) - 1) << field.shift;
        m_bits = (m_bits & ~mask) | ((value << field.shift) & mask);
    }

private:
    // The property block: kept contiguous and without padding for the byte comparison.
    uint32_t m_bits = 0;
    int32_t m_leftMargin = 0;
    int32_t m_rightMargin = 0;
    int32_t m_indentation = 0;
    int32_t m_prevSpacing = 0;
    int32_t m_nextSpacing = 0;
    int32_t m_lineSpacing = 0;
};
