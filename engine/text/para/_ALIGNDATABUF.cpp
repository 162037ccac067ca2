/*
 * Manages one heap array holding the dx entries, the dt entries and then the line segment records,
 * with a boundary that shifts as the areas grow. Sizing goes through _SetBufSize, which has
 * _ReserveBuf make the room, clears what becomes newly visible and only then stores the counts.
 * The lookups walk the records from front to back through the derived class's step and rely on
 * their line begin and line end marks and on rising text positions. Growing may move the array, so
 * a record pointer taken before a resize must be fetched again after it.
 */
#include "engine/text/para/_ALIGNDATABUF.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/KwzPlatform.h"

namespace {

constexpr int64_t kMaxUnits = std::numeric_limits<uint32_t>::max();
constexpr int64_t kMaxLineSegs = std::numeric_limits<uint16_t>::max();

}  // namespace

_ALIGNDATABUF::~_ALIGNDATABUF()
{
    std::free(m_pLayoutBuf);
}

// The limit counts 4-byte units, not bytes. At least one unit is requested, because realloc with
// size 0 may free the array and return null, which would look like running out of memory.
uint32_t* _ALIGNDATABUF::_ResizeUnits(uint32_t* buffer, int64_t units)
{
    if (units > kMaxUnits) {
        _IntSetLastError(2);
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(units, 1)) * 4;
    auto* resized = static_cast<uint32_t*>(std::realloc(buffer, bytes));
    if (!resized)
        _IntSetLastError(2);
    return resized;
}

// The dt array starts at the factor room, not at the factor count: with room for 15 entries and 11
// in use, dt still begins at unit 15.
int32_t* _ALIGNDATABUF::_GetFactorArray(int which) const
{
    if (!m_pLayoutBuf)
        return nullptr;
    int32_t* dx = reinterpret_cast<int32_t*>(m_pLayoutBuf);
    return which == 0 ? dx : dx + _GetFactorRoom();
}

CKwzLineSegBuf* _ALIGNDATABUF::_GetLineSegBuf(uint32_t n) const
{
    if (n >= m_nLineSegCount)
        return nullptr;
    return reinterpret_cast<CKwzLineSegBuf*>(m_pLayoutBuf + m_nSegOffset + static_cast<size_t>(n) * _GetRecordUnits());
}

uint32_t _ALIGNDATABUF::_GetLineSegIdxWithLine(uint32_t line) const
{
    // The walk goes on from the line found last when this one lies at or after it, so
    // asking for the lines of a paragraph in order (as breaking it does) walks its
    // records once. The line found last counts only while the record before its first
    // one still ends a line.
    const bool known = m_knownLineIndex > 0 && m_knownLineIndex <= m_nLineSegCount &&
                       _GetLineSegBuf(m_knownLineIndex - 1)->_GetLineEnd();
    uint32_t skipped = 0;
    uint32_t index = 0;
    if (known && line >= m_knownLine) {
        skipped = m_knownLine;
        index = m_knownLineIndex;
    }
    const CKwzLineSegBuf* seg = _GetLineSegBuf(index);
    for (; skipped < line && index < m_nLineSegCount; ++skipped) {
        while (index < m_nLineSegCount && !seg->_GetLineEnd()) {
            seg = _NextLineSeg(seg);
            ++index;
        }
        if (index < m_nLineSegCount) {
            seg = _NextLineSeg(seg);
            ++index;
        }
    }
    // Only a line that was found is remembered; a request past the last line returns the segment
    // count and leaves the remembered line alone.
    if (skipped == line && index < m_nLineSegCount) {
        m_knownLine = line;
        m_knownLineIndex = index;
    }
    return std::min<uint32_t>(index, m_nLineSegCount);
}

CKwzLineSegBuf* _ALIGNDATABUF::_GetLineSegBufOfLine(uint32_t line) const
{
    return _GetLineSegBuf(_GetLineSegIdxWithLine(line));
}

uint32_t _ALIGNDATABUF::_GetLineSegCountOfLine(const CKwzLineSegBuf* seg) const
{
    uint32_t count = 0;
    for (uint32_t index = _GetLineSegIndex(seg); index < m_nLineSegCount; ++index) {
        ++count;
        if (seg->_GetLineEnd())
            break;
        seg = _NextLineSeg(seg);
    }
    return count;
}

CKwzLineSegBuf* _ALIGNDATABUF::_GetLineSegBufWithPos(uint32_t index) const
{
    CKwzLineSegBuf* seg = _GetLineSegBuf(0);
    CKwzLineSegBuf* found = nullptr;
    for (uint32_t n = 0; n < m_nLineSegCount; ++n, seg = _NextLineSeg(seg)) {
        if (index == 0) {
            if (!seg->_GetEmpty())
                return seg;
            continue;
        }
        // Records are expected in rising text position, so the first one past the index ends the
        // search and the record before it is the answer.
        if (seg->_GetTextPos() > index)
            break;
        found = seg;
    }
    return found;
}

