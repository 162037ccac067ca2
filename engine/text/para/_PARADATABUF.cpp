/*
 * Keeps a paragraph's cells, character shape runs and range tags in one array of 32-bit units, in
 * that order, and keeps their positions consistent while cells are inserted and removed. Growth
 * goes through _ReserveBuf, which also makes the inherited layout buffer large enough for the
 * cells. Runs are ordered by start; tags are ordered by type and, within a type, by start, which
 * the searches and _SetRangeTag depend on. Changes to tags may leave empty or touching equal ones
 * behind, and _MergeRangeTag tidies these up. Pointers to runs and tags do not outlast a call that
 * can grow the array.
 */
#include "engine/text/para/_PARADATABUF.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "foundation/KwzPlatform.h"

namespace {

constexpr int64_t kMaxUnits = std::numeric_limits<uint32_t>::max();
constexpr int64_t kMaxEntries = std::numeric_limits<uint16_t>::max();
constexpr uint32_t kRunUnits = 2;
constexpr uint32_t kTagUnits = 3;

// Tag types that text typed at their end does not join: inserting at such a tag's end
// in mid-paragraph leaves it, and inserting at its start pushes it along.
constexpr uint32_t kTagTypeFixedEnd = 2;
constexpr uint32_t kTagTypeFixedEndTransient = 0x81;

}  // namespace

_PARADATABUF::~_PARADATABUF()
{
    std::free(m_pTextBuf);
}

// ---- Cells ---------------------------------------------------------------------------

uint32_t _PARADATABUF::_GetCharSize(uint32_t index) const
{
    return KwzCellGroupSize(_GetChar(index));
}

uint32_t _PARADATABUF::_GetNextPos(uint32_t index) const
{
    return index >= m_nCharCount ? index : index + _GetCharSize(index);
}

// Takes the group size from the cell just before the index, so a multi-cell control must tell its
// size from its last cell as well. The min keeps the result from wrapping below 0.
uint32_t _PARADATABUF::_GetPrevPos(uint32_t index) const
{
    if (index == 0)
        return 0;
    return index - std::min(index, KwzCellGroupSize(_GetChar(index - 1)));
}

uint32_t _PARADATABUF::_GetPrevPosEx(uint32_t index) const
{
    return index <= 1 ? 0 : _GetPrevPos(index);
}

bool _PARADATABUF::_NextPos(uint32_t& index) const
{
    if (index >= m_nCharCount)
        return false;
    index += _GetCharSize(index);
    return index < m_nCharCount;
}

bool _PARADATABUF::_PrevPos(uint32_t& index) const
{
    if (index == 0)
        return false;
    index = _GetPrevPos(index);
    return true;
}

uint32_t _PARADATABUF::_GetBufBegin() const
{
    // Skips the column definition controls at the front, a whole control at a time, and stops at
    // the first cell that is something else or at the end.
    uint32_t index = 0;
    while (index < m_nCharCount && m_pTextBuf[index] == KWZ_CH_COLDEF)
        index += KWZ_CTRL_CHAR_UNITS;
    return index;
}

// ---- Runs ----------------------------------------------------------------------------

uint32_t _PARADATABUF::_GetCharShapeID(uint32_t index) const
{
    if (m_nRunCount == 0)
        return 0;
    const CKwzCharShapeBuf* runs = _Runs();
    // An index at or past the end reads the shape of the last cell.
    if (m_nCharCount > 0)
        index = std::min(index, m_nCharCount - 1);
    if (m_nRunCount == 1 || index == 0)
        return runs[0].m_nID;
    // Runs stay sorted by start, also while changes are pending; of runs sharing a
    // start the last one is in force.
    const CKwzCharShapeBuf* after = std::upper_bound(
        runs, runs + m_nRunCount, index, [](uint32_t i, const CKwzCharShapeBuf& run) { return i < run.m_nStart; });
    // With runs starting at 0, 4 and 4, index 6 finds the end of the list and takes the second run
    // at 4; index 3 finds the first run at 4 and takes the one at 0.
    return after == runs ? runs[0].m_nID : (after - 1)->m_nID;
}

