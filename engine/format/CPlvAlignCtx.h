// The state of the line being built: the paragraph and line, where the next character
// goes, the segment being filled with its pen position, indent and heading, a tab whose
// width waits for the text after it, and the width cache of the paragraph.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/format/CPlvValidateCtx.h"
#include "engine/text/measure/CPlvCharWidthCtx.h"

class CPlvLineSegBuf;
class CPlvPara;

// Bits of the line flags.
inline constexpr uint8_t PLVALIGN_SEG_FULL = 0x01;
inline constexpr uint8_t PLVALIGN_TEXT_STARTED = 0x02;
inline constexpr uint8_t PLVALIGN_ONLY_CHANCE = 0x04;
inline constexpr uint8_t PLVALIGN_WRAP_SHIFT = 3;
inline constexpr uint8_t PLVALIGN_WRAP_MASK = 0x18;
inline constexpr uint8_t PLVALIGN_HEADING_USED = 0x20;
inline constexpr uint8_t PLVALIGN_EDIT_UPDATE = 0x40;

// Wrap modes of a list: wrap at the segment's width, never wrap, or grow the segment with
// its text (up to the caller's limit).
inline constexpr uint32_t PLVWRAP_WRAP = 0;
inline constexpr uint32_t PLVWRAP_NONE = 1;
inline constexpr uint32_t PLVWRAP_AUTO = 2;

// The language whose patterns hyphenate words (English, United States).
inline constexpr uint32_t PLV_HYPHEN_LANGUAGE = 1033;

// The decimal separator a decimal tab aligns on: the full stop in every language.
inline uint32_t PlvGetDecimalChar(uint32_t)
{
    return '.';
}

class CPlvAlignCtx : public CPlvValidateCtx {
public:
    CPlvAlignCtx() = default;

    uint32_t _GetWrapMode() const { return (m_flags & PLVALIGN_WRAP_MASK) >> PLVALIGN_WRAP_SHIFT; }
    void _SetWrapMode(uint32_t mode)
    {
        m_flags = static_cast<uint8_t>((m_flags & ~PLVALIGN_WRAP_MASK) | ((mode & 3) << PLVALIGN_WRAP_SHIFT));
    }
    bool _HasFlag(uint8_t flag) const { return (m_flags & flag) != 0; }
    void _SetFlag(uint8_t flag, bool on) { m_flags = static_cast<uint8_t>(on ? (m_flags | flag) : (m_flags & ~flag)); }

    // The word break at or before the overflow position e: the start of the Latin word
    // it falls in, or with hyphenation on a hyphenation point inside it whose hyphen still
    // fits in the limit (the segment is then marked hyphenated). scratch holds the pen
    // position before each cell from the text position on.
    uint32_t _HyphenateWord(uint32_t e, const std::vector<int32_t>& scratch, int32_t limit);
    // The start of the run of non-Latin characters that ends at e: the position after the
    // nearest word character before e, or the text position when the run reaches it.
    uint32_t _FindNonLatinBreak(uint32_t e) const;
    // A character that belongs to a word: a Latin character other than the field marks.
    bool _IsWordChar(uint32_t index) const;

    // ---- Line state ------------------------------------------------------------------------
    CPlvCharWidthCtx m_widthCtx{nullptr, nullptr, 0, 0};
    CPlvPara* m_para = nullptr;
    uint32_t m_lineIndex = 0;
    // The next character to place.
    uint32_t m_textPos = 0;
    // No character at or after it goes on this line.
    uint32_t m_lineEndEstimate = 0;
    CPlvLineSegBuf* m_curSeg = nullptr;
    int32_t m_indent = 0;
    int32_t m_headingWidth = 0;
    // The pen position after the last character that is not white space.
    int32_t m_textWidth = 0;
    int32_t m_penPos = 0;
    // White space measured since the segment's start or the last tab.
    int32_t m_trailingSpace = 0;
    // The cell of the tab whose width waits for the text after it; -1 for none.
    int64_t m_pendingTab = -1;
    int32_t m_tabStart = 0;
    int32_t m_decimalPos = 0;
    uint8_t m_flags = 0;
    // The character grid pitch; lines are not fitted to a grid.
    int32_t m_gridPitch = 0;
    int32_t m_extendUpper = 0;
    int32_t m_extendLower = 0;

protected:
    // The scratch entry of a position (the pen position before it within the segment);
    // 0 outside the scratch.
    int32_t _ScratchAt(const std::vector<int32_t>& scratch, uint32_t index) const;
};
