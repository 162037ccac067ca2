#include "engine/format/CPlvTextUpdate.h"

bool CPlvTextUpdate::_Prepare(const CPlvListPos& pos, uint32_t removed, uint32_t inserted)
{
    if (pos._GetList() == nullptr || pos._GetPara() == nullptr)
        return false;
    m_pos = pos;
    m_removed = removed;
    m_inserted = inserted;
    return true;
}

void CPlvTextUpdate::_Finish(bool changed)
{
    // Lines before the one holding the change keep their starts: the paragraph is laid
    // out again from there (and the line before, which may now take text), not from 0.
    if (changed && m_pos._GetList() != nullptr)
        m_pos._InvalidatePos(nullptr, true);
}
