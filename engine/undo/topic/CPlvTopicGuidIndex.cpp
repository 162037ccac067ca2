// The GUID index of one undo or redo run.
#include "engine/undo/topic/CPlvTopicGuidIndex.h"

#include <cstring>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/CPlvUndoManager.h"

std::size_t CPlvTopicGuidIndex::Hash::operator()(const _GUID& guid) const
{
    // Instance GUIDs are random in every part; two words of them spread well.
    uint64_t low = 0;
    uint64_t high = 0;
    std::memcpy(&low, &guid, sizeof low);
    std::memcpy(&high, reinterpret_cast<const unsigned char*>(&guid) + sizeof low, sizeof high);
    return static_cast<std::size_t>(low ^ (high * 0x9E3779B97F4A7C15ull));
}

void CPlvTopicGuidIndex::Build(CPlvNerve* nerve)
{
    _Drop();
    m_nerve = nerve;
    const auto& tree = nerve->_GetTree();
    m_topics.reserve(tree._GetNeuronCount());
    for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
        CPlvNeuron* topic = *it;
        if (topic == nullptr)
            continue;
        // The first in pre-order stays, as the map's lookup answers.
        if (!m_topics.emplace(topic->_GetInstUUID(), topic).second)
            m_shared.insert(topic->_GetInstUUID());
    }
}

CPlvNeuron* CPlvTopicGuidIndex::Lookup(const _GUID& guid) const
{
    auto found = m_topics.find(guid);
    if (found == m_topics.end())
        return nullptr;
    // The tree's own index tells whether the pointer still names one of its topics
    // without following it; only then is the topic read.
    CPlvNeuron* topic = found->second;
    if (m_nerve->_GetTree()._FindNode(topic) == nullptr || !(topic->_GetInstUUID() == guid))
        return nullptr;
    return topic;
}

CPlvNeuron* CPlvTopicGuidIndex::_Find(CPlvNerve* nerve, const _GUID& guid)
{
    if (nerve == nullptr)
        return nullptr;
    bool fresh = false;
    if (nerve != m_nerve) {
        Build(nerve);
        fresh = true;
    }
    if (m_shared.count(guid) != 0)
        return nerve->_GetNeuronWithInstID(guid);
    if (CPlvNeuron* topic = Lookup(guid))
        return topic;
    if (fresh)
        return nullptr;
    Build(nerve);
    if (m_shared.count(guid) != 0)
        return nerve->_GetNeuronWithInstID(guid);
    return Lookup(guid);
}

void CPlvTopicGuidIndex::_Drop()
{
    m_nerve = nullptr;
    m_topics.clear();
    m_shared.clear();
}

CPlvNeuron* PlvUndoFindTopic(IPlvMarker* marker, CPlvNerve* nerve, const _GUID& guid)
{
    if (nerve == nullptr)
        return nullptr;
    // Recording is suspended during a run, so the manager comes from the sheet.
    IPlvSheet* sheet = marker != nullptr ? marker->_GetSheet() : nullptr;
    auto* undo = sheet != nullptr ? dynamic_cast<CPlvUndoManager*>(sheet->GetUndoManager()) : nullptr;
    if (undo == nullptr || undo->GetState() == PLVUNDO_IDLE)
        return nerve->_GetNeuronWithInstID(guid);
    return undo->_GetTopicIndex()._Find(nerve, guid);
}