uint32_t _ALIGNDATABUF::_GetLineNoOfPos(uint32_t index) const
{
    if (index == 0)
        return 0;
    int64_t begins = 0;
    const CKwzLineSegBuf* seg = _GetLineSegBuf(0);
    for (uint32_t n = 0; n < m_nLineSegCount; ++n, seg = _NextLineSeg(seg)) {
        if (seg->_GetLineBegin())
            ++begins;
        if (seg->_GetTextPos() >= index) {
            // A line that begins after the index: the index lies on the line before.
            const int64_t line = (seg->_GetLineBegin() && index < seg->_GetTextPos()) ? begins - 2 : begins - 1;
            return static_cast<uint32_t>(std::max<int64_t>(line, 0));
        }
    }
    return static_cast<uint32_t>(std::max<int64_t>(begins - 1, 0));
}

bool _ALIGNDATABUF::_ReserveBuf(int64_t factorCount, int64_t segCount)
{
    // The factor limit is half the unit range because both arrays need count + 1 entries: the
    // largest count accepted still keeps 2 * (count + 1) within 32 bits. The record limit is what
    // the 16-bit segment count can hold.
    if (factorCount < -1 || segCount < -1 || factorCount >= kMaxUnits / 2 || segCount > kMaxLineSegs) {
        _IntSetLastError(2);
        return false;
    }
    const int64_t factorLen = factorCount == -1 ? int64_t{_GetFactorLen()} : factorCount + 1;
    const int64_t recordUnits = _GetRecordUnits();
    if (!m_pLayoutBuf) {
        // Without a stated segment count a first buffer has room for one record.
        const int64_t segUnits = (segCount == -1 ? 1 : segCount) * recordUnits;
        const int64_t units = 2 * factorLen + segUnits;
        auto* buffer = _ResizeUnits(nullptr, units);
        if (!buffer)
            return false;
        std::memset(buffer, 0, static_cast<size_t>(units) * 4);
        m_pLayoutBuf = buffer;
        m_nCapacity = static_cast<uint32_t>(units);
        m_nSegOffset = static_cast<uint32_t>(2 * factorLen);
        return true;
    }
    // Keeping the record area asks for exactly the units it already has, so its growth comes out
    // as 0.
    const int64_t segUnits = segCount == -1 ? int64_t{_GetSegUnits()} : segCount * recordUnits;
    // Spare room, unless it would pass the unit range.
    const int64_t spareCapacity = int64_t{m_nCapacity} + 2 * _AreaGrowth(_GetFactorRoom(), factorLen, true) +
                                  _AreaGrowth(_GetSegUnits(), segUnits, true);
    return GrowAreas(factorLen, segUnits, spareCapacity <= kMaxUnits);
}

// With room 10, needing 11 grows by 5 with spare (to 15) and by 1 without; needing 30 grows by 20
// either way, since half again would not be enough.
int64_t _ALIGNDATABUF::_AreaGrowth(int64_t room, int64_t needed, bool spare)
{
    if (needed <= room)
        return 0;
    return (spare ? std::max(needed, room + room / 2) : needed) - room;
}

bool _ALIGNDATABUF::GrowAreas(int64_t factorLen, int64_t segUnits, bool spare)
{
    const int64_t roomGrowth = _AreaGrowth(_GetFactorRoom(), factorLen, spare);
    const int64_t segGrowth = _AreaGrowth(_GetSegUnits(), segUnits, spare);
    const int64_t capacity = int64_t{m_nCapacity} + 2 * roomGrowth + segGrowth;
    if (capacity == m_nCapacity)
        return true;
    auto* buffer = _ResizeUnits(m_pLayoutBuf, capacity);
    if (!buffer)
        return false;
    m_pLayoutBuf = buffer;
    m_nCapacity = static_cast<uint32_t>(capacity);
    // The order matters, as the new dt half can reach into the place of the old records. Growing
    // the room from 4 to 6 moves the records from unit 8 to 12 first, and then dt from unit 4 to
    // 6, where its entries may extend past unit 8.
    if (roomGrowth > 0) {
        // The records move behind the grown area, then the dt array to its new half.
        const size_t usedRecordUnits = static_cast<size_t>(m_nLineSegCount) * _GetRecordUnits();
        std::memmove(m_pLayoutBuf + m_nSegOffset + 2 * roomGrowth, m_pLayoutBuf + m_nSegOffset, usedRecordUnits * 4);
        // Has to be read before the offset changes, since the factor room is derived from the
        // offset.
        const uint32_t oldRoom = _GetFactorRoom();
        m_nSegOffset += static_cast<uint32_t>(2 * roomGrowth);
        std::memmove(m_pLayoutBuf + _GetFactorRoom(), m_pLayoutBuf + oldRoom, size_t{_GetFactorLen()} * 4);
    }
    return true;
}

