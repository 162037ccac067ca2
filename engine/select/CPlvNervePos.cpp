// Tree moves of a map position, its saved form by ids and its repair after topics or
// items are inserted or removed.
#include "engine/model/nerve/CPlvNervePos.h"

#include <algorithm>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/CPlvCtrl.h"

namespace {

// The position of the control that holds the container; null container when none.
CPlvNervePos HolderOf(const CPlvNerve* nerve)
{
    // Each link of this chain may be missing: the outermost container has no control around it,
    // and that null result is what ends the climb in _GetCtrlPath.
    CPlvCtrl* ctrl = nerve != nullptr ? nerve->_GetParentCtrl() : nullptr;
    CPlvNeuron* topic = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    if (topic == nullptr)
        return CPlvNervePos();
    const int32_t index = topic->_FindSomaComponentPos(ctrl->_GetOwnerSoma());
    // A control whose item is not found in the topic counts as lying in the main text box, because
    // the -1 of the search is raised to 0.
    return CPlvNervePos(topic->_GetParentNerve(), topic, std::max(index, 0));
}

// The topic one step by the relation reaches: along the order, the sibling, the parent.
CPlvNeuron* StepTopic(const CPlvNeuron* topic, int order, int relation, bool flag, bool forward)
{
    // The order and the flag matter only to the order relation, and the parent relation gives the
    // same topic in both directions. An unknown relation yields null, which the callers treat as
    // no step.
    switch (relation) {
        case PLVNERVEPOS_ORDER:
            return forward ? topic->_GetNextNeuron(order, flag) : topic->_GetPrevNeuron(order, flag);
        case PLVNERVEPOS_SIBLING: return forward ? topic->_GetSiblingNextNeuron() : topic->_GetSiblingPrevNeuron();
        case PLVNERVEPOS_PARENT: return topic->_GetParentNeuron();
        default: return nullptr;
    }
}

}  // namespace

bool CPlvNervePos::_IsHead() const
{
    return m_neuron != nullptr && m_neuron->_IsHead();
}

bool CPlvNervePos::_IsLast() const
{
    return m_neuron != nullptr && m_neuron->_IsLast();
}

bool CPlvNervePos::_MoveToHead()
{
    CPlvNeuron* head = m_nerve != nullptr ? m_nerve->_GetHeadNeuron() : nullptr;
    if (head == nullptr)
        return false;
    m_neuron = head;
    m_index = 0;
    return true;
}

// Works on a topic position made from this one and writes it back only after the step succeeded,
// so a failure changes nothing.
bool CPlvNervePos::_ChildPos(int flags)
{
    CPlvNeuronPos pos = _GetNeuronPos();
    if (!pos._ChildPos(flags))
        return false;
    _SetNeuronPos(pos);
    return true;
}

// Enters the earlier topic from behind, at its caret end, so that stepping back goes on from its
// last item. On failure the position stays where it was.
bool CPlvNervePos::_PrevNeuron(int order, int relation, bool plain)
{
    if (m_neuron == nullptr || m_neuron->_IsHead())
        return false;
    CPlvNeuron* topic = StepTopic(m_neuron, order, relation, plain, false);
    if (topic == nullptr)
        return false;
    m_neuron = topic;
    m_index = static_cast<int32_t>(topic->_GetCaretEnd());
    return true;
}

bool CPlvNervePos::_NextNeuron(int order, int relation, bool all)
{
    if (m_neuron == nullptr)
        return false;
    // The test depends on the relation: climbing to the parent stops at the head topic, while
    // moves along the order or the siblings stop at the last one.
    if (relation == PLVNERVEPOS_PARENT ? m_neuron->_IsHead() : m_neuron->_IsLast())
        return false;
    CPlvNeuron* topic = StepTopic(m_neuron, order, relation, all, true);
    // The result is stored before it is checked, so a step that finds no topic leaves the position
    // with a null topic and index 0, unlike _PrevNeuron.
    m_neuron = topic;
    m_index = 0;
    return topic != nullptr;
}

