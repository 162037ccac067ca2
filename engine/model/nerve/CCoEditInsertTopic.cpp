/*
 * Creates the field block on demand and fills it from a base topic or from another record. An
 * allocation failure shows as a null block and a false answer, not as an exception.
 */
#include "engine/model/nerve/CCoEditInsertTopic.h"

#include <new>

tagCoEditInsertTopicBackup* CCoEditInsertTopic::_PrepareBackup()
{
    if (m_backup == nullptr) {
        m_mask = 0;
        m_backup.reset(new (std::nothrow) tagCoEditInsertTopicBackup{});
    }
    return m_backup.get();
}

bool CCoEditInsertTopic::SetBaseNeuronInstUUID(const _GUID& guid, int32_t place)
{
    tagCoEditInsertTopicBackup* backup = _PrepareBackup();
    if (backup == nullptr)
        return false;
    m_mask |= COEDIT_BASE;
    backup->m_baseUUID = guid;
    // With -1 the place already in the block stays, which is 0 in a fresh one.
    if (place != -1)
        backup->m_basePlace = place;
    return true;
}

bool CCoEditInsertTopic::_CopyFrom(const CCoEditInsertTopic& other)
{
    if (other.m_backup == nullptr)
        return false;
    if (other.m_mask == 0)
        return true;
    tagCoEditInsertTopicBackup* backup = _PrepareBackup();
    if (backup == nullptr)
        return false;
    // The mask is replaced, not merged, because the whole block is overwritten with it.
    m_mask = other.m_mask;
    *backup = *other.m_backup;
    return true;
}
