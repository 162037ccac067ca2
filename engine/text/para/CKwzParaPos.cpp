/*
 * Moves and queries a position made of a paragraph and a cell index. Stepping and most lookups are
 * delegated to the paragraph, so the index follows its control groups. A position flagged as
 * previous-last stands for the end of the preceding paragraph, and comparison resolves that form
 * before looking at numbers. The two range scans walk the paragraph ring from this position to an
 * exclusive end. Many queries dereference the paragraph unchecked, so one must be set first.
 */
#include "engine/text/para/CKwzParaPos.h"

#include <algorithm>

#include "engine/text/char/CKwzCharShapeRun.h"
#include "engine/text/char/CPlvRangeTagShapeRun.h"
#include "engine/text/para/CKwzPara.h"

void CKwzParaPos::_SetHeadPos(CKwzPara* para)
{
    _Set(para != nullptr ? para : m_pPara, 0u);
}

void CKwzParaPos::_SetLastPos(CKwzPara* para)
{
    CKwzPara* at = para != nullptr ? para : m_pPara;
    _Set(at, at != nullptr ? at->_GetCharCount() : 0u);
}

// Targets the last cell, not the place behind it: with 8 cells this gives 7, where _SetLastPos
// gives 8. An empty paragraph gives 0.
void CKwzParaPos::_SetEndPos(CKwzPara* para)
{
    CKwzPara* at = para != nullptr ? para : m_pPara;
    const uint32_t count = at != nullptr ? at->_GetCharCount() : 0u;
    _Set(at, count > 0 ? count - 1 : 0u);
}

void CKwzParaPos::_SetBufBegin(CKwzPara* para)
{
    CKwzPara* at = para != nullptr ? para : m_pPara;
    _Set(at, at != nullptr ? at->_GetBufBegin() : 0u);
}

bool CKwzParaPos::_NextPos()
{
    if (m_pPara == nullptr || m_nPos >= m_pPara->_GetCharCount())
        return false;
    // The clamp keeps a step over the final group from passing the cell count, which is itself a
    // valid position.
    m_nPos = std::min(m_pPara->_GetNextPos(m_nPos), m_pPara->_GetCharCount());
    return true;
}

bool CKwzParaPos::_PrevPos()
{
    return m_pPara != nullptr && m_pPara->_PrevPos(m_nPos);
}

bool CKwzParaPos::_IsLastPos() const
{
    return m_pPara->_IsLastPos(m_nPos);
}

bool CKwzParaPos::_IsEndPos() const
{
    return m_pPara->_IsEndPos(m_nPos);
}

bool CKwzParaPos::_IsBufBegin() const
{
    return m_pPara->_IsBufBegin(m_nPos);
}

uint32_t CKwzParaPos::_GetChar() const
{
    return m_pPara->_GetChar(m_nPos);
}

uint32_t CKwzParaPos::_GetPrevCharShapeID() const
{
    CKwzParaPos before(*this);
    // With nothing before this position, the shape at the position itself is used.
    if (!before._PrevPos())
        before = *this;
    return m_pPara->_GetCharShapeID(before.m_nPos);
}

// Skips groups that are no caret stop, starting at the buffer begin; if none qualifies, the result
// is the caret end.
uint32_t CKwzParaPos::_GetCaretBegin(bool stopAtCtrls) const
{
    const uint32_t end = _GetCaretEnd();
    uint32_t index = m_pPara->_GetBufBegin();
    while (index < end && !_IsCaretStopPos(index, stopAtCtrls))
        index = m_pPara->_GetNextPos(index);
    return std::min(index, end);
}

uint32_t CKwzParaPos::_GetCaretEnd() const
{
    const uint32_t count = m_pPara->_GetCharCount();
    return count > 0 ? count - 1 : 0;
}

uint32_t CKwzParaPos::_GetLineNo() const
{
    return m_pPara->_GetLineNo(m_nPos);
}

uint8_t CKwzParaPos::_GetBreakFlag() const
{
    return m_nPos == 0 ? m_pPara->_GetBreak() : 0;
}

CKwzPara* CKwzParaPos::_GetParaEx() const
{
    return _IsPrevLast() && m_pPara != nullptr ? m_pPara->_GetPrev() : m_pPara;
}

// Turns a previous-last position into the preceding paragraph with its cell count as index; other
// positions are copied unchanged.
void CKwzParaPos::_ToRealPos(CKwzParaPos& out) const
{
    if (_IsPrevLast() && m_pPara != nullptr) {
        CKwzPara* prev = m_pPara->_GetPrev();
        out._Set(prev, prev->_GetCharCount());
    } else {
        out = *this;
    }
}

int64_t CKwzParaPos::_CompareEx(const CKwzParaPos& other) const
{
    CKwzParaPos a;
    CKwzParaPos b;
    _ToRealPos(a);
    other._ToRealPos(b);
    // Only the sign matters across paragraphs: numbers 3 and 5 give -2 whatever the indexes.
    // Widening before subtracting keeps unsigned values from wrapping.
    if (a.m_pPara != b.m_pPara)
        return int64_t{a.m_pPara->_GetParaNum()} - int64_t{b.m_pPara->_GetParaNum()};
    return int64_t{a.m_nPos} - int64_t{b.m_nPos};
}

uint32_t CKwzParaPos::_GetCharSize() const
{
    return m_pPara->_GetCharSize(m_nPos);
}

bool CKwzParaPos::_IsCaretStopPos(uint32_t index, bool stopAtCtrls) const
{
    if (m_pPara->_GetChar(index) < 32 && stopAtCtrls)
        return index >= m_pPara->_GetBufBegin();
    return m_pPara->_IsCaretStop(index);
}

bool CKwzParaPos::_HasCharShapeChange(const CKwzParaPos& end) const
{
    if (m_pPara == nullptr || m_pPara->_GetCharShapeCount() <= 1)
        return false;
    const uint32_t id = m_pPara->_GetCharShapeID(m_nPos);
    for (CKwzPara* para = m_pPara;; para = para->_GetNext()) {
        // The first group supplied the reference id, so the scan starts behind it; later
        // paragraphs are scanned from cell 0.
        const uint32_t from = para == m_pPara ? m_pPara->_GetNextPos(m_nPos) : 0;
        const uint32_t to = para == end.m_pPara ? end.m_nPos : para->_GetCharCount();
        if (from < to) {
            CKwzCharShapeRun run(para, from, to, true);
            while (run.Next())
                if (run._GetShapeID() != id)
                    return true;
        }
        // The ring has no null end, so the last paragraph must also stop the walk when end's
        // paragraph is not met.
        if (para == end.m_pPara || para->_IsLast())
            return false;
    }
}

bool CKwzParaPos::_HasOtherRangeTag(const CKwzParaPos& end, uint32_t type, uint32_t value) const
{
    if (m_pPara == nullptr)
        return false;
    for (CKwzPara* para = m_pPara;; para = para->_GetNext()) {
        const uint32_t from = para == m_pPara ? m_nPos : 0;
        const uint32_t to = para == end.m_pPara ? end.m_nPos : para->_GetCharCount();
        if (from < to) {
            CPlvRangeTagShapeRun run(para, from, to, type, true);
            while (run._GetRange())
                if (run._GetShape()._GetRangeTagShape() != value)
                    return true;
        }
        if (para == end.m_pPara || para->_IsLast())
            return false;
    }
}
