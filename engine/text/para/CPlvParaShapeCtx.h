// The editing context of a paragraph shape: a shape with one state byte per paragraph
// parameter id (0 specified, 1 unset, 2 mixed). The paragraph-format handler gathers
// the selected paragraphs into it (fill 1, then _Combine each shape), exchanges the
// specified properties with the user interface as parameter sets, and writes only the
// specified properties back onto copies of the paragraphs' shapes (_ApplyTo).
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvShapeStates.h"
#include "engine/text/para/CPlvParaShape.h"

class CKwzDataBlock;
class CKwzParameterSet;

// Parameter ids of the paragraph properties; lengths travel as signed 32-bit items,
// the other plain properties as unsigned items.
inline constexpr uint32_t PLV_PSP_LEFTMARGIN = 0x4000;
inline constexpr uint32_t PLV_PSP_RIGHTMARGIN = 0x4001;
inline constexpr uint32_t PLV_PSP_INDENTATION = 0x4002;
inline constexpr uint32_t PLV_PSP_PREVSPACING = 0x4003;
inline constexpr uint32_t PLV_PSP_NEXTSPACING = 0x4004;
inline constexpr uint32_t PLV_PSP_LINESPACINGTYPE = 0x4005;
inline constexpr uint32_t PLV_PSP_LINESPACING = 0x4006;
inline constexpr uint32_t PLV_PSP_ALIGNTYPE = 0x4007;
inline constexpr uint32_t PLV_PSP_BREAKLATINWORD = 0x4008;
inline constexpr uint32_t PLV_PSP_BREAKNONLATINWORD = 0x4009;
inline constexpr uint32_t PLV_PSP_TEXTALIGNMENT = 0x4010;
inline constexpr uint32_t PLV_PSP_HEADINGTYPE = 0x4012;
inline constexpr uint32_t PLV_PSP_LEVEL = 0x4013;
inline constexpr uint32_t PLV_PSP_AUTOSPACEEASIANENG = 0x401C;
inline constexpr uint32_t PLV_PSP_AUTOSPACEEASIANNUM = 0x401D;
inline constexpr uint32_t PLV_PSP_TABDEF = 0x401E;
inline constexpr uint32_t PLV_PSP_NUMBERING = 0x401F;
inline constexpr uint32_t PLV_PSP_BULLET = 0x4020;
inline constexpr uint32_t PLV_PSP_FIRST = 0x4000;
inline constexpr uint32_t PLV_PSP_COUNT = 34;

// Item of the nested numbering set that must be non-zero for a numbering change to be
// taken when the reader does not compare.
inline constexpr uint32_t PLV_NSP_APPLY = 16485;

// Record tag of the states in the binary form.
inline constexpr uint32_t PLV_TAG_PARASHAPE_TAGS = 519;

class CPlvParaShapeCtx : public CPlvParaShape {
public:
    // A new paragraph shape with every state set to fill.
    explicit CPlvParaShapeCtx(uint8_t fill) : m_states(fill) {}
    // A copy of the shape, references included, with every property specified.
    explicit CPlvParaShapeCtx(const CPlvParaShape& shape) : CPlvParaShape(shape), m_states(PLV_CS_SPECIFIED) {}

    void _SetTags(uint8_t state) { m_states._SetTags(state); }
    // Ids outside 0x4000..0x4021 read as unset and are not stored.
    uint8_t _GetState(uint32_t id) const { return m_states._GetState(id); }
    void _SetState(uint32_t id, uint8_t state) { m_states._SetState(id, state); }
    bool _IsSpecified(uint32_t id) const { return m_states._IsSpecified(id); }
    // One merge step: true when the caller is to take the other shape's value.
    bool _UpdateItem(uint32_t id, bool equal) { return m_states._UpdateItem(id, equal); }

    // The shape, then the states; false only when the shape assignment fails.
    bool _Assign(const CPlvParaShapeCtx& other);
    // Merges one more shape of the selection.
    void _Combine(const CPlvParaShape& shape);
    // Copies the specified properties onto the target.
    void _ApplyTo(CPlvParaShape& target) const;
    // Writes the specified properties into the set (emptied first, its set id kept);
    // false at the first store or nested set that fails.
    bool _GetParameterSet(CKwzParameterSet& set) const;
    // Takes the properties the set holds; nothingFound (optional) tells that none was.
    // With compare set, a numbering equivalent to the current one is kept as it is;
    // without it, a numbering is taken only when its set carries PLV_NSP_APPLY. False
    // when a tab definition, numbering or bullet cannot be stored.
    bool _SetParameterSet(const CKwzParameterSet& set, bool* nothingFound = nullptr, bool compare = false);
    // Whether the shape agrees with every specified property; with tolerant set, a
    // length that is a multiple of 10 also matches one within 4 of it.
    bool _IsMatch(const CPlvParaShape& shape, bool tolerant) const;
    // The states (record 519, one level deeper), then the self-contained shape form.
    bool _Serialize(CKwzDataBlock& block);

private:
    CPlvShapeStates<PLV_PSP_FIRST, PLV_PSP_COUNT> m_states;
};