bool CPlvNervePos::_StepNext(bool withinTopic, bool all)
{
    if (!withinTopic)
        return _NextNeuron(PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER, all);
    // The caret end itself can be reached. With a caret end of 2, index 1 steps to 2 and the next
    // call returns false. The sign is tested first because a negative index would turn into a huge
    // value in the unsigned comparison.
    if (m_neuron == nullptr || m_index < 0 || static_cast<uint32_t>(m_index) >= m_neuron->_GetCaretEnd())
        return false;
    ++m_index;
    return true;
}

bool CPlvNervePos::_StepPrev(bool withinTopic, bool plain)
{
    if (!withinTopic)
        return _PrevNeuron(PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER, plain);
    if (m_neuron == nullptr || m_index <= 0)
        return false;
    --m_index;
    return true;
}

// Reads the head topic from root at once, so callers must have ruled out a null root.
void CPlvNervePos::_SetMapStart(CPlvRootNerve* root)
{
    _Set(root, root->_GetHeadNeuron(), 0);
}

// Resolves by instance ids. In strict mode a place that cannot be found gives false and leaves the
// position alone; otherwise the position goes to the map's start and the call still succeeds.
bool CPlvNervePos::_FromInstPos(CPlvRootNerve* root, const tagPLVNERVEINSTPOS& saved, bool strict)
{
    if (root == nullptr)
        return false;
    root->_UpdateLink();
    CPlvNerve* nerve = root->_GetNerveWithInstID(saved.m_nerveUUID);
    CPlvNeuron* topic = nerve != nullptr ? nerve->_GetNeuronWithInstID(saved.m_neuronUUID) : nullptr;
    int32_t index = -1;
    // Container, topic and item must all be found; the item lookup also supplies the index.
    if (topic == nullptr || topic->_GetSomaWithInstID(saved.m_itemID, &index) == nullptr) {
        if (strict)
            return false;
        _SetMapStart(root);
        return true;
    }
    _Set(nerve, topic, index);
    if (!strict) {
        CPlvNeuronPos pos = _GetNeuronPos();
        pos._ClampToCaretEnd(true);
        _SetNeuronPos(pos);
    }
    return true;
}

bool CPlvNervePos::_FromTopicPos(CPlvRootNerve* root, const tagPLVNERVEPOS& saved, bool strict)
{
    if (root == nullptr)
        return false;
    root->_UpdateLink();
    CPlvNerve* nerve = root->_GetNerveWithID(static_cast<uint32_t>(saved.m_nerveID));
    // An id of -1 stands for the root container, the form in which a place on the main map is
    // saved.
    if (nerve == nullptr && saved.m_nerveID == -1)
        nerve = root;
    CPlvNeuron* topic =
        nerve != nullptr ? nerve->_GetTree()._GetWithID(static_cast<uint32_t>(saved.m_neuronID)) : nullptr;
    if (topic == nullptr) {
        if (strict)
            return false;
        _SetMapStart(root);
        return true;
    }
    const int32_t items = topic->_GetSomaListCount();
    // The index is brought into 0 to the item count even in strict mode, so strictness concerns
    // only the topic. With 3 items, a saved 7 becomes 3 and a saved -2 becomes 0.
    _Set(nerve, topic, std::clamp(saved.m_index, 0, items));
    if (!strict) {
        CPlvNeuronPos pos = _GetNeuronPos();
        pos._ClampToCaretEnd(true);
        _SetNeuronPos(pos);
    }
    return true;
}

