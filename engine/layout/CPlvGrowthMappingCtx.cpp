/*
 * Carries the state of one layout pass and supplies its save and restore halves.
 * _SetGrowthMappingCtx binds the pass to a sequence and a rectangle that it holds by pointer; the
 * store and restore pairs then let a caller try a step and put back the flags, the rectangle's
 * contents or the quadrant. Each restore expects a save context that its matching store has
 * filled.
 */
#include "engine/layout/CPlvGrowthMappingCtx.h"

void CPlvGrowthMappingCtx::_SetGrowthMappingCtx(uint32_t outerDirection, uint32_t outerSide, uint32_t direction,
                                                node_type* sequence, CKwzRect* rect, uint16_t masterType,
                                                uint16_t level, uint16_t nodeLevel, CKwzPoint* positionHint)
{
    m_outerDirection = outerDirection;
    m_outerSide = outerSide;
    m_direction = direction;
    m_sequence = sequence;
    m_rect = rect;
    m_masterType = masterType;
    m_level = level;
    m_nodeLevel = nodeLevel;
    m_positionHint = positionHint;
    m_stopNeuron = nullptr;
    m_cacheSplitNeuron = nullptr;
}

void CPlvGrowthMappingCtx::_StoreMappingCtx(CPlvGrowthMappingCtx& save, CKwzRect* rect) const
{
    save.m_flags = m_flags;
    // The rectangle goes to the caller's copy, not into save: save.m_rect is not touched, and a
    // null rect saves the flags alone.
    if (rect != nullptr && m_rect != nullptr)
        *rect = *m_rect;
}

void CPlvGrowthMappingCtx::_RestoreMappingCtx(const CPlvGrowthMappingCtx& save, const CKwzRect* rect)
{
    m_flags = save.m_flags;
    if (rect != nullptr && m_rect != nullptr)
        *m_rect = *rect;
}

void CPlvGrowthMappingCtx::_StoreQuadrant(CPlvGrowthMappingCtx& save) const
{
    save.m_quadrant = m_quadrant;
    save.m_shiftPt = m_shiftPt;
}

void CPlvGrowthMappingCtx::_RestoreQuadrant(const CPlvGrowthMappingCtx& save)
{
    m_quadrant = save.m_quadrant;
    m_shiftPt = save.m_shiftPt;
}

void CPlvGrowthMappingCtx::_SetShift(uint8_t quadrant, const CKwzPoint* point)
{
    m_quadrant = quadrant;
    if (point != nullptr)
        m_shiftPt = *point;
}

uint32_t CPlvGrowthMappingCtx::_GrowthDirectionSide() const
{
    const uint32_t side = PlvGrowthSide(m_direction);
    // The half flags count only on a split side, and right wins if both halves are set: direction
    // 0x100 has side 0, so flag 0x10 alone gives 1, while 0x102 stays 2 whatever the flags.
    if (side == PLVSIDE_SPLIT_HORZ) {
        if ((m_flags & PLVGROWTH_RIGHT_HALF) != 0)
            return PLVSIDE_RIGHT;
        return (m_flags & PLVGROWTH_LEFT_HALF) != 0 ? PLVSIDE_LEFT : PLVSIDE_SPLIT_HORZ;
    }
    if (side == PLVSIDE_SPLIT_VERT) {
        if ((m_flags & PLVGROWTH_LOWER_HALF) != 0)
            return PLVSIDE_DOWN;
        return (m_flags & PLVGROWTH_UPPER_HALF) != 0 ? PLVSIDE_UP : PLVSIDE_SPLIT_VERT;
    }
    return side;
}
