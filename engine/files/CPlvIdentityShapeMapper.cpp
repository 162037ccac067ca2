/*
 * Passes ids through unchanged in both directions, while counts and used ids are merely recorded
 * per kind. A kind outside the arrays is ignored when set and answers 0 or false when asked, which
 * keeps the indexing in range.
 */
#include "engine/files/CPlvIdentityShapeMapper.h"

PRESULT CPlvIdentityShapeMapper::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

IKwzShapeMapperCtx* CPlvIdentityShapeMapper::GetCtx(uint32_t level)
{
    // Both levels are this one object, so they share the counts and the used ids.
    return level <= 1 ? this : nullptr;
}

uint32_t CPlvIdentityShapeMapper::GetIDMapCount(uint32_t kind)
{
    return kind < kKinds ? m_counts[kind] : 0;
}

void CPlvIdentityShapeMapper::SetIDMapCount(uint32_t kind, uint32_t count)
{
    if (kind < kKinds)
        m_counts[kind] = count;
}

uint32_t CPlvIdentityShapeMapper::GetID(uint32_t, uint32_t fileId)
{
    return fileId;
}

uint32_t CPlvIdentityShapeMapper::GetIndex(uint32_t, uint32_t id)
{
    return id;
}

void CPlvIdentityShapeMapper::OnParagraph(uint32_t, CPlvPara*) {}

void CPlvIdentityShapeMapper::AddID(uint32_t kind, uint32_t id)
{
    if (kind < kKinds)
        m_used[kind].insert(id);
}

bool CPlvIdentityShapeMapper::_IsUsed(uint32_t kind, uint32_t id) const
{
    return kind < kKinds && m_used[kind].count(id) != 0;
}
