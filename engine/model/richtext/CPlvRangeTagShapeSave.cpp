/*
 * Copies the range tags of one type out of a paragraph buffer and writes them back later. A save
 * counts the matching tags, then fills an array of exactly that size. A restore removes the type's
 * current tags before it sets the kept ones.
 */
#include "engine/model/richtext/CPlvRangeTagShapeSave.h"

#include <new>

#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/_PARADATABUF.h"
#include "foundation/KwzPlatform.h"

namespace {
constexpr uint32_t kErrorMemory = 2;
}  // namespace

bool CPlvRangeTagShapeSave::_Save(const _PARADATABUF* buffer, uint32_t type)
{
    m_tags.reset();
    m_tagCount = 0;
    uint32_t count = 0;
    for (uint32_t i = 0; i < buffer->_GetRangeTagCount(); ++i) {
        if (buffer->_GetRangeTagBuf(i)->_GetType() == type)
            ++count;
    }
    if (count > 0) {
        m_tags.reset(new (std::nothrow) CKwzRangeTagBuf[count]);
        if (!m_tags) {
            _IntSetLastError(kErrorMemory);
            return false;
        }
        uint32_t n = 0;
        for (uint32_t i = 0; i < buffer->_GetRangeTagCount(); ++i) {
            if (buffer->_GetRangeTagBuf(i)->_GetType() == type)
                m_tags[n++] = *buffer->_GetRangeTagBuf(i);
        }
    }
    // Set after the array is filled, so a failed allocation leaves the count at 0.
    m_tagCount = count;
    m_charCount = static_cast<uint16_t>(buffer->_GetCharCount());
    return true;
}

// The type is not stored in the record, so the caller must pass the one given to _Save.
bool CPlvRangeTagShapeSave::_Restore(_PARADATABUF* buffer, uint32_t type) const
{
    if (m_tagCount == 0)
        return buffer->_ClearRangeTag(0, buffer->_GetCharCount(), type);
    buffer->_RemoveRangeTag(type);
    for (uint32_t i = 0; i < m_tagCount; ++i)
        buffer->_SetRangeTag(m_tags[i].m_nStart, m_tags[i].m_nEnd, m_tags[i].m_nTag);
    return true;
}

bool CPlvRangeTagShapeSave::_Check(const CKwzPara* para) const
{
    return para != nullptr && static_cast<uint16_t>(para->_GetCharCount()) == m_charCount;
}