// ---- Growth --------------------------------------------------------------------------

bool _PARADATABUF::_ReserveBuf(int64_t cells, int64_t runs, int64_t tags)
{
    if (cells < -1 || runs < -1 || tags < -1 || cells > kMaxUnits || runs > kMaxEntries || tags > kMaxEntries) {
        _IntSetLastError(2);
        return false;
    }
    // A first buffer gets exactly the requested room, with no spare. The counts are left alone,
    // and so are the contents, which are not cleared.
    if (!m_pTextBuf) {
        const int64_t cellUnits = cells == -1 ? int64_t{m_nCharCount} : cells;
        const int64_t runUnits = kRunUnits * (runs == -1 ? int64_t{m_nRunCount} : runs);
        const int64_t tagUnits = kTagUnits * (tags == -1 ? int64_t{m_nTagCount} : tags);
        const int64_t units = cellUnits + runUnits + tagUnits;
        auto* buffer = _ResizeUnits(nullptr, units);
        if (!buffer)
            return false;
        m_pTextBuf = buffer;
        m_nCapacity = static_cast<uint32_t>(units);
        m_nRunOffset = static_cast<uint32_t>(cellUnits);
        m_nTagOffset = static_cast<uint32_t>(cellUnits + runUnits);
    } else {
        // Once there is a buffer, -1 can count as 0: an area always has room for 0 units, so it
        // does not grow.
        const int64_t cellUnits = cells == -1 ? 0 : cells;
        const int64_t runUnits = runs == -1 ? 0 : kRunUnits * runs;
        const int64_t tagUnits = tags == -1 ? 0 : kTagUnits * tags;
        // Spare room, unless it would pass the unit range.
        const bool spare = int64_t{m_nCapacity} + _AreaGrowth(m_nRunOffset, cellUnits, true) +
                               _AreaGrowth(m_nTagOffset - m_nRunOffset, runUnits, true) +
                               _AreaGrowth(m_nCapacity - m_nTagOffset, tagUnits, true) <=
                           kMaxUnits;
        if (!GrowAreas(cellUnits, runUnits, tagUnits, spare))
            return false;
    }
    // The dx and dt arrays need an entry per cell, so asking for cells reserves layout room too.
    // When that fails, the text array may already be larger, but the counts and contents are
    // unchanged.
    return cells == -1 || _ALIGNDATABUF::_ReserveBuf(cells, -1);
}

bool _PARADATABUF::GrowAreas(int64_t cellUnits, int64_t runUnits, int64_t tagUnits, bool spare)
{
    const int64_t cellGrowth = _AreaGrowth(m_nRunOffset, cellUnits, spare);
    const int64_t runGrowth = _AreaGrowth(m_nTagOffset - m_nRunOffset, runUnits, spare);
    const int64_t capacity =
        int64_t{m_nCapacity} + cellGrowth + runGrowth + _AreaGrowth(m_nCapacity - m_nTagOffset, tagUnits, spare);
    if (capacity > m_nCapacity) {
        auto* buffer = _ResizeUnits(m_pTextBuf, capacity);
        if (!buffer)
            return false;
        m_pTextBuf = buffer;
        m_nCapacity = static_cast<uint32_t>(capacity);
    }
    // The areas move from the back to the front so that none overwrites one still to be moved.
    // When the cell area grows from 10 to 15 units, with one run at 10 and two tags at 12 to 17,
    // moving the run first would put it on units 15 and 16, which still hold tag data.
    if (cellGrowth + runGrowth > 0) {
        std::memmove(m_pTextBuf + m_nTagOffset + cellGrowth + runGrowth, m_pTextBuf + m_nTagOffset,
                     size_t{m_nTagCount} * kTagUnits * 4);
        m_nTagOffset += static_cast<uint32_t>(cellGrowth + runGrowth);
    }
    if (cellGrowth > 0) {
        std::memmove(m_pTextBuf + m_nRunOffset + cellGrowth, m_pTextBuf + m_nRunOffset,
                     size_t{m_nRunCount} * kRunUnits * 4);
        m_nRunOffset += static_cast<uint32_t>(cellGrowth);
    }
    return true;
}

