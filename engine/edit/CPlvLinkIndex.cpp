/*
 * Reads the links of a container's tree in one pass and later answers from hash maps instead of
 * walking the map again. The constructor files pointers under the GUIDs read at that moment; the
 * lookups then test each stored entry against the live tree. Items to be deleted later wait in a
 * separate list until _TakeUnmatched hands it over.
 */
#include "engine/edit/CPlvLinkIndex.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

CPlvLinkIndex::CPlvLinkIndex(CPlvNerve* nerve) : m_nerve(nerve)
{
    for (CPlvNeuron* topic : nerve->_Neurons()) {
        // emplace keeps the first entry, so of two topics with the same instance GUID the one met
        // first is the one _FindTopic answers.
        m_topics.emplace(PLVGUIDKEY(topic->_GetInstUUID()), topic);
        const int32_t count = topic->_GetSomaCount(0);
        // Position 0 is not looked at; a topic whose count is 1 adds no links.
        for (int32_t index = 1; index < count; ++index) {
            CPlvSomaComponent* item = topic->_GetSomaAt(index);
            if (item == nullptr)
                continue;
            if (item->_GetCtrlID() == PLVCTRLID_RELATIONSHIP) {
                // The cast confirms the class behind the control id. The static_casts in the
                // lookups below rely on nothing else being stored.
                if (auto* relationship = dynamic_cast<CPlvSomaRelationship*>(item))
                    m_relationships[PLVGUIDKEY(relationship->_GetEndNeuronUUID())].push_back({topic, item});
            } else if (item->_GetCtrlID() == PLVCTRLID_CALLOUT) {
                if (auto* callout = dynamic_cast<CPlvSomaCallout*>(item))
                    m_callouts[PLVGUIDKEY(callout->_GetCalloutUUID())].push_back({topic, item});
            }
        }
    }
}

bool CPlvLinkIndex::_IsLive(const LINK& link) const
{
    // Both are compared as addresses first: a topic that left the tree is not looked at.
    return m_nerve->_GetTree()._FindNode(link.m_owner) != nullptr &&
           link.m_owner->_FindSomaComponentPos(link.m_item) >= 0;
}

CPlvNeuron* CPlvLinkIndex::_FindTopic(const _GUID& guid) const
{
    auto found = m_topics.find(PLVGUIDKEY(guid));
    if (found == m_topics.end() || m_nerve->_GetTree()._FindNode(found->second) == nullptr)
        return nullptr;
    return found->second;
}

std::vector<CPlvLinkIndex::LINK> CPlvLinkIndex::_RelationshipsTo(const _GUID& guid) const
{
    // The end is read from the item again because the key dates from the build. A relationship
    // turned from A to B since then is dropped under A, and is not found under B either.
    return _LiveLinks(m_relationships, guid, [](CPlvSomaComponent* item) {
        return static_cast<CPlvSomaRelationship*>(item)->_GetEndNeuronUUID();
    });
}

std::vector<CPlvLinkIndex::LINK> CPlvLinkIndex::_CalloutsOf(const _GUID& guid) const
{
    return _LiveLinks(m_callouts, guid,
                      [](CPlvSomaComponent* item) { return static_cast<CPlvSomaCallout*>(item)->_GetCalloutUUID(); });
}

std::vector<CPlvLinkIndex::LINK> CPlvLinkIndex::_TakeUnmatched()
{
    std::vector<LINK> taken;
    // The swap empties the member first, so items marked while the caller deletes these collect
    // for the next call.
    taken.swap(m_unmatched);
    // Only what is still in the map is handed out.
    std::erase_if(taken, [this](const LINK& link) { return !_IsLive(link); });
    return taken;
}
