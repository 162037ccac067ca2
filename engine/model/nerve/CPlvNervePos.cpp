/*
 * Orders positions by topic within one container and by id across containers; null and real
 * containers stay unordered.
 */
#include "engine/model/nerve/CPlvNervePos.h"

#include "engine/model/nerve/CPlvNerve.h"

bool CPlvNervePos::operator<(const CPlvNervePos& other) const
{
    if (m_nerve == other.m_nerve)
        return _GetNeuronPos() < other._GetNeuronPos();
    if (m_nerve == nullptr || other.m_nerve == nullptr)
        return false;
    return m_nerve->_GetNerveID() < other.m_nerve->_GetNerveID();
}