void _PARADATABUF::_SetCounts(uint32_t cells, uint32_t runs, uint32_t tags)
{
    m_nCharCount = cells;
    m_nRunCount = static_cast<uint16_t>(runs);
    m_nTagCount = static_cast<uint16_t>(tags);
}

// Opens k zeroed runs in front of run at, which must not exceed the run count. The caller fills
// them in; until then they have start 0 and break the order by start.
bool _PARADATABUF::_InsertRuns(uint32_t at, uint32_t k)
{
    if (!_ReserveBuf(-1, int64_t{m_nRunCount} + k, -1))
        return false;
    // Fetched only after the reserve, which may have moved the array.
    CKwzCharShapeBuf* runs = _Runs();
    std::memmove(runs + at + k, runs + at, (m_nRunCount - at) * sizeof(CKwzCharShapeBuf));
    std::memset(runs + at, 0, k * sizeof(CKwzCharShapeBuf));
    m_nRunCount = static_cast<uint16_t>(m_nRunCount + k);
    return true;
}

bool _PARADATABUF::_InsertTags(uint32_t at, uint32_t k)
{
    if (!_ReserveBuf(-1, -1, int64_t{m_nTagCount} + k))
        return false;
    CKwzRangeTagBuf* tags = _Tags();
    std::memmove(tags + at + k, tags + at, (m_nTagCount - at) * sizeof(CKwzRangeTagBuf));
    std::memset(tags + at, 0, k * sizeof(CKwzRangeTagBuf));
    m_nTagCount = static_cast<uint16_t>(m_nTagCount + k);
    return true;
}

// The removed runs must exist: at + k beyond the run count would make the unsigned length wrap.
void _PARADATABUF::_RemoveRuns(uint32_t at, uint32_t k)
{
    CKwzCharShapeBuf* runs = _Runs();
    std::memmove(runs + at, runs + at + k, (m_nRunCount - at - k) * sizeof(CKwzCharShapeBuf));
    m_nRunCount = static_cast<uint16_t>(m_nRunCount - k);
}

void _PARADATABUF::_RemoveTags(uint32_t at, uint32_t k)
{
    CKwzRangeTagBuf* tags = _Tags();
    std::memmove(tags + at, tags + at + k, (m_nTagCount - at - k) * sizeof(CKwzRangeTagBuf));
    m_nTagCount = static_cast<uint16_t>(m_nTagCount - k);
}

// ---- Inserting and removing cells ----------------------------------------------------

