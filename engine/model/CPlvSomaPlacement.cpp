/*
 * Resets a placement's position and sizes and switches its exist bit.
 */
#include "engine/model/CPlvSomaPlacement.h"

// m_state is left alone, so a computed placement does not become new again.
void CPlvSomaPlacement::_ResetPlacement()
{
    m_horzPos = 0;
    m_vertPos = 0;
    m_conSizeX = -1;
    m_conSizeY = -1;
    m_sizeX = -1;
    m_sizeY = -1;
}

void CPlvSomaPlacement::_SetPlacementExist(bool exist)
{
    if (exist)
        m_state |= kPlacementExist;
    else
        m_state &= ~kPlacementExist;
}
