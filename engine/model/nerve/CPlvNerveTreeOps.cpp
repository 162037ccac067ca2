// The branch container's side of inserting and deleting topics: the tree operations
// wrapped with the topic's container, its invalidation, the container's pending-update
// bits and the notices to the topic's items.
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"

namespace {
// Topic numbering and chain are stale; with a topic inside an outline, numbering too.
constexpr uint32_t kStructureChanged = PLVNERVE_UPDATE_NEURONINFO;
constexpr uint32_t kOutlineStructureChanged = PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_NUMBERING;

// The tree changes, with or without the update bits that a context brings: the next link
// pass links the whole map.
void ForgetNewTopic(CPlvNerve& nerve)
{
    if (CPlvRootNerve* root = nerve._GetRootNerve())
        root->_ForgetNewTopic();
}

// Destroys the central topic with its branch and puts the topic in its place: first
// among the top-level topics, whatever others the map has.
void ReplaceHeadNeuron(CPlvNerve& nerve, CPlvNeuron* topic)
{
    if (CPlvNeuron* head = nerve._GetHeadNeuron())
        nerve._DeleteNeuron(nullptr, head, 1, nullptr);
    CPlvNerve::CPlvNeuronTreeType& tree = nerve._GetTree();
    tree._InsertChild(tree._GetRootNode(), 0, topic);
}
}  // namespace

void CPlvNerve::_InsertNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* base, CPlvNeuron* topic, int position,
                              CPlvNeuronTreeType* branches)
{
    // A topic already in the map would stand in it twice (and be destroyed twice).
    if (topic == nullptr || m_tree._FindNode(topic) != nullptr)
        return;
    ForgetNewTopic(*this);
    if (position == 0) {
        ReplaceHeadNeuron(*this, topic);
    } else {
        if (!m_tree._Insert(ctx, base, topic, position))
            return;
        // A topic deleted without children leaves an empty tree of branches: there is
        // nothing to graft, and the topic must still be set up.
        if (branches != nullptr && !branches->empty() && !m_tree._TransformTree(ctx, topic, branches, 1))
            return;
    }
    topic->_SetParentNerve(this);
    topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    if (ctx != nullptr)
        _AddUpdateFlags(kStructureChanged, 0, ctx);
    _NotifySomaRange(ctx, topic, 0, topic->_GetSomaCount(0), PLVSOMA_ATTACHED);
}

bool CPlvNerve::_InsertNeuronFromSerialize(CPlvRootNerveCtx* ctx, CPlvNeuronTreeType::iterator& child,
                                           CPlvNeuron* parent, CPlvNeuron* topic, int position,
                                           CPlvNeuronTreeType::iterator& inserted)
{
    ForgetNewTopic(*this);
    if (position == 0) {
        if (topic == nullptr || m_tree._FindNode(topic) != nullptr)
            return false;
        ReplaceHeadNeuron(*this, topic);
        child = inserted = m_tree.begin();
    } else if (!m_tree._InsertFromSerialize(ctx, child, parent, topic, position, inserted)) {
        return false;
    }
    topic->_SetParentNerve(this);
    topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    if (ctx != nullptr)
        _AddUpdateFlags(kStructureChanged, 0, ctx);
    return true;
}

bool CPlvNerve::_DeleteNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, signed char destroy,
                              CPlvNeuronTreeType* branches)
{
    if (m_tree._FindNode(topic) == nullptr)
        return false;
    ForgetNewTopic(*this);
    // Asked before the topic's data is reset, which cuts it from its parent topic.
    const bool inOutline = topic->_GetOutlineRootNeuron() != nullptr;
    CPlvNeuron* parent = topic->_GetParentNeuron();
    if (destroy != 0)
        m_tree._DeleteNodeData(this, ctx, topic, 1);
    if (ctx != nullptr)
        _AddUpdateFlags(inOutline ? kOutlineStructureChanged : kStructureChanged, 0, ctx);
    const bool deleted = destroy != 0 || branches == nullptr ? m_tree._DeleteNode(ctx, topic, destroy)
                                                             : m_tree._TransformTree(ctx, topic, branches, 0);
    if (!deleted || ctx == nullptr)
        return deleted;
    // A topic gone from the map is a change to save, though no text is laid out anew for
    // it: nothing else marks the sheet changed.
    _SetSheetModified(1);
    // The parent's branch closes up where the topic stood: marked as an inserted topic is,
    // it has the views lay the map out and draw it at once, before they keep the
    // selection in view.
    if (parent != nullptr && m_tree._FindNode(parent) != nullptr)
        parent->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    return true;
}