bool _PARADATABUF::_OpenCells(uint32_t p, uint32_t n)
{
    const uint32_t count = m_nCharCount;
    if (p > count || int64_t{count} + n > kMaxUnits) {
        _IntSetLastError(2);
        return false;
    }
    // All room is made before any cell moves, so running out of memory leaves the text, runs and
    // tags as they were. The opened cells keep stale contents until the caller writes them.
    if (!_ReserveBuf(int64_t{count} + n, -1, -1) || !_ALIGNDATABUF::_SetBufSize(int64_t{count} + n, -1))
        return false;
    std::memmove(m_pTextBuf + p + n, m_pTextBuf + p, size_t{count - p} * 4);
    m_nCharCount = count + n;

    // Run 0 stays at 0, so text inserted at a run's start takes the run before.
    CKwzCharShapeBuf* runs = _Runs();
    for (uint32_t k = 0; k < m_nRunCount; ++k) {
        if (runs[k].m_nStart != 0 && runs[k].m_nStart >= p)
            runs[k].m_nStart += n;
    }

    CKwzRangeTagBuf* tags = _Tags();
    // False when inserting right before the last cell or after it: with 10 cells, p = 8 is
    // mid-paragraph and p = 9 is not.
    const bool midParagraph = uint64_t{p} + 1 < count;
    bool emptied = false;
    for (uint32_t k = 0; k < m_nTagCount; ++k) {
        CKwzRangeTagBuf& tag = tags[k];
        const uint32_t type = tag._GetType();
        const uint32_t start = tag.m_nStart;
        const uint32_t end = tag.m_nEnd;
        if ((start != 0 && start >= p) || (type == kTagTypeFixedEnd && start == p && midParagraph))
            tag.m_nStart = start + n;
        if (end >= p) {
            if (type == kTagTypeFixedEnd || type == kTagTypeFixedEndTransient) {
                if (midParagraph) {
                    // A tag of the fixed-end type over [2, 5) in mid-paragraph, with 3 cells
                    // inserted: at 5 it stays [2, 5), at 4 it becomes [2, 8), at 2 it becomes [5,
                    // 8).
                    if (p < end && end <= count)
                        tag.m_nEnd = end + n;
                } else if (end >= count) {
                    // Next to the paragraph end the tag takes in the new cells but stops before
                    // the last one: with 10 cells, end 10 and 3 cells inserted at 9, the end
                    // becomes 12 of 13.
                    tag.m_nEnd = count - 1 + n;
                }
            } else {
                // Text typed at a tag's end joins the tag.
                tag.m_nEnd = end + n;
            }
        }
        // A fixed-end tag over nothing but the paragraph end is left empty; its start
        // must never pass its end.
        if (tag.m_nEnd <= tag.m_nStart) {
            tag.m_nEnd = tag.m_nStart;
            emptied = true;
        }
    }
    if (emptied)
        _MergeRangeTag();
    return true;
}

// Expects p + n within the cell count. True when a run start moved: runs may then share a start,
// and they are not merged here. The dx and dt entries and the record positions are not adjusted
// either; that is the work of _MoveLineSegPos.
bool _PARADATABUF::_RemoveCells(uint32_t p, uint32_t n)
{
    const uint32_t d = p + n;
    std::memmove(m_pTextBuf + p, m_pTextBuf + d, size_t{m_nCharCount - d} * 4);
    m_nCharCount -= n;

    // Removing 3 cells at 5 leaves position 5 alone, sends 7 and 8 to 5 and 11 to 8.
    const auto pull = [p, d, n](uint32_t& pos) {
        if (pos <= p)
            return false;
        pos = pos < d ? p : pos - n;
        return true;
    };
    bool runMoved = false;
    CKwzCharShapeBuf* runs = _Runs();
    for (uint32_t k = 0; k < m_nRunCount; ++k)
        runMoved |= pull(runs[k].m_nStart);
    bool tagChanged = false;
    CKwzRangeTagBuf* tags = _Tags();
    for (uint32_t k = 0; k < m_nTagCount; ++k) {
        tagChanged |= pull(tags[k].m_nStart);
        tagChanged |= pull(tags[k].m_nEnd);
    }
    if (tagChanged)
        _MergeRangeTag();
    return runMoved;
}

// ---- Range tags ----------------------------------------------------------------------

CKwzRangeTagBuf* _PARADATABUF::_GetRangeTag(uint32_t index, uint32_t type) const
{
    CKwzRangeTagBuf* tags = _Tags();
    for (uint32_t k = 0; k < m_nTagCount; ++k) {
        // Tags are sorted by type, so a higher type means no match can follow.
        if (tags[k]._GetType() > type)
            break;
        if (tags[k]._GetType() == type && tags[k]._InPos(index))
            return tags + k;
    }
    return nullptr;
}

uint32_t _PARADATABUF::_FindRangeTagType(uint32_t type) const
{
    const CKwzRangeTagBuf* tags = _Tags();
    for (uint32_t k = 0; k < m_nTagCount; ++k) {
        // Positions count from 1, which leaves 0 free to mean that there is none.
        if (tags[k]._GetType() == type)
            return k + 1;
        if (tags[k]._GetType() > type)
            break;
    }
    return 0;
}

