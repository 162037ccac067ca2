// What an undo step keeps of a paragraph's range tags of one type before a formatting
// command changes them.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/para/CKwzRangeTagBuf.h"

class CKwzPara;
class _PARADATABUF;

class CPlvRangeTagShapeSave {
public:
    CPlvRangeTagShapeSave() = default;
    CPlvRangeTagShapeSave(CPlvRangeTagShapeSave&&) noexcept = default;
    CPlvRangeTagShapeSave& operator=(CPlvRangeTagShapeSave&&) noexcept = default;
    CPlvRangeTagShapeSave(const CPlvRangeTagShapeSave&) = delete;
    CPlvRangeTagShapeSave& operator=(const CPlvRangeTagShapeSave&) = delete;
    ~CPlvRangeTagShapeSave() = default;

    // Keeps the tags of the type in buffer order; false (last error 2, the record empty)
    // when memory runs out.
    bool _Save(const _PARADATABUF* buffer, uint32_t type);
    // Puts the kept tags of the type back; without kept tags the type is cleared over
    // the whole paragraph. Tags of other types stay.
    bool _Restore(_PARADATABUF* buffer, uint32_t type) const;

    uint32_t _GetTagCount() const { return m_tagCount; }
    uint16_t _GetCharCount() const { return m_charCount; }
    // Whether the paragraph still holds as many characters as when it was kept, counted
    // in 16 bits as kept.
    bool _Check(const CKwzPara* para) const;

private:
    // Counted in 32 bits so that no kept tag is lost.
    uint32_t m_tagCount = 0;
    uint16_t m_charCount = 0;
    std::unique_ptr<CKwzRangeTagBuf[]> m_tags;
};
