/*
 * Resets a placement to its unplaced state and turns its position into a point in a topic's frame.
 */
#include "engine/model/soma/CPlvSomaPlacement.h"

void CPlvSomaPlacement::_Init(CPlvSoma* owner, int)
{
    m_owner = owner;
    m_horzPos = 0;
    m_vertPos = 0;
    m_conSizeX = -1;
    m_conSizeY = -1;
    m_sizeX = -1;
    m_sizeY = -1;
}

CKwzPoint CPlvSomaPlacement::_GetFramePos(const PLVSOMAFRAME& frame) const
{
    // Extent 1000, offset 100, m_vertPos 50 and m_sizeY 200 give x = m_x + 650.
    if (frame.m_vertical)
        return CKwzPoint(frame.m_x + frame.m_extent - frame.m_offset - m_vertPos - _GetWidth(true),
                         frame.m_y + m_horzPos);
    return CKwzPoint(frame.m_x + m_horzPos, frame.m_y + frame.m_offset + m_vertPos);
}