CKwzRangeTagBuf* _PARADATABUF::_NextRangeTagOfType(uint32_t& position, uint32_t type) const
{
    if (position == 0 || position > m_nTagCount)
        return nullptr;
    CKwzRangeTagBuf* tag = _Tags() + (position - 1);
    // The position moves on before the tag is returned and turns 0 when the next tag has another
    // type, so a loop ends after the last tag of the type.
    position = (position < m_nTagCount && _Tags()[position]._GetType() == type) ? position + 1 : 0;
    return tag;
}

// For use inside a walk with _NextRangeTagOfType: the position already names the tag after the
// removed one, which slides down by one. Removing the third tag with position 4 makes the old
// fourth tag the third, so the position becomes 3.
void _PARADATABUF::_RemoveRangeTagBuf(CKwzRangeTagBuf* tag, uint32_t& position)
{
    const auto index = static_cast<uint32_t>(tag - _Tags());
    if (index >= m_nTagCount)
        return;
    _RemoveTags(index, 1);
    if (position != 0)
        --position;
}

void _PARADATABUF::_RemoveRangeTag(uint32_t type)
{
    if (type == 0) {
        m_nTagCount = 0;
        return;
    }
    uint32_t position = _FindRangeTagType(type);
    while (position != 0) {
        CKwzRangeTagBuf* tag = _NextRangeTagOfType(position, type);
        _RemoveRangeTagBuf(tag, position);
    }
}

// Compacts in place: kept never passes k, so no tag is overwritten before it is read. Two
// neighbours join only when type and data both match and one ends where the other starts, so [0,
// 3) and [3, 7) become [0, 7).
void _PARADATABUF::_MergeRangeTag()
{
    CKwzRangeTagBuf* tags = _Tags();
    uint32_t kept = 0;
    for (uint32_t k = 0; k < m_nTagCount; ++k) {
        const CKwzRangeTagBuf tag = tags[k];
        if (tag._IsEmpty())
            continue;
        if (kept > 0 && tags[kept - 1].m_nTag == tag.m_nTag && tags[kept - 1].m_nEnd == tag.m_nStart) {
            tags[kept - 1].m_nEnd = tag.m_nEnd;
            continue;
        }
        tags[kept++] = tag;
    }
    m_nTagCount = static_cast<uint16_t>(kept);
}

bool _PARADATABUF::_SetRangeTag(uint32_t a, uint32_t b, uint32_t tag)
{
    if (a == b)
        return true;
    // The top 8 bits are the type and the low 24 the data: 0x02000005 is type 2 with data 5.
    const uint32_t type = tag >> 24;
    const uint32_t data = tag & 0xFFFFFF;
    int64_t emptied = -1;
    uint32_t k = 0;
    for (; k < m_nTagCount; ++k) {
        CKwzRangeTagBuf& cur = _Tags()[k];
        if (cur._GetType() > type)
            break;
        if (cur._GetType() < type || cur.m_nEnd <= a)
            continue;
        if (cur.m_nStart == a && cur.m_nEnd == b) {
            // New data can make the tag equal to a touching neighbour, hence the merge.
            if (cur._GetData() != data) {
                cur.m_nTag = tag;
                _MergeRangeTag();
            }
            return true;
        }
        if (cur.m_nStart < a && b < cur.m_nEnd) {
            if (cur._GetData() == data)
                return true;
            // A copy, because the insertion may move the array and leave cur dangling. Setting [4,
            // 6) inside [2, 10) gives [2, 4), [4, 6) and [6, 10), the outer two with the old data.
            const CKwzRangeTagBuf outer = cur;
            if (!_InsertTags(k + 1, 2))
                return false;
            CKwzRangeTagBuf* tags = _Tags();
            tags[k] = {outer.m_nStart, a, outer.m_nTag};
            tags[k + 1] = {a, b, tag};
            tags[k + 2] = {b, outer.m_nEnd, outer.m_nTag};
            return true;
        }
        if (cur.m_nStart < a && a < cur.m_nEnd) {
            cur.m_nEnd = a;
            continue;
        }
        if (cur.m_nStart >= b)
            break;
        if (cur.m_nStart < b && b < cur.m_nEnd) {
            cur.m_nStart = b;
            break;
        }
        // Inside [a, b): the new tag replaces it.
        cur.m_nStart = cur.m_nEnd = a;
        // Remembers a slot the new tag can reuse without growing the array. When several tags are
        // swallowed the last slot is used, and the others, now empty, go in the merge.
        emptied = k;
    }
    if (emptied >= 0) {
        _Tags()[emptied] = {a, b, tag};
    } else {
        // The loop stopped at the first tag that must follow the new one, so inserting at k keeps
        // the order by type and start.
        if (!_InsertTags(k, 1))
            return false;
        _Tags()[k] = {a, b, tag};
    }
    _MergeRangeTag();
    return true;
}

