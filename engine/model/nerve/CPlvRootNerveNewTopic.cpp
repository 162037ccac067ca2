// Linking one new topic alone. A pass over the whole map numbers the topics and the
// text lists in pre-order and chains the topics, the lists and the controls in that
// order; when the map was linked whole before one topic came in, and nothing else asked
// for a pass since, the new topic's share of that pass is all that differs: the topic
// and what it holds take their places between their neighbours in pre-order, and the
// numbers after them move up.
#include "engine/model/nerve/CPlvRootNerve.h"

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/list/CPlvList.h"
#include "foundation/KwzCharClass.h"

namespace {

using Node = CPlvNeuronTreeT::node_type;

// A note takes a number from every note before it in the map.
constexpr uint32_t kNoteSomaBit = 10;

// The topic just before the node in pre-order: the last of the previous sibling's
// branch, else the parent; null for the first topic of the tree.
CPlvNeuron* PreOrderPrevious(const Node* node)
{
    const Node* parent = node->parent();
    if (parent == nullptr)
        return nullptr;
    if (node->index_in_parent() == 0)
        return parent->parent() != nullptr ? *parent->get() : nullptr;
    const Node* last = parent->child_at(node->index_in_parent() - 1);
    while (!last->empty())
        last = last->child_at(last->size() - 1);
    return *last->get();
}

// The first text list the topic's link pass meets (its items' in order), or null.
CPlvList* FirstListOf(const CPlvNeuron* topic)
{
    const int32_t count = topic->_GetSomaListCount() + (topic->_GetMainSoma() != nullptr ? 1 : 0);
    for (int32_t i = 0; i < count; ++i) {
        CPlvSomaComponent* item = topic->_GetSomaAt(i);
        if (CPlvList* list = item != nullptr && item->_HasText() ? item->_GetFirstList(0) : nullptr)
            return list;
    }
    return nullptr;
}

// The first list after the topics from `from` on in the topic chain, or null.
CPlvList* FirstListFrom(CPlvNeuron* from)
{
    for (CPlvNeuron* topic = from; topic != nullptr; topic = topic->_GetNext()) {
        if (CPlvList* list = FirstListOf(topic))
            return list;
    }
    return nullptr;
}

// The last list of the map's chain when no topic after the node holds one: the last
// list of the nearest topic before it in pre-order that holds one, or null. Found from
// the new topic's place, not by walking every list of the map: a long paste links its
// topics one by one at the map's end.
CPlvList* LastListBefore(const CPlvNeuronTreeT& tree, const Node* node)
{
    while (node != nullptr) {
        CPlvNeuron* topic = PreOrderPrevious(node);
        if (topic == nullptr)
            return nullptr;
        if (CPlvList* list = FirstListOf(topic)) {
            while (list->_GetNextList() != nullptr)
                list = list->_GetNextList();
            return list;
        }
        node = tree._FindNode(topic);
    }
    return nullptr;
}

}  // namespace

void CPlvRootNerve::_OweNewTopic(CPlvNeuron* topic, bool linked)
{
    if (linked)
        m_newTopicLink._Owe(topic);
    else
        m_newTopicLink._Forget();
}

bool CPlvRootNerve::_LinkNewTopic(bool* numbers)
{
    // Controls of changed kinds are checked over the whole map, and a note would move the
    // numbers of the notes after it.
    // The topic is asked of the tree before anything of it is read: a topic taken out
    // again is no longer owed.
    CPlvNeuron* topic = m_newTopicLink._GetTopic();
    const Node* node = topic != nullptr ? _GetTree()._FindNode(topic) : nullptr;
    if (node == nullptr || !node->empty() || m_ctx.m_changedItemMask != 0 || _GetNextNerve() != nullptr ||
        topic->_SomaExist(kNoteSomaBit))
        return false;
    CPlvNeuron* previous = PreOrderPrevious(node);
    if (previous == nullptr)
        return false;

    if ((_GetUpdateFlags() & PLVNERVE_UPDATE_NEURONINFO) != 0)
        _ChainNewTopic(topic, previous);
    CPlvNeuron* next = topic->_GetNext();

    PLVCTRLLINKINFO info;
    info.m_pCtx = &m_ctx;
    // The new ids are checked against the chain's ids kept between passes, taken by one
    // walk of the chain (before the topic's controls go in) when none stand.
    if (!m_chainIDIndex._Stands())
        m_chainIDIndex._Take(m_ctx.m_linkHead);
    info.m_chainIDs._UseIndex(&m_chainIDIndex);
    for (int i = 0; i < 5; ++i)
        info.m_nBaseNumbers[i] = m_ctx.m_options._GetBaseNumber(i);
    CPlvList* after = FirstListFrom(next);
    info.m_pLastList = after != nullptr ? after->_GetPrevList() : LastListBefore(_GetTree(), node);
    info.m_nNextListID = after != nullptr              ? after->_GetListID()
                         : info.m_pLastList != nullptr ? info.m_pLastList->_GetListID() + 1
                                                       : 0;
    const uint32_t firstID = info.m_nNextListID;

    // The topic's controls go between the last control before it and the next topic.
    CPlvCtrl* nextCtrl = next != nullptr ? static_cast<CPlvCtrl*>(static_cast<CPlvSomaComponent*>(next)) : nullptr;
    CPlvCtrl* tail = m_ctx.m_linkTail;
    m_ctx.m_linkTail = nextCtrl != nullptr ? nextCtrl->_GetChainPrev() : tail;
    if (topic->_GetInstUUID() == _GUID{})
        topic->_SetInstUUID(PlvCreateGUID());
    const bool changed = topic->_ValidateID(&info);
    if (nextCtrl != nullptr) {
        m_ctx.m_linkTail->_SetNextLink(nextCtrl);
        nextCtrl->_SetPrevLink(m_ctx.m_linkTail);
        m_ctx.m_linkTail = tail;
    }
    // An id written into the chain while the topic went in leaves the kept ids behind.
    if (!m_chainIDIndex._Stands())
        m_chainIDIndex._Forget();
    if (after != nullptr && info.m_nNextListID != firstID)
        after->_FollowNewLists(info.m_pLastList, info.m_nNextListID - firstID);
    if (changed)
        _SetInvalidMapChildNeuron(topic, PLVNERVE_UPDATE_INVALID);
    _ClearUpdateFlags(PLVNERVE_UPDATE_INVALID | PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING);
    const bool lists = info.m_nNextListID != firstID;
    *numbers =
        m_newTopicLink._IsNumbered() || _NumbersAnything(topic, lists ? FirstListOf(topic) : nullptr, info.m_pLastList);
    return true;
}

void CPlvRootNerve::_ChainNewTopic(CPlvNeuron* topic, CPlvNeuron* previous)
{
    CPlvNeuron* next = previous->_GetNext();
    previous->_SetNext(topic);
    topic->_SetNext(next);
    uint32_t id = previous->_GetNeuronID();
    for (CPlvNeuron* at = topic; at != nullptr; at = at->_GetNext())
        at->_SetNeuronID(++id);
    _ClearUpdateFlags(PLVNERVE_UPDATE_NEURONINFO);
}