// Collects the controls around this place by climbing from holder to holder, then copies them out,
// outermost first unless the flags ask otherwise. The caller's array needs room for
// PLV_CTRLPATH_MAX entries. Deeper nesting returns -1 with nothing written.
int CPlvNervePos::_GetCtrlPath(CPlvNervePos* path, uint32_t flags) const
{
    CPlvNervePos chain[PLV_CTRLPATH_MAX];
    int count = 0;
    if ((flags & PLV_CTRLPATH_SELF) != 0)
        chain[count++] = *this;
    for (CPlvNervePos up = HolderOf(m_nerve); !up._IsNull(); up = HolderOf(up._GetNerve())) {
        if (count == PLV_CTRLPATH_MAX)
            return -1;
        chain[count++] = up;
    }
    // The chain was gathered from the inside out. With 3 entries the default order copies
    // chain[2], chain[1], chain[0].
    for (int i = 0; i < count; ++i)
        path[i] = (flags & PLV_CTRLPATH_INNER_FIRST) != 0 ? chain[i] : chain[count - 1 - i];
    return count;
}

// Returns true when the position was changed. Whole-container changes are handled first, then
// changes in this position's own container, and last those in a container further out.
bool CPlvNervePos::_DoAdjustingTopic(int type, const CPlvNervePos& changed, uint32_t count)
{
    if (type == PLVADJUST_SET_WHEN_NULL) {
        if (!_IsNull())
            return false;
        *this = changed;
        return true;
    }
    if (_IsNull())
        return false;
    const bool same = m_nerve == changed.m_nerve;
    const bool inside = !same && m_nerve->_GetRootNerve() != m_nerve && m_nerve->_IsChildOf(changed.m_nerve);
    // When the container is replaced, the position moves out to the control that held it; if
    // nothing held it, the result is null.
    if (type == PLVADJUST_CONTAINER_REPLACED && (same || inside)) {
        *this = HolderOf(changed.m_nerve);
        return true;
    }
    if (type == PLVADJUST_CONTAINER_GONE && (same || inside)) {
        *this = CPlvNervePos();
        return true;
    }
    if (same)
        return _AdjustInNerve(type, changed, count);
    // Inserting items further out does not alter which control holds this place, so nothing needs
    // repair.
    if (!inside || type == PLVADJUST_ITEMS_INSERTED)
        return false;
    // Nested deeper: repair the entry of the path that lies in the changed container.
    CPlvNervePos path[PLV_CTRLPATH_MAX];
    const int length = _GetCtrlPath(path, PLV_CTRLPATH_INNER_FIRST);
    for (int i = 0; i < length; ++i) {
        CPlvNervePos& entry = path[i];
        if (entry.m_nerve != changed.m_nerve)
            continue;
        if (type == PLVADJUST_TOPIC_DELETED || type == PLVADJUST_TOPIC_REMOVED) {
            // The place itself lies inside something that goes away, so it takes over the repaired
            // outer entry. If that entry was not affected, neither is this place.
            if (!entry._AdjustInNerve(type, changed, count))
                return false;
        } else if (entry.m_neuron != changed.m_neuron || entry.m_index != changed.m_index) {
            return false;
        }
        *this = (type == PLVADJUST_TOPIC_DELETED || type == PLVADJUST_TOPIC_REMOVED) ? entry : changed;
        return true;
    }
    return false;
}

// Item changes count only on the topic they happened to, while a deleted topic can also affect its
// descendants. The range test relies on the numeric order of the adjust constants.
bool CPlvNervePos::_AdjustInNerve(int type, const CPlvNervePos& changed, uint32_t count)
{
    CPlvNeuronPos pos = _GetNeuronPos();
    bool moved = false;
    if (type == PLVADJUST_TOPIC_DELETED || type == PLVADJUST_TOPIC_REMOVED)
        moved = pos._DoDeleteAdjustingTopic(changed.m_neuron);
    else if (type >= PLVADJUST_ITEMS_INSERTED && type <= PLVADJUST_ITEMS_REMOVED && m_neuron == changed.m_neuron)
        moved = pos._DoSomaAdjusting(type, static_cast<uint32_t>(changed.m_index), count);
    _SetNeuronPos(pos);
    return moved;
}
