/*
 * Records and plays back shape changes of the items of one kind on a topic; the derived classes
 * supply the kind, handler and name. _Init stores either the position and id of a single item or
 * the ids of all items of the kind, in item order. Undo writes ids back to the items, and redo
 * passes the context to the handler. Items are found again by position, so the topic must hold
 * them in the same order as when they were recorded.
 */
#include "engine/undo/look/CPlvUndoItemSomaShape.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

// Each item of the kind on the topic with its position, in item order, until visit
// answers false.
template <class Visit>
void ForEachSoma(CPlvNeuron& topic, uint32_t kind, Visit visit)
{
    // The count is read once and positions run over components of all kinds, so visit must not add
    // or remove any.
    const int32_t count = topic._GetSomaCount(0);
    for (int32_t position = 0; position < count; ++position) {
        CPlvSomaComponent* component = topic._GetSomaAt(position);
        CPlvSoma* item = component != nullptr && component->_GetCtrlID() == kind ? component->_GetSoma() : nullptr;
        if (item != nullptr && !visit(item, position))
            return;
    }
}

}  // namespace

IPlvSomaShapeHandler* CPlvUndoItemRelationshipShape::_GetHandler(IPlvMarker* marker) const
{
    return marker->_GetRelationshipShapeHandler();
}

IPlvSomaShapeHandler* CPlvUndoItemPictureShape::_GetHandler(IPlvMarker* marker) const
{
    return marker->_GetPictureShapeHandler();
}

IPlvSomaShapeHandler* CPlvUndoItemBoundaryShape::_GetHandler(IPlvMarker* marker) const
{
    return marker->_GetBoundaryShapeHandler();
}

bool CPlvUndoItemSomaShape::_Init(IPlvMarker*, CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* item,
                                  const IPresentShapeCtx* context)
{
    if (nerve == nullptr || topic == nullptr)
        return false;
    const uint32_t kind = _GetSomaKind();
    int32_t itemPosition = -1;
    uint32_t count = 0;
    ForEachSoma(*topic, kind, [&](CPlvSoma* found, int32_t position) {
        // For a picture followed by two boundaries, giving the second boundary yields position 2
        // and count 1; giving no item yields count 2 and the place then uses index 0. An item that
        // is not on the topic, or is of another kind, leaves count at 0 and the recording fails.
        if (item != nullptr && found != item)
            return true;
        itemPosition = position;
        ++count;
        return item == nullptr;
    });
    if (count == 0)
        return false;
    m_onItem = item != nullptr;
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(nerve, topic, m_onItem ? itemPosition : 0));
    // Reserves for exactly the number of ids the second walk will add.
    if (!m_context.Copy(context) || !m_formerIDs.Reserve(count))
        return false;
    ForEachSoma(*topic, kind, [&](CPlvSoma* found, int32_t) {
        if (item == nullptr || found == item)
            m_formerIDs.Add(found->_GetPresentShapeID());
        return true;
    });
    return true;
}

CPlvSoma* CPlvUndoItemSomaShape::SomaAt(const CPlvNervePos& place) const
{
    CPlvSomaComponent* component =
        place._GetNeuron() != nullptr ? place._GetNeuron()->_GetSomaAt(place._GetIndex()) : nullptr;
    // The kind is checked because the position may now hold something else; null then makes the
    // caller fail instead of changing an item of another kind.
    return component != nullptr && component->_GetCtrlID() == _GetSomaKind() ? component->_GetSoma() : nullptr;
}

bool CPlvUndoItemSomaShape::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    CPlvNerve* nerve = caret != nullptr ? caret->_GetNervePos()._GetNerve() : nullptr;
    CPlvNeuron* topic = caret != nullptr ? caret->_GetNervePos()._GetNeuron() : nullptr;
    if (nerve == nullptr || topic == nullptr || m_formerIDs.Size() == 0)
        return false;
    const CPlvNervePos& place = caret->_GetNervePos();
    nerve->_InvalidateNeuronMap(topic, place._GetIndex(), nullptr, true);
    CPlvSoma* item = m_onItem ? SomaAt(place) : nullptr;
    // Must stop here: further down a null item stands for all items of the kind on the topic.
    if (m_onItem && item == nullptr)
        return false;
    if (!undo) {
        IPlvSomaShapeHandler* handler = _GetHandler(marker);
        return handler != nullptr && handler->_SetPresentShape(nerve, topic, item, m_context.Get());
    }
    if (item != nullptr) {
        if (item->_GetPresentShapeID() != m_formerIDs[0])
            item->_SetPresentShapeID(m_formerIDs[0], true);
        return true;
    }
    // The k-th item of the kind takes the k-th id; items beyond those kept stay.
    size_t next = 0;
    ForEachSoma(*topic, _GetSomaKind(), [&](CPlvSoma* found, int32_t) {
        if (found->_GetPresentShapeID() != m_formerIDs[next])
            found->_SetPresentShapeID(m_formerIDs[next], true);
        // The step comes after the id is used and ends the walk at the last kept one. With two ids
        // and three items, the third item is never visited. The size check at the top of the
        // method makes the first access valid.
        return ++next < m_formerIDs.Size();
    });
    return true;
}

bool CPlvUndoItemSomaShape::_ChangesNothing(IPlvMarker* marker)
{
    CPlvNervePos place;
    // An item with no ids is turned away first; otherwise zero matches out of zero would count as
    // nothing changed.
    if (marker == nullptr || m_formerIDs.Size() == 0 || !_GetNervePos(marker, place, true) ||
        place._GetNeuron() == nullptr)
        return false;
    if (m_onItem) {
        CPlvSoma* item = SomaAt(place);
        return item != nullptr && item->_GetPresentShapeID() == m_formerIDs[0];
    }
    size_t matched = 0;
    ForEachSoma(*place._GetNeuron(), _GetSomaKind(), [&](CPlvSoma* found, int32_t) {
        if (found->_GetPresentShapeID() != m_formerIDs[matched])
            return false;
        return ++matched < m_formerIDs.Size();
    });
    // Also false when items have gone: with three ids and two items left, matched ends at 2. Items
    // beyond the kept ids are not compared.
    return matched == m_formerIDs.Size();
}

bool CPlvUndoItemSomaShape::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName(_GetNameKey(), buffer, capacity);
}
