// One horizontal segment of a laid-out line, as the formatter stores it inside a
// paragraph. A line is one or more consecutive segments: the first carries the
// line-begin flag, the last the line-end flag. Records live in the paragraph's layout
// buffer of 32-bit units, so every field is 32 bits wide.
#pragma once

#include <cstdint>
#include <cstring>

// Flag bits of a segment.
inline constexpr uint32_t KWZ_LINESEG_EMPTY = 1u << 16;      // the segment holds no text
inline constexpr uint32_t KWZ_LINESEG_LINEBEGIN = 1u << 17;  // first segment of a line
inline constexpr uint32_t KWZ_LINESEG_LINEEND = 1u << 18;    // last segment of a line
inline constexpr uint32_t KWZ_LINESEG_HYPHENATED = 1u << 19;
inline constexpr uint32_t KWZ_LINESEG_INDENTED = 1u << 20;
inline constexpr uint32_t KWZ_LINESEG_HEADINGUSED = 1u << 21;  // carries the number or bullet head
inline constexpr uint32_t KWZ_LINESEG_PROCESSED = 1u << 31;

class CKwzLineSegBuf {
public:
    void _Clear() { m_flags = 0; }

    uint32_t _GetTextPos() const { return m_textPos; }
    void _SetTextPos(uint32_t pos) { m_textPos = pos; }
    int32_t _GetVertPos() const { return m_vertPos; }
    void _SetVertPos(int32_t pos) { m_vertPos = pos; }
    int32_t _GetVertSize() const { return m_vertSize; }
    void _SetVertSize(int32_t size) { m_vertSize = size; }
    int32_t _GetTextHeight() const { return m_textHeight; }
    void _SetTextHeight(int32_t height) { m_textHeight = height; }
    int32_t _GetBaseLine() const { return m_baseLine; }
    void _SetBaseLine(int32_t baseLine) { m_baseLine = baseLine; }
    int32_t _GetSpacing() const { return m_spacing; }
    void _SetSpacing(int32_t spacing) { m_spacing = spacing; }
    int32_t _GetHorzPos() const { return m_horzPos; }
    void _SetHorzPos(int32_t pos) { m_horzPos = pos; }
    int32_t _GetHorzSize() const { return m_horzSize; }
    void _SetHorzSize(int32_t size) { m_horzSize = size; }
    int32_t _GetTextOffset() const { return m_textOffset; }
    void _SetTextOffset(int32_t offset) { m_textOffset = offset; }
    uint32_t _GetFlags() const { return m_flags; }

    bool _GetEmpty() const { return _Flag(KWZ_LINESEG_EMPTY); }
    void _SetEmpty(bool on) { _SetFlag(KWZ_LINESEG_EMPTY, on); }
    bool _GetLineBegin() const { return _Flag(KWZ_LINESEG_LINEBEGIN); }
    void _SetLineBegin(bool on) { _SetFlag(KWZ_LINESEG_LINEBEGIN, on); }
    bool _GetLineEnd() const { return _Flag(KWZ_LINESEG_LINEEND); }
    void _SetLineEnd(bool on) { _SetFlag(KWZ_LINESEG_LINEEND, on); }
    bool _GetHyphenated() const { return _Flag(KWZ_LINESEG_HYPHENATED); }
    void _SetHyphenated(bool on) { _SetFlag(KWZ_LINESEG_HYPHENATED, on); }
    bool _GetIndented() const { return _Flag(KWZ_LINESEG_INDENTED); }
    void _SetIndented(bool on) { _SetFlag(KWZ_LINESEG_INDENTED, on); }
    bool _GetHeadingUsed() const { return _Flag(KWZ_LINESEG_HEADINGUSED); }
    void _SetHeadingUsed(bool on) { _SetFlag(KWZ_LINESEG_HEADINGUSED, on); }
    bool _GetProcessed() const { return _Flag(KWZ_LINESEG_PROCESSED); }
    void _SetProcessed(bool on) { _SetFlag(KWZ_LINESEG_PROCESSED, on); }

    // A negative spacing pulls the next line up into this one's text.
    int32_t _GetTextHeightMin() const { return m_spacing < 0 ? m_textHeight + m_spacing : m_textHeight; }
    // Whether any field differs from the other segment's.
    bool _IsChanged(const CKwzLineSegBuf& other) const { return std::memcmp(this, &other, sizeof(*this)) != 0; }

private:
    bool _Flag(uint32_t bit) const { return (m_flags & bit) != 0; }
    void _SetFlag(uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

    uint32_t m_textPos;    // first cell of the segment
    int32_t m_vertPos;     // top of the line in the list's coordinates
    int32_t m_vertSize;    // height of the line box
    int32_t m_textHeight;  // height of the text of the line
    int32_t m_baseLine;    // base line offset
    int32_t m_spacing;     // line spacing added to the text height
    int32_t m_horzPos;     // left of the segment
    int32_t m_horzSize;    // width of the segment
    int32_t m_textOffset;  // offset of the text inside the segment
    uint32_t m_flags;      // KWZ_LINESEG_* bits
};

static_assert(sizeof(CKwzLineSegBuf) == 40, "a segment is ten 32-bit units");
