// Walks a paragraph range in runs of one range-tag shape: each step gives a stretch of
// cells over which the tags of one range-tag type give the same value, or no value.
// Unless controls join runs, a control code ends a run and a control forms a run of
// its own group, as the character shape runs do when text is measured.
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvRangeTagShape.h"

class CKwzPara;

class CPlvRangeTagShapeRun {
public:
    CPlvRangeTagShapeRun() = default;
    CPlvRangeTagShapeRun(const CKwzPara* para, uint32_t begin, uint32_t end, uint32_t type, bool joinCtrls)
    {
        _Set(para, begin, end, type, joinCtrls);
    }

    // Starts before [begin, end) (clamped to the paragraph), looking at tags of type.
    void _Set(const CKwzPara* para, uint32_t begin, uint32_t end, uint32_t type, bool joinCtrls);
    // Moves to the next run; false past the range.
    bool _GetRange();

    uint32_t _GetStart() const { return m_nStart; }
    uint32_t _GetEnd() const { return m_nEnd; }
    // The run's type and value; the value is 0xFFFFFFFF (-1) where no tag of the type
    // covers the run.
    const CPlvRangeTagShape& _GetShape() const { return m_shape; }

private:
    // Where the value at start changes: the end of the tag that covers it, else the
    // start of the next tag of the type; at most the range end.
    uint32_t _GetShapeEnd(uint32_t start) const;

    const CKwzPara* m_pPara = nullptr;
    uint32_t m_nRangeEnd = 0;
    uint32_t m_nStart = 0;
    uint32_t m_nEnd = 0;
    CPlvRangeTagShape m_shape;
    bool m_bJoinCtrls = false;
};
