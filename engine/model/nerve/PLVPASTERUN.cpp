/*
 * Answers the lookups of one paste from hash indexes over the caller's two lists. Each Find method
 * first runs the matching Sync method, which enters whatever was appended since the last lookup,
 * and then turns a stored position into an entry pointer. Positions are kept rather than
 * addresses, so a list may reallocate between lookups, but a returned pointer lasts only until its
 * list grows again.
 */
#include "engine/model/nerve/PLVPASTERUN.h"

#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"

uint32_t PLVPASTERUN::PasteMode() const
{
    return ctx != nullptr ? ctx->_GetPasteMode() : 0;
}

void PLVPASTERUN::SyncCopies()
{
    // With 3 entries indexed and 5 in the list, only entries 3 and 4 are entered. The counter
    // never goes back, so entries must not be removed or reordered during the run.
    for (; copies != nullptr && m_copiesIndexed < copies->size(); ++m_copiesIndexed) {
        if (const CPlvNeuron* topic = (*copies)[m_copiesIndexed].m_neuron)
            m_byCopyID.emplace(topic->_GetNeuronID(), m_copiesIndexed);
    }
}

void PLVPASTERUN::SyncRelations()
{
    for (; relations != nullptr && m_relationsIndexed < relations->size(); ++m_relationsIndexed) {
        const CPlvNerve::COPYRELATIONSHIPITEM& entry = (*relations)[m_relationsIndexed];
        // emplace leaves an existing key alone, which is what makes the first entry win; the end
        // index below collects every position instead.
        m_bySource.emplace(entry.m_source, m_relationsIndexed);
        m_byEnd[PLVGUIDKEY(entry.m_endUUID)].push_back(m_relationsIndexed);
        const CPlvNeuron* topic = entry.m_source != nullptr ? entry.m_source->_GetParentNeuron() : nullptr;
        if (topic != nullptr)
            m_bySourceItem.emplace(std::make_pair(PLVGUIDKEY(topic->_GetInstUUID()), entry.m_source->_GetItemID()),
                                   m_relationsIndexed);
    }
}

CPlvNerve::COPYNEURON* PLVPASTERUN::FindCopy(uint32_t copyID)
{
    SyncCopies();
    auto found = m_byCopyID.find(copyID);
    return found != m_byCopyID.end() ? &(*copies)[found->second] : nullptr;
}

CPlvNerve::COPYRELATIONSHIPITEM* PLVPASTERUN::FindSource(const CPlvSomaRelationship* source)
{
    SyncRelations();
    auto found = m_bySource.find(source);
    return found != m_bySource.end() ? &(*relations)[found->second] : nullptr;
}

const std::vector<std::size_t>* PLVPASTERUN::FindEnds(const _GUID& endUUID)
{
    SyncRelations();
    auto found = m_byEnd.find(PLVGUIDKEY(endUUID));
    return found != m_byEnd.end() ? &found->second : nullptr;
}

CPlvNerve::COPYRELATIONSHIPITEM* PLVPASTERUN::FindSourceItem(const _GUID& topic, uint32_t itemID)
{
    SyncRelations();
    auto found = m_bySourceItem.find(std::make_pair(PLVGUIDKEY(topic), itemID));
    return found != m_bySourceItem.end() ? &(*relations)[found->second] : nullptr;
}
