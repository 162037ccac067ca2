// What typing carries over to new text: a character style (the index of a type-1 range
// tag, -1 for none) and a character shape id (-1 for none). The set holds a reference
// on its shape id.
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvCharShape.h"

class CPlvCharStyleSet {
public:
    int32_t _GetStyleIndex() const { return m_nStyleIndex; }
    void _SetStyleIndex(int32_t index) { m_nStyleIndex = index; }
    uint32_t _GetCharShapeID() const { return m_charShapeID; }
    void _SetCharShapeID(uint32_t id) { m_charShapeID = id; }
    bool _HasStyle() const { return m_nStyleIndex != -1; }
    bool _HasCharShape() const { return !m_charShapeID._IsInvalid(); }

    bool _IsEmpty() const { return !_HasStyle() && !_HasCharShape(); }
    void _Clear()
    {
        m_nStyleIndex = -1;
        m_charShapeID = CPlvCharShapeID::kInvalid;
    }
    bool operator!=(const CPlvCharStyleSet& other) const
    {
        return m_nStyleIndex != other.m_nStyleIndex ||
               static_cast<uint32_t>(m_charShapeID) != static_cast<uint32_t>(other.m_charShapeID);
    }

private:
    int32_t m_nStyleIndex = -1;
    CPlvCharShapeID m_charShapeID{CPlvCharShapeID::kInvalid};
};
