// Undoing and redoing topic swaps.
#include "engine/undo/topic/CPlvUndoItemSwapTopic.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

// Keeps swaps as pairs of instance GUIDs and plays them against the live tree, finding both topics
// afresh for each pair. _Init stores the first pair, _MergeItem appends those of a newer item, and
// _UndoRedoTopic walks the list through Swap, ending with false at the first pair that fails.
bool CPlvUndoItemSwapTopic::_Init(IPlvMarker* marker, CPlvNeuron* first, CPlvNeuron* second)
{
    CPlvNerve* nerve = first != nullptr ? first->_GetParentNerve() : nullptr;
    if (marker == nullptr || nerve == nullptr || second == nullptr || first == second)
        return false;
    // The record below holds container and topic numbers, so the link pass runs before they are
    // read.
    if (CPlvRootNerve* root = nerve->_GetRootNerve())
        root->_UpdateLink();
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(nerve, first, 0));
    m_pairs.emplace_back(first->_GetInstUUID(), second->_GetInstUUID());
    return true;
}

bool CPlvUndoItemSwapTopic::Swap(IPlvMarker* marker, CPlvNerve* nerve, const std::pair<_GUID, _GUID>& pair)
{
    CPlvNeuron* first = PlvUndoFindTopic(marker, nerve, pair.first);
    CPlvNeuron* second = PlvUndoFindTopic(marker, nerve, pair.second);
    if (first == nullptr || second == nullptr)
        return false;
    // Two topics without a parent also compare equal, so _SwapNeuron still decides; its refusal
    // falls through to the lookup by id.
    if (first->_GetParentNeuron() == second->_GetParentNeuron() && nerve->_SwapNeuron(first, second))
        return true;
    // The map's own swap looks for the second topic among the first's siblings, which
    // a GUID carried by more than one topic may name elsewhere.
    return nerve->_SwapTopicWithID(pair.first, pair.second);
}

bool CPlvUndoItemSwapTopic::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    CPlvNerve* nerve = caret != nullptr ? caret->_GetNervePos()._GetNerve() : nullptr;
    if (nerve == nullptr)
        return false;
    bool done = true;
    if (undo) {
        // Order matters when pairs share a topic: (A,B) then (B,C) turn A B C into B A C, then C A
        // B. Undo swaps B and C first, then A and B, giving A B C; front to back it would end at B
        // C A.
        for (auto it = m_pairs.rbegin(); done && it != m_pairs.rend(); ++it)
            done = Swap(marker, nerve, *it);
    } else {
        for (auto it = m_pairs.begin(); done && it != m_pairs.end(); ++it)
            done = Swap(marker, nerve, *it);
    }
    return done;
}

bool CPlvUndoItemSwapTopic::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* other = newer != nullptr && newer->GetTypeCode() == PLVUNDO_SWAPTOPIC
                      ? dynamic_cast<CPlvUndoItemSwapTopic*>(newer)
                      : nullptr;
    if (other == nullptr)
        return false;
    // The newer pairs go behind the older ones, so the list stays in the order the swaps were
    // made.
    m_pairs.insert(m_pairs.end(), other->m_pairs.begin(), other->m_pairs.end());
    return true;
}

bool CPlvUndoItemSwapTopic::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_SWAP_TOPIC", buffer, capacity);
}
