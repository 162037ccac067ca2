/*
 * Resets a topic's layout record for one view, the base part first and then its points, so that no
 * coordinate of an earlier layout survives.
 */
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"

void PLVMAPPINGDATANEURON::MappingDataInit(CPlvDiagrams* diagrams, int32_t horz, int32_t vert, uint32_t flags)
{
    PLVMAPPINGDATA::MappingDataInit(this, diagrams, horz, vert, flags);
    const CKwzPoint origin(0, 0);
    for (CKwzPoint& point : m_fiberPt)
        point = origin;
    for (CKwzPoint& point : m_collapsePt)
        point = origin;
    m_calloutTailPt = origin;
    m_nodeOffset = origin;
    m_moveZonePt = origin;
}
