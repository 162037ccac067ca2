/*
 * Keeps a held id and its manager reference in step: both ways of assigning and the destructor end
 * in _AssignDirect, which releases the old id first.
 */
#include "engine/model/sign/CPlvBinData.h"

#include "engine/book/IPlvBinDataManager.h"
#include "params/sets/PlvBinDataManagerSlot.h"

CPlvBinData::~CPlvBinData()
{
    _AssignDirect(0);
}

bool CPlvBinData::_Assign(uint32_t id)
{
    IPlvBinDataManager* manager = GetMan();
    // The new reference is taken before the old one goes, so reassigning the held id never leaves
    // its data unreferenced.
    return _AssignDirect(id != 0 && manager != nullptr ? manager->AddRefData(id) : 0);
}

bool CPlvBinData::_AssignDirect(uint32_t id)
{
    if (m_id != 0) {
        if (IPlvBinDataManager* manager = GetMan())
            manager->ReleaseData(m_id);
    }
    m_id = id;
    return m_id != 0;
}

bool CPlvBinData::IsEquivalent(uint32_t id) const
{
    IPlvBinDataManager* manager = GetMan();
    return manager != nullptr ? manager->IsEquivalent(m_id, id) : m_id == id;
}

IPlvBinDataManager* CPlvBinData::GetMan()
{
    return PlvGetBinDataManager();
}
