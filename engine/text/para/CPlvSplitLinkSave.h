// The attributes of one paragraph that splitting or joining paragraphs changes and that
// taking the edit back must restore exactly: its break bits, style, paragraph shape and
// the character shape of its paragraph end.
#pragma once

#include <cstdint>

class CKwzPara;
class CPlvList;

// Bits of m_flags: two flags of the record's owner, then the break bits 0x1c shifted
// left by 2.
inline constexpr uint16_t PLVSPLITLINK_OWNER_FLAGS = 0x3;
inline constexpr uint16_t PLVSPLITLINK_BREAK_SHIFT = 2;
inline constexpr uint16_t PLVSPLITLINK_BREAKS = 0x70;

struct CPlvSplitLinkSave {
    uint16_t m_flags = 0;
    uint16_t m_paraStyle = 0;
    uint16_t m_paraShapeID = 0;
    uint32_t m_charShapeID = 0;

    // Fills the record from the paragraph; the owner's flag bits are kept.
    void _Save(const CKwzPara* para);
    // Gives the paragraph of the list the saved attributes again (its break bits other
    // than 0x1c, and its cells other than the paragraph end, stay).
    void _Restore(CPlvList* list, CKwzPara* para) const;
};
