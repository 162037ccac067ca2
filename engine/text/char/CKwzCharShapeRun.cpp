/*
 * Steps through a paragraph range by starting each run where the previous one ended. A walk over
 * the full paragraph with whole runs reads the stored runs by index; other walks look up the shape
 * id at the current cell and search for the next change.
 */
#include "engine/text/char/CKwzCharShapeRun.h"

#include <algorithm>

#include "engine/text/para/CKwzPara.h"

void CKwzCharShapeRun::_Set(CKwzPara* para, uint32_t begin, uint32_t end, bool wholeRuns)
{
    // The flush must precede the reads of runs below, and para must not be null.
    para->_FlushCharShapeBuf();
    m_pPara = para;
    m_nRangeEnd = std::min(end, para->_GetCharCount());
    // Start and end both sit on the first cell, so the first Next begins there.
    m_nStart = m_nEnd = std::min(begin, m_nRangeEnd);
    m_nID = 0;
    m_nFlags = wholeRuns ? kWholeRuns : 0;
    if (wholeRuns && begin == 0 && end == para->_GetCharCount())
        m_nFlags |= kStoredRuns;
    m_nStored = 0;
}

bool CKwzCharShapeRun::Next()
{
    if (!m_pPara || m_nEnd >= m_nRangeEnd)
        return false;
    const CKwzPara& para = *m_pPara;
    m_nStart = m_nEnd;
    if (m_nFlags & kStoredRuns) {
        const uint32_t runs = para._GetCharShapeCount();
        if (m_nStored >= runs)
            return false;
        const uint32_t c = m_nStored++;
        m_nID = para._GetCharShapeBuf(c)->_GetID();
        m_nEnd = c + 1 < runs ? para._GetCharShapeBuf(c + 1)->_GetStart() : para._GetCharCount();
        // Stored runs that share a start yield an empty run instead of a negative length.
        m_nEnd = std::max(m_nEnd, m_nStart);
        return true;
    }
    m_nID = para._GetCharShapeID(m_nStart);
    // The id can change only where a later run starts; the runs are normalised.
    uint32_t limit = m_nRangeEnd;
    const CKwzCharShapeBuf* runs = para._GetCharShapeBuf(0);
    const CKwzCharShapeBuf* runsEnd = runs + para._GetCharShapeCount();
    // Finds the first run starting after this cell: with starts 0, 5 and 9, cell 5 gives 9.
    const CKwzCharShapeBuf* later = std::upper_bound(
        runs, runsEnd, m_nStart, [](uint32_t pos, const CKwzCharShapeBuf& run) { return pos < run.m_nStart; });
    if (later != runsEnd)
        limit = std::min(limit, later->m_nStart);
    if (m_nFlags & kWholeRuns) {
        m_nEnd = limit;
        return true;
    }
    if (para._GetChar(m_nStart) < 32) {
        // The control's cells stay together, cut only by the range end.
        m_nEnd = std::min(para._GetNextPos(m_nStart), m_nRangeEnd);
        return true;
    }
    uint32_t pos = m_nStart;
    while (pos < limit && para._GetChar(pos) >= 32)
        ++pos;
    m_nEnd = pos;
    return true;
}

uint32_t CKwzCharShapeRun::_GetChar() const
{
    return m_pPara ? m_pPara->_GetChar(m_nStart) : 0;
}

IKwzCharShape* CKwzCharShapeRun::_GetShape() const
{
    IKwzShapeTbl<IKwzCharShape>* table = m_pPara ? m_pPara->_GetCharShapeTbl() : nullptr;
    return table ? table->_Get(static_cast<int32_t>(m_nID)) : nullptr;
}
