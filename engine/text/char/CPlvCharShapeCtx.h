// The editing context of a character shape: a shape with one state byte per character
// parameter id (0 specified, 1 unset, 2 mixed). It gathers a selection (_SetTags(1),
// then _Combine each shape), exchanges the properties with the user interface as
// parameter sets, and writes only the specified properties back (_ApplyTo).
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvShapeStates.h"

class CKwzParameterSet;

// Parameter ids of the character properties.
inline constexpr uint32_t PLV_CSP_FACENAME = 0x4000;  // + slot, string
inline constexpr uint32_t PLV_CSP_FACETYPE = 0x4007;  // + slot, unsigned
inline constexpr uint32_t PLV_CSP_RATIO = 0x4015;
inline constexpr uint32_t PLV_CSP_SPACING = 0x401C;
inline constexpr uint32_t PLV_CSP_OFFSET = 0x4023;
inline constexpr uint32_t PLV_CSP_BOLD = 0x402A;
inline constexpr uint32_t PLV_CSP_ITALIC = 0x402B;
inline constexpr uint32_t PLV_CSP_EMBOSS = 0x402D;
inline constexpr uint32_t PLV_CSP_ENGRAVE = 0x402E;
inline constexpr uint32_t PLV_CSP_SUPERSCRIPT = 0x402F;
inline constexpr uint32_t PLV_CSP_SUBSCRIPT = 0x4030;
inline constexpr uint32_t PLV_CSP_OUTLINE = 0x4032;
inline constexpr uint32_t PLV_CSP_SHADOW = 0x4033;
inline constexpr uint32_t PLV_CSP_TEXTCOLOR = 0x4034;
inline constexpr uint32_t PLV_CSP_SHADECOLOR = 0x4035;
inline constexpr uint32_t PLV_CSP_UNDERLINE = 0x4036;
inline constexpr uint32_t PLV_CSP_UNDERLINECOLOR = 0x4037;
inline constexpr uint32_t PLV_CSP_SHADOWCOLOR = 0x403A;
inline constexpr uint32_t PLV_CSP_STRIKEOUT = 0x403B;
inline constexpr uint32_t PLV_CSP_HEIGHT = 0x403F;
// The largest character height, in 1/100 point (4096 points).
inline constexpr uint32_t PLVCHAR_MAX_HEIGHT = 409600;
inline constexpr uint32_t PLV_CSP_STRIKEOUTCOLOR = 0x4045;
inline constexpr uint32_t PLV_CSP_FIRST = 0x4000;
inline constexpr uint32_t PLV_CSP_COUNT = 71;

class CPlvCharShapeCtx : public CPlvCharShape {
public:
    // An empty shape with every state unset.
    CPlvCharShapeCtx();
    // A copy of the shape with every property specified.
    explicit CPlvCharShapeCtx(const CKwzCharShape& shape);
    CPlvCharShapeCtx(const CPlvCharShapeCtx& other) = default;

    void _SetTags(uint8_t state) { m_states._SetTags(state); }
    // Ids outside 0x4000..0x4046 read as unset and are not stored.
    uint8_t _GetState(uint32_t id) const { return m_states._GetState(id); }
    void _SetState(uint32_t id, uint8_t state) { m_states._SetState(id, state); }
    bool _IsSpecified(uint32_t id) const { return m_states._IsSpecified(id); }

    bool _Assign(const CPlvCharShapeCtx& other);
    // One merge step: true when the caller is to take the other shape's value.
    bool _UpdateItem(uint32_t id, bool equal) { return m_states._UpdateItem(id, equal); }
    void _Combine(const CPlvCharShape& shape);
    // Copies the specified properties onto the target.
    void _ApplyTo(CKwzCharShape& target) const;
    // Writes the specified properties into the set (emptied first, its set id kept).
    bool _GetParameterSet(CKwzParameterSet& set) const;
    // Takes the properties the set holds; nothingFound (optional) tells that none was.
    bool _SetParameterSet(const CKwzParameterSet& set, bool* nothingFound = nullptr);
    // Whether every specified property equals the shape's; with tolerant set, a height
    // that is a multiple of 10 may differ by up to 4.
    bool _IsMatch(const CKwzCharShape& shape, bool tolerant) const;
    // The states (record 518, one level deeper), then the self-contained shape record.
    bool _Serialize(CKwzDataBlock& block);

private:
    CPlvShapeStates<PLV_CSP_FIRST, PLV_CSP_COUNT> m_states;
};