// Cuts [a, b) out of the tags of one type, or of every type when type is 0. Clearing [4, 6) from
// [2, 10) leaves [2, 4) and [6, 10).
bool _PARADATABUF::_ClearRangeTag(uint32_t a, uint32_t b, uint32_t type)
{
    if (a == b)
        return true;
    uint32_t k = 0;
    while (k < m_nTagCount) {
        CKwzRangeTagBuf& cur = _Tags()[k];
        if (type != 0 && cur._GetType() != type) {
            ++k;
            continue;
        }
        if (cur.m_nStart < a && b < cur.m_nEnd) {
            const CKwzRangeTagBuf outer = cur;
            if (!_InsertTags(k + 1, 1))
                return false;
            _Tags()[k] = {outer.m_nStart, a, outer.m_nTag};
            _Tags()[k + 1] = {b, outer.m_nEnd, outer.m_nTag};
            k += 2;
            continue;
        }
        if (a <= cur.m_nStart && cur.m_nEnd <= b) {
            // The next tag slides into slot k, so k must not advance.
            _RemoveTags(k, 1);
            continue;
        }
        if (cur.m_nStart < a && a < cur.m_nEnd)
            cur.m_nEnd = a;
        else if (cur.m_nStart < b && b < cur.m_nEnd)
            cur.m_nStart = b;
        ++k;
    }
    return true;
}

// Returns copies at their full extent, not cut to the span; _PasteRangeTags does the cutting.
std::vector<CKwzRangeTagBuf> _PARADATABUF::_GetCollidedRangeTags(uint32_t q, uint32_t n) const
{
    std::vector<CKwzRangeTagBuf> touched;
    for (uint32_t k = 0; k < m_nTagCount; ++k) {
        const CKwzRangeTagBuf& tag = _Tags()[k];
        if (tag._IsCollided(q, q + n))
            touched.push_back(tag);
    }
    return touched;
}

bool _PARADATABUF::_PasteRangeTags(uint32_t p, const std::vector<CKwzRangeTagBuf>& tags, uint32_t q, uint32_t n)
{
    for (const CKwzRangeTagBuf& tag : tags) {
        // Clips the tag to the source span and shifts it to p: with q = 5, n = 10 and p = 20, a
        // tag over [3, 9) is set on [20, 24).
        const uint32_t from = p + (std::max(tag.m_nStart, q) - q);
        const uint32_t to = p + (std::min(tag.m_nEnd, q + n) - q);
        if (!_SetRangeTag(from, to, tag.m_nTag))
            return false;
    }
    return true;
}

bool _PARADATABUF::_CopyRangeTag(uint32_t p, const _PARADATABUF& source, uint32_t q, uint32_t n)
{
    // Taken first: setting tags here may move the source's own tags.
    return _PasteRangeTags(p, source._GetCollidedRangeTags(q, n), q, n);
}
