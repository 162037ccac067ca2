// The line segment the program's paragraphs store: a segment plus the room a number
// or bullet head adds above and below its line.
#pragma once

#include <cstdint>

#include "engine/text/measure/CKwzLineSegBuf.h"

class CPlvLineSegBuf : public CKwzLineSegBuf {
public:
    int32_t _GetExtendUpper() const { return m_extendUpper; }
    void _SetExtendUpper(int32_t extend) { m_extendUpper = extend; }
    int32_t _GetExtendLower() const { return m_extendLower; }
    void _SetExtendLower(int32_t extend) { m_extendLower = extend; }

    using CKwzLineSegBuf::_GetTextHeight;
    using CKwzLineSegBuf::_GetVertPos;
    int32_t _GetTextHeight(bool withExtension) const
    {
        return withExtension ? _GetTextHeight() + m_extendUpper + m_extendLower : _GetTextHeight();
    }
    int32_t _GetVertPos(bool withExtension) const
    {
        return withExtension ? _GetVertPos() - m_extendUpper : _GetVertPos();
    }

private:
    int32_t m_extendUpper;
    int32_t m_extendLower;
};

static_assert(sizeof(CPlvLineSegBuf) == 48, "a program segment is twelve 32-bit units");
