// A typed tag over the cell range [start, end) of a paragraph. The tag word holds the
// type in bits 31 to 24 and the type's data in bits 23 to 0. Types 0 to 127 are
// stored with the paragraph, 128 to 255 live only in memory. Tags live in the
// paragraph's text buffer as three 32-bit units.
#pragma once

#include <cstdint>

struct CKwzRangeTagBuf {
    uint32_t m_nStart;
    uint32_t m_nEnd;
    uint32_t m_nTag;

    static constexpr uint32_t _MakeTag(uint32_t type, uint32_t data) { return (type << 24) | (data & 0xFFFFFF); }

    uint32_t _GetStart() const { return m_nStart; }
    uint32_t _GetEnd() const { return m_nEnd; }
    uint32_t _GetTag() const { return m_nTag; }
    uint32_t _GetType() const { return m_nTag >> 24; }
    uint32_t _GetData() const { return m_nTag & 0xFFFFFF; }
    bool _IsEmpty() const { return m_nStart == m_nEnd; }
    bool _InPos(uint32_t index) const { return m_nStart <= index && index < m_nEnd; }
    // Whether the tag touches [a, b): it covers a, or it starts inside the range.
    bool _IsCollided(uint32_t a, uint32_t b) const { return _InPos(a) || (a <= m_nStart && m_nStart < b); }
};

static_assert(sizeof(CKwzRangeTagBuf) == 12, "a tag is three 32-bit units");
