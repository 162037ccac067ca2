#include "engine/model/CPlvSomaComponent.h"

CPlvSomaComponent::~CPlvSomaComponent() = default;

uint32_t CPlvSomaComponent::_GetItemID() const
{
    return m_itemID;
}

void CPlvSomaComponent::_SetItemID(uint32_t id)
{
    m_itemID = id;
}

CPlvSoma* CPlvSomaComponent::_AsSoma()
{
    return nullptr;
}
