// The topic index of an undo run, made for the GUID and the topic id.
#include "engine/undo/topic/CPlvTopicIndex.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"

template <class KeyKind>
CPlvNeuron* CPlvTopicIndex<KeyKind>::_Find(CPlvNerve* nerve, const Key& key)
{
    if (nerve == nullptr)
        return nullptr;
    const bool fresh = nerve != m_nerve;
    if (fresh)
        Build(nerve);
    if (CPlvNeuron* topic = Answer(key))
        return topic;
    if (fresh)
        return nullptr;
    Build(nerve);
    return Answer(key);
}

template <class KeyKind>
void CPlvTopicIndex<KeyKind>::_Drop()
{
    m_nerve = nullptr;
    m_topics.clear();
    m_shared.clear();
}

template <class KeyKind>
void CPlvTopicIndex<KeyKind>::Build(CPlvNerve* nerve)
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
        if (!m_topics.emplace(KeyKind::Of(*topic), topic).second)
            m_shared.insert(KeyKind::Of(*topic));
    }
}

template <class KeyKind>
CPlvNeuron* CPlvTopicIndex<KeyKind>::Answer(const Key& key) const
{
    return m_shared.count(key) != 0 ? KeyKind::Walk(m_nerve, key) : Lookup(key);
}

template <class KeyKind>
CPlvNeuron* CPlvTopicIndex<KeyKind>::Lookup(const Key& key) const
{
    auto found = m_topics.find(key);
    if (found == m_topics.end())
        return nullptr;
    // The tree's own index tells whether the pointer still names one of its topics
    // without following it; only then is the topic read.
    CPlvNeuron* topic = found->second;
    if (m_nerve->_GetTree()._FindNode(topic) == nullptr || !(KeyKind::Of(*topic) == key))
        return nullptr;
    return topic;
}

template class CPlvTopicIndex<PlvTopicGuidKey>;
template class CPlvTopicIndex<PlvTopicIDKey>;
