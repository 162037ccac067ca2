// Taking a topic's branch out of its map, putting it back and freeing it.
#include "engine/undo/topic/CPlvHeldBranch.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

void CPlvHeldBranch::_SaveAnchor(CPlvNerve* nerve, CPlvNeuron* topic)
{
    m_root = nerve->_GetRootNerve();
    m_anchor = nerve->_GetSiblingPrevNeuron(topic);
    m_relation = kAfterAnchor;
    if (m_anchor == nullptr) {
        m_anchor = topic->_GetParentNeuron();
        m_relation = kFirstChild;
    }
}

bool CPlvHeldBranch::_Take(CPlvMarker* marker, const CPlvNervePos& position)
{
    CPlvNerve* nerve = position._GetNerve();
    CPlvNeuron* topic = position._GetNeuron();
    if (m_topic != nullptr || marker == nullptr || nerve == nullptr || topic == nullptr ||
        nerve->_GetTree()._FindNode(topic) == nullptr)
        return false;
    _SaveAnchor(nerve, topic);
    if (!marker->_DeleteNeuron(CPlvNervePos(nerve, topic, 0), &m_descendants))
        return false;
    m_topic = topic;
    return true;
}

bool CPlvHeldBranch::_PutBack(CPlvNerve* nerve, CPlvNeuron* fallback)
{
    CPlvNeuron* anchor = m_anchor != nullptr ? m_anchor : fallback;
    // The anchor is a live pointer: it is looked up among the container's topics before
    // it is followed, so an anchor that left the map fails the step.
    if (m_topic == nullptr || nerve == nullptr || nerve->_GetTree()._FindNode(anchor) == nullptr)
        return false;
    const int relation = m_anchor != nullptr ? m_relation : kFirstChild;
    nerve->_InsertNeuron(nerve->_GetRootNerveCtx(), anchor, m_topic, relation,
                         m_descendants.empty() ? nullptr : &m_descendants);
    // The descendants graft under the topic whenever the topic is placed: none of them
    // can stand in the map while they are held here.
    if (nerve->_GetTree()._FindNode(m_topic) == nullptr)
        return false;
    m_descendants.clear();
    m_topic = nullptr;
    return true;
}

void CPlvHeldBranch::_Free()
{
    if (m_topic == nullptr)
        return;
    CPlvRootNerveCtx* ctx = m_root != nullptr ? m_root->_GetRootNerveCtx() : nullptr;
    for (auto it = m_descendants.pre_order_begin(); it != m_descendants.pre_order_end(); ++it) {
        if (CPlvNeuron* topic = *it) {
            topic->_SetParentNerve(nullptr);
            topic->_ResetNeuronData(ctx);
        }
    }
    m_descendants._Destroy(ctx);
    m_topic->_SetParentNerve(nullptr);
    m_topic->_ResetNeuronData(ctx);
    m_topic->_ReleaseCtrl(ctx);
    delete m_topic;
    m_topic = nullptr;
}
