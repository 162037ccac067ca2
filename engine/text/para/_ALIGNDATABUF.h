// The layout half of a paragraph: what the formatter computed for its cells. One heap
// array of 32-bit units holds, in order, the factor area and the line segment records.
// The dx array fills the first half of the factor area from its start and the dt array
// the second half (factor count + 1 entries each, one per cell plus one), so a factor
// count that grows within the room moves neither. The record size and the step from one
// record to the next belong to the derived paragraph, which chooses the record type.
#pragma once

#include <cstdint>

#include "engine/text/measure/CKwzLineSegBuf.h"

class _ALIGNDATABUF {
public:
    _ALIGNDATABUF() = default;
    _ALIGNDATABUF(const _ALIGNDATABUF&) = delete;
    _ALIGNDATABUF& operator=(const _ALIGNDATABUF&) = delete;
    virtual ~_ALIGNDATABUF();

    // The record after seg.
    virtual CKwzLineSegBuf* _NextLineSeg(const CKwzLineSegBuf* seg) const = 0;
    // The index of a record of this buffer.
    virtual uint32_t _GetLineSegIndex(const CKwzLineSegBuf* seg) const = 0;
    // The line that holds a cell index, counted over the stored records.
    virtual uint32_t _GetLineNoOfPos(uint32_t index) const;
    // Bytes of one record, a multiple of 4.
    virtual uint32_t _GetLineSegSize() const = 0;

    uint32_t _GetLineSegCount() const { return m_nLineSegCount; }
    // Both setters make room first, so a count never names storage that is not there;
    // false (nothing changed) when memory runs out.
    bool _SetLineSegCount(uint32_t count) { return _SetBufSize(-1, count); }
    uint32_t _GetFactorCount() const { return m_nFactorCount; }
    bool _SetFactorCount(uint32_t count) { return _SetBufSize(count, -1); }

    // Record n; null when n is not below the segment count.
    CKwzLineSegBuf* _GetLineSegBuf(uint32_t n) const;
    // The index of the first record of a line (the segment count when there is none).
    // Walks on from the line asked for last when it can: records are rewritten from the
    // first one of a line asked for, or after the count dropped below them.
    uint32_t _GetLineSegIdxWithLine(uint32_t line) const;
    // The first record of a line, or null.
    CKwzLineSegBuf* _GetLineSegBufOfLine(uint32_t line) const;
    // The records from seg to the end of its line, seg included.
    uint32_t _GetLineSegCountOfLine(const CKwzLineSegBuf* seg) const;
    // Index 0: the first record that holds text; otherwise the last record starting at
    // or before the index. Null when there is none.
    CKwzLineSegBuf* _GetLineSegBufWithPos(uint32_t index) const;

    // Grows the buffer and sets the counts (-1 keeps one); new dx and dt entries are 0
    // and new records all zero. False (nothing changed) when memory runs out or a
    // count is out of range (more than 65,535 records).
    bool _SetBufSize(int64_t factorCount, int64_t segCount);
    // Makes room for factorCount + 1 entries per array and segCount records (-1 keeps
    // the current room); false (nothing changed) when memory runs out. A first buffer is
    // exactly the request; an area that must grow later grows by half again, so that a
    // paragraph growing one cell at a time is not copied on every cell. The counts stay
    // as they are.
    bool _ReserveBuf(int64_t factorCount, int64_t segCount);
    // Keeps record text positions in step with an edit of n cells at index, and moves
    // the dx and dt entries of the cells after it; used: the entries that belong to cells
    // (the paragraph's cell count after an insertion, before a deletion, plus one).
    // Deleting cells leaves the factor count as it is, so entries past used are left
    // alone: moving them too would make a run of deletions cost its length squared.
    void _MoveLineSegPos(uint32_t index, uint32_t n, bool inserted, uint32_t used);

    // which 0: the dx array, otherwise dt. Indexes past the factor count read 0.
    int32_t _GetDxDtBuf(int which, uint32_t index) const;
    // n = -1 fills to the end of the array; the fill stops at the array's end.
    void _FillDxDtBuf(int which, uint32_t index, int64_t n, int32_t value);

protected:
    // Makes a heap array of 32-bit units, or grows one (the old array stays valid when
    // this fails); null, with last error 2, past the 32-bit unit range or when memory
    // runs out. A request for no units still makes an array.
    static uint32_t* _ResizeUnits(uint32_t* buffer, int64_t units);
    // The units an area of room units grows by to hold needed: none while it holds them;
    // with spare, to half as much again as it had (at least to needed), else to needed.
    static int64_t _AreaGrowth(int64_t room, int64_t needed, bool spare);

private:
    // Entries of each of the dx and dt arrays.
    uint32_t _GetFactorLen() const { return m_nFactorCount + 1; }
    uint32_t _GetSegUnits() const { return m_nCapacity - m_nSegOffset; }
    // Entries each of the dx and dt arrays has room for.
    uint32_t _GetFactorRoom() const { return m_nSegOffset / 2; }
    uint32_t _GetRecordUnits() const { return _GetLineSegSize() / 4; }
    // Null while there is no buffer.
    int32_t* _GetFactorArray(int which) const;
    // _ReserveBuf of a buffer that exists, with or without spare room; false when memory
    // runs out.
    bool GrowAreas(int64_t factorLen, int64_t segUnits, bool spare);

    // The line _GetLineSegIdxWithLine found last and the index of its first record; line
    // 0 at record 0 when none is known.
    mutable uint32_t m_knownLine = 0;
    mutable uint32_t m_knownLineIndex = 0;
    uint32_t* m_pLayoutBuf = nullptr;
    uint32_t m_nCapacity = 0;   // units allocated
    uint32_t m_nSegOffset = 0;  // first unit of the first record: twice the factor room
    uint16_t m_nLineSegCount = 0;
    uint32_t m_nFactorCount = 0;
};
