/*
 * Walks a paragraph range in runs over which the value of one range-tag kind stays the same. _Set
 * must come first; each _GetRange call then starts where the last run ended and puts the value
 * into m_shape, or 0xFFFFFFFF where no tag applies. Unless controls are joined, a character below
 * 32 forms a run of its own.
 */
#include "engine/text/char/CPlvRangeTagShapeRun.h"

#include <algorithm>

#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CKwzRangeTagBuf.h"

namespace {
constexpr uint32_t kNoValue = 0xFFFFFFFFu;
}  // namespace

void CPlvRangeTagShapeRun::_Set(const CKwzPara* para, uint32_t begin, uint32_t end, uint32_t type, bool joinCtrls)
{
    m_pPara = para;
    m_nRangeEnd = para ? std::min(end, para->_GetCharCount()) : 0;
    // An empty run at begin, so that the first _GetRange starts there. Without a paragraph all
    // positions are 0 and the walk ends at once.
    m_nStart = m_nEnd = std::min(begin, m_nRangeEnd);
    m_shape._SetRangeTagType(type);
    m_shape._SetRangeTagShape(kNoValue);
    m_bJoinCtrls = joinCtrls;
}

uint32_t CPlvRangeTagShapeRun::_GetShapeEnd(uint32_t start) const
{
    // A paragraph keeps the tags of a type sorted by start, apart and with equal
    // neighbours joined, so the value changes only at a tag's start or end.
    const uint32_t type = m_shape._GetRangeTagType();
    for (uint32_t k = 0; k < m_pPara->_GetRangeTagCount(); ++k) {
        const CKwzRangeTagBuf* tag = m_pPara->_GetRangeTagBuf(k);
        // Skipping lower types and stopping at the first higher one relies on the tags being
        // ordered by type.
        if (tag->_GetType() < type || tag->_IsEmpty())
            continue;
        if (tag->_GetType() > type)
            break;
        if (tag->_InPos(start))
            return std::min(tag->_GetEnd(), m_nRangeEnd);
        // In a gap the run lasts until the next tag: from 5 with a tag at 8, it ends at 8.
        if (tag->_GetStart() > start)
            return std::min(tag->_GetStart(), m_nRangeEnd);
    }
    return m_nRangeEnd;
}

bool CPlvRangeTagShapeRun::_GetRange()
{
    if (!m_pPara || m_nEnd >= m_nRangeEnd)
        return false;
    m_nStart = m_nEnd;
    const CKwzRangeTagBuf* tag = m_pPara->_GetRangeTag(m_nStart, m_shape._GetRangeTagType());
    m_shape._SetRangeTagShape(tag ? tag->_GetData() : kNoValue);
    if (!m_bJoinCtrls && m_pPara->_GetChar(m_nStart) < 32) {
        // A control may take several positions, so the paragraph gives the next one.
        m_nEnd = std::min(m_pPara->_GetNextPos(m_nStart), m_nRangeEnd);
        return true;
    }
    const uint32_t limit = _GetShapeEnd(m_nStart);
    uint32_t pos = m_nStart;
    if (m_bJoinCtrls) {
        pos = limit;
    } else {
        while (pos < limit && m_pPara->_GetChar(pos) >= 32)
            ++pos;
    }
    m_nEnd = pos;
    return true;
}
