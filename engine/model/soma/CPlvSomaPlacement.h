// Where the layout placed an attached item relative to its topic and how large it came
// out: a position, the content size and the outer size (content plus margins). A
// placement is new while both content sizes are negative.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvSoma;

// A topic's frame as a placement reads it: for vertical growth the placement's width
// runs down the frame from its far edge.
struct PLVSOMAFRAME {
    bool m_vertical = false;
    int64_t m_x = 0;
    int64_t m_y = 0;
    int64_t m_offset = 0;
    int64_t m_extent = 0;
};

class CPlvSomaPlacement {
public:
    // Flag: the placement exists.
    static constexpr uint32_t kPlacementExist = 0x10000;

    explicit CPlvSomaPlacement(CPlvSoma* owner) : m_owner(owner) {}
    CPlvSomaPlacement(const CPlvSomaPlacement&) = delete;
    CPlvSomaPlacement& operator=(const CPlvSomaPlacement&) = delete;
    virtual ~CPlvSomaPlacement() = default;

    // Positions 0 and the four sizes -1; the flags stay.
    virtual void _Init(CPlvSoma* owner, int view);
    // The view the placement serves: the embedded placement serves view 0.
    virtual int _GetIndex() const { return 0; }
    virtual CPlvSoma* _GetOwner() const { return m_owner; }
    // Hooks of the layout step: the height and width the placement was laid out for
    // (-1: none) and the width limit it may adjust.
    virtual int32_t _GetLayoutHeight() const { return -1; }
    virtual void _SetLayoutHeight(int32_t, int32_t) {}
    virtual int32_t _GetLayoutWidth() const { return -1; }
    virtual void _AdjustLayoutLimit(int32_t&) {}

    bool _IsNew() const { return m_conSizeX < 0 && m_conSizeY < 0; }
    bool _GetPlacementExist() const { return (m_flags & kPlacementExist) != 0; }
    void _SetPlacementExist(bool exist)
    {
        m_flags = exist ? (m_flags | kPlacementExist) : (m_flags & ~kPlacementExist);
    }

    int32_t _GetHorzPos() const { return m_horzPos; }
    void _SetHorzPos(int32_t pos) { m_horzPos = pos; }
    int32_t _GetVertPos() const { return m_vertPos; }
    void _SetVertPos(int32_t pos) { m_vertPos = pos; }
    int32_t _GetConSizeX() const { return m_conSizeX; }
    void _SetConSizeX(int32_t size) { m_conSizeX = size; }
    int32_t _GetConSizeY() const { return m_conSizeY; }
    void _SetConSizeY(int32_t size) { m_conSizeY = size; }
    int32_t _GetSizeX() const { return m_sizeX; }
    void _SetSizeX(int32_t size) { m_sizeX = size; }
    int32_t _GetSizeY() const { return m_sizeY; }
    void _SetSizeY(int32_t size) { m_sizeY = size; }

    CKwzPoint _GetPos() const { return CKwzPoint(m_horzPos, m_vertPos); }
    // The content's origin inside the placement.
    CKwzPoint _GetConPt() const { return CKwzPoint(0, 0); }
    // The outer width and height, exchanged for vertical growth.
    int32_t _GetWidth(bool vertical) const { return vertical ? m_sizeY : m_sizeX; }
    int32_t _GetHeight(bool vertical) const { return vertical ? m_sizeX : m_sizeY; }
    int64_t _GetHorzEnd(bool vertical) const { return int64_t{m_horzPos} + _GetWidth(vertical); }
    int64_t _GetVertEnd(bool vertical) const { return int64_t{m_vertPos} + _GetHeight(vertical); }
    // Whether the spans [a1, a2) and [b1, b2) overlap.
    static bool __IsCollided(int64_t a1, int64_t a2, int64_t b1, int64_t b2)
    {
        return (b1 <= a1 && a1 < b2) || (a1 <= b1 && b1 < a2);
    }
    bool _IsHorzCollided(bool vertical, int64_t a1, int64_t a2) const
    {
        return __IsCollided(a1, a2, m_horzPos, _GetHorzEnd(vertical));
    }
    bool _IsVertCollided(bool vertical, int64_t a1, int64_t a2) const
    {
        return __IsCollided(a1, a2, m_vertPos, _GetVertEnd(vertical));
    }
    // The placement's position in a topic frame.
    CKwzPoint _GetFramePos(const PLVSOMAFRAME& frame) const;

private:
    CPlvSoma* m_owner;
    int32_t m_horzPos = 0;
    int32_t m_vertPos = 0;
    int32_t m_conSizeX = -1;
    int32_t m_conSizeY = -1;
    int32_t m_sizeX = -1;
    int32_t m_sizeY = -1;
    uint32_t m_flags = 0;
};
