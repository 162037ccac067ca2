// The text half of a paragraph's storage: one heap array of 32-bit units holding, in
// order, the character cells, the character-shape runs (two units each) and the range
// tags (three units each). A first buffer is exactly what is asked; an area that must
// grow later grows by half again, so that typing does not copy the paragraph on every
// cell. The cell area never shrinks. The layout arrays of the base follow the cell count.
//
// Cells: a value of 32 or more is a character; a value below 32 is a control code,
// eight cells for the extended codes (see CPlvCtrlCh.h), one cell for the others; 13
// ends every paragraph.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/para/CKwzCharShapeBuf.h"
#include "engine/text/para/CKwzRangeTagBuf.h"
#include "engine/text/para/_ALIGNDATABUF.h"

class _PARADATABUF : public _ALIGNDATABUF {
public:
    _PARADATABUF() = default;
    ~_PARADATABUF() override;

    // ---- Cells ------------------------------------------------------------------------
    uint32_t _GetCharCount() const { return m_nCharCount; }
    // The cell at index; null without a buffer.
    uint32_t* _GetTextBuf(uint32_t index) const { return m_pTextBuf ? m_pTextBuf + index : nullptr; }
    // The cell value; 0 past the cell count.
    uint32_t _GetChar(uint32_t index) const { return index < m_nCharCount ? m_pTextBuf[index] : 0; }
    // 8 when the cell at index starts an extended control, else 1.
    uint32_t _GetCharSize(uint32_t index) const;
    // The index after the group at index; the index itself at or past the count.
    uint32_t _GetNextPos(uint32_t index) const;
    // The start of the group ending right before index (read from its last cell).
    uint32_t _GetPrevPos(uint32_t index) const;
    // As _GetPrevPos, and 0 for index 1.
    uint32_t _GetPrevPosEx(uint32_t index) const;
    // Steps over one group: false when already at or past the count, else whether the
    // new index is still below it.
    bool _NextPos(uint32_t& index) const;
    // Steps over one group without any test.
    void __NextPos(uint32_t& index) const { index += _GetCharSize(index); }
    // Steps back over the group ending at index - 1; false at 0.
    bool _PrevPos(uint32_t& index) const;
    // The first index past the leading column-definition groups.
    uint32_t _GetBufBegin() const;
    bool _IsBufBegin(uint32_t index) const { return index <= _GetBufBegin(); }
    // Only the paragraph end follows the buffer begin.
    bool _IsEmpty() const { return _GetChar(_GetBufBegin()) == 13; }
    bool _IsLastPos(uint32_t index) const { return index >= m_nCharCount; }
    // At the paragraph end mark (or past it).
    bool _IsEndPos(uint32_t index) const { return uint64_t{index} + 1 >= m_nCharCount; }

    // ---- Character-shape runs ---------------------------------------------------------
    uint32_t _GetCharShapeCount() const { return m_nRunCount; }
    CKwzCharShapeBuf* _GetCharShapeBuf(uint32_t n) const { return _Runs() + n; }
    // The id in force at index (clamped into the paragraph): the last run starting at
    // or before it; 0 while there are no runs.
    uint32_t _GetCharShapeID(uint32_t index) const;

    // ---- Range tags -------------------------------------------------------------------
    uint32_t _GetRangeTagCount() const { return m_nTagCount; }
    CKwzRangeTagBuf* _GetRangeTagBuf(uint32_t n) const { return _Tags() + n; }
    // The tag of the type covering index, or null.
    CKwzRangeTagBuf* _GetRangeTag(uint32_t index, uint32_t type) const;
    // Walk over the tags of one type: a position is a tag index + 1, 0 ends the walk.
    uint32_t _FindRangeTagType(uint32_t type) const;
    // The tag at position - 1; position moves to the next tag of the type, or 0.
    CKwzRangeTagBuf* _NextRangeTagOfType(uint32_t& position, uint32_t type) const;
    // Removes a tag; a walk position other than 0 steps back onto the tag that moved
    // into the freed place.
    void _RemoveRangeTagBuf(CKwzRangeTagBuf* tag, uint32_t& position);
    // Removes every tag of the type; type 0 removes all tags.
    void _RemoveRangeTag(uint32_t type);
    // Sets tag over [a, b), replacing what other tags of its type held there.
    bool _SetRangeTag(uint32_t a, uint32_t b, uint32_t tag);
    // Clears the tags of the type (0: every type) over [a, b).
    bool _ClearRangeTag(uint32_t a, uint32_t b, uint32_t type);
    // Sets the parts of source's tags over [q, q + n) at p here. The source may be
    // this buffer itself.
    bool _CopyRangeTag(uint32_t p, const _PARADATABUF& source, uint32_t q, uint32_t n);
    // The tags touching [q, q + n), copied out.
    std::vector<CKwzRangeTagBuf> _GetCollidedRangeTags(uint32_t q, uint32_t n) const;
    // Sets the parts of tags (taken from [q, q + n) of some paragraph) at p here.
    bool _PasteRangeTags(uint32_t p, const std::vector<CKwzRangeTagBuf>& tags, uint32_t q, uint32_t n);

    // ---- Growth -----------------------------------------------------------------------
    // Makes room for the given numbers of cells, runs and tags (-1 keeps an area) and
    // for cells + 1 layout entries. False, last error 2 and nothing changed when memory
    // runs out or a count cannot be held (more than 65,535 runs or tags).
    bool _ReserveBuf(int64_t cells, int64_t runs, int64_t tags);

protected:
    // Opens n cells at p (contents left to the caller) and moves runs, tags and the
    // per-cell layout count along. False when p is past the end or memory runs out.
    bool _OpenCells(uint32_t p, uint32_t n);
    // Removes [p, p + n), which the caller has checked; answers whether a run start
    // moved.
    bool _RemoveCells(uint32_t p, uint32_t n);
    // Opens k zeroed runs or tags at index at; false when memory runs out.
    bool _InsertRuns(uint32_t at, uint32_t k);
    bool _InsertTags(uint32_t at, uint32_t k);
    // Removes k runs or tags at index at (no reference is given back here).
    void _RemoveRuns(uint32_t at, uint32_t k);
    void _RemoveTags(uint32_t at, uint32_t k);
    // Sets the counts directly after _ReserveBuf made room.
    void _SetCounts(uint32_t cells, uint32_t runs, uint32_t tags);
    // Drops empty tags and joins a tag with an equal tag that ends where it starts.
    void _MergeRangeTag();

    CKwzCharShapeBuf* _Runs() const { return reinterpret_cast<CKwzCharShapeBuf*>(m_pTextBuf + m_nRunOffset); }
    CKwzRangeTagBuf* _Tags() const { return reinterpret_cast<CKwzRangeTagBuf*>(m_pTextBuf + m_nTagOffset); }

private:
    // _ReserveBuf of a buffer that exists, for the areas' units (0 keeps an area), with
    // or without spare room; false when memory runs out.
    bool GrowAreas(int64_t cellUnits, int64_t runUnits, int64_t tagUnits, bool spare);

    uint32_t* m_pTextBuf = nullptr;
    uint32_t m_nRunOffset = 0;  // first run unit: the room for cells
    uint32_t m_nTagOffset = 0;  // first tag unit
    uint32_t m_nCapacity = 0;   // units allocated
    uint32_t m_nCharCount = 0;
    uint16_t m_nRunCount = 0;
    uint16_t m_nTagCount = 0;
};