bool _ALIGNDATABUF::_SetBufSize(int64_t factorCount, int64_t segCount)
{
    // A first buffer comes zeroed from _ReserveBuf.
    if (!_ReserveBuf(factorCount, segCount))
        return false;
    if (factorCount != -1 && static_cast<uint32_t>(factorCount) != m_nFactorCount) {
        const uint32_t oldLen = _GetFactorLen();
        const uint32_t newLen = static_cast<uint32_t>(factorCount) + 1;
        // Room beyond the old count can hold leftovers from an earlier, larger count or from
        // realloc, so entries are cleared as they come into use.
        for (int which = 0; which < 2 && newLen > oldLen; ++which)
            std::fill(_GetFactorArray(which) + oldLen, _GetFactorArray(which) + newLen, 0);
        m_nFactorCount = static_cast<uint32_t>(factorCount);
    }
    if (segCount != -1) {
        const uint32_t recordUnits = _GetRecordUnits();
        if (static_cast<uint32_t>(segCount) > m_nLineSegCount) {
            uint32_t* first = m_pLayoutBuf + m_nSegOffset + static_cast<size_t>(m_nLineSegCount) * recordUnits;
            std::memset(first, 0, static_cast<size_t>(segCount - m_nLineSegCount) * recordUnits * 4);
        }
        m_nLineSegCount = static_cast<uint16_t>(segCount);
        // Records below the count may be written anew once it has dropped below them.
        if (m_knownLineIndex > m_nLineSegCount)
            m_knownLine = m_knownLineIndex = 0;
    }
    return true;
}

void _ALIGNDATABUF::_MoveLineSegPos(uint32_t index, uint32_t n, bool inserted, uint32_t used)
{
    CKwzLineSegBuf* seg = _GetLineSegBuf(0);
    for (uint32_t k = 0; k < m_nLineSegCount; ++k, seg = _NextLineSeg(seg)) {
        const uint32_t pos = seg->_GetTextPos();
        if (inserted) {
            // A record at position 0 stays there, so the first line still starts at the
            // paragraph's start when cells are inserted in front of it.
            if (pos != 0 && pos >= index)
                seg->_SetTextPos(pos + n);
        } else if (pos > index) {
            // Deleting 3 cells at index 5 sends a record at 6 or 8 to 5 and one at 10 to 7:
            // positions inside the deleted cells collapse onto the index, later ones drop by n.
            seg->_SetTextPos(pos - index < n ? index : pos - n);
        }
    }
    // The advances and positions of the cells after the edit move with their cells, so
    // that lines an edit leaves as they were are drawn as before; the edited cells have
    // none until their line is aligned again.
    const uint32_t len = std::min(_GetFactorLen(), used);
    // Nothing is moved unless the entries cover the whole edit; the 64-bit sum cannot wrap.
    if (!m_pLayoutBuf || uint64_t{index} + n > len)
        return;
    for (int which = 0; which < 2; ++which) {
        int32_t* entries = _GetFactorArray(which);
        // The entries that survive behind the edit. With len 11, index 4 and n 2 it is 5: an
        // insertion moves entries 4 to 8 up to 6 to 10 and clears 4 and 5, a deletion moves 6 to
        // 10 down to 4 to 8 and clears 9 and 10.
        const size_t kept = len - index - n;
        if (inserted) {
            std::memmove(entries + index + n, entries + index, kept * 4);
            std::fill(entries + index, entries + index + n, 0);
        } else {
            std::memmove(entries + index, entries + index + n, kept * 4);
            std::fill(entries + index + kept, entries + len, 0);
        }
    }
}

int32_t _ALIGNDATABUF::_GetDxDtBuf(int which, uint32_t index) const
{
    const int32_t* entries = _GetFactorArray(which);
    return entries && index <= m_nFactorCount ? entries[index] : 0;
}

void _ALIGNDATABUF::_FillDxDtBuf(int which, uint32_t index, int64_t n, int32_t value)
{
    int32_t* entries = _GetFactorArray(which);
    const uint32_t len = _GetFactorLen();
    if (!entries || index >= len)
        return;
    const int64_t room = len - index;
    const int64_t count = (n < 0 || n > room) ? room : n;
    std::fill(entries + index, entries + index + count, value);
}
