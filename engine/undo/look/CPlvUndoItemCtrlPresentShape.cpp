/*
 * Stores the shape values of a topic or of an item attached to it, before and after a change, as
 * two parameter sets. _Init finds the owning topic, records the place and clones the change as the
 * redo set, from which MakeUndoSet derives the undo set. _UndoRedoTopic looks the control up again
 * and applies one of the two sets. _MergeItem folds a newer change of the same control into this
 * item, so one undo covers both.
 */
#include "engine/undo/look/CPlvUndoItemCtrlPresentShape.h"

#include <utility>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

// Item 5 of the undo set: what the change held.
constexpr uint32_t kHoldsItem = 5;
constexpr uint32_t kOnlyNestedSets = 2;
constexpr uint32_t kPlainValues = 1;

// The item's position among its topic's items; -1 when it is not there.
int32_t PositionOf(CPlvNeuron& topic, const CPlvCtrl* item)
{
    const int32_t count = topic._GetSomaCount(0);
    for (int32_t position = 0; position < count; ++position)
        if (topic._GetSomaAt(position) == item)
            return position;
    return -1;
}

}  // namespace

bool CPlvUndoItemCtrlPresentShape::_Init(IPlvMarker*, CPlvCtrl* ctrl, IKwzParameterSet* set, int presentType)
{
    if (ctrl == nullptr || set == nullptr)
        return false;
    // A topic is its own owner. Another control must be a soma component, whose owner is the
    // parent neuron of its soma; without an owner that hangs on a nerve there is no place to
    // record and _Init fails.
    auto* topic = dynamic_cast<CPlvNeuron*>(ctrl);
    CPlvSoma* item =
        topic == nullptr && ctrl->_IsSomaComponent() ? static_cast<CPlvSomaComponent*>(ctrl)->_GetSoma() : nullptr;
    CPlvNeuron* owner = topic != nullptr ? topic : item != nullptr ? item->_GetParentNeuron() : nullptr;
    if (owner == nullptr || owner->_GetParentNerve() == nullptr)
        return false;
    // The topic itself is recorded at position 0 and an attached item at its index, so the third
    // item gets 2. An item that its owner does not list gives -1 and is refused.
    const int32_t position = topic != nullptr ? 0 : PositionOf(*owner, ctrl);
    if (position < 0)
        return false;
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(owner->_GetParentNerve(), owner, position));
    if (!CKwzParameterSet(set, true).Clone(m_redoSet))
        return false;
    m_ctrlID = ctrl->_GetCtrlID();
    m_presentType = presentType;
    // The topic's instance id and the item id, 0 for the topic itself, are kept so that _MergeItem
    // can tell whether two changes hit the same control.
    m_topic = owner->_GetInstUUID();
    m_itemID = topic != nullptr ? 0 : static_cast<CPlvSomaComponent*>(ctrl)->_GetItemID();
    return MakeUndoSet(*ctrl);
}

bool CPlvUndoItemCtrlPresentShape::MakeUndoSet(CPlvCtrl& ctrl)
{
    // The undo set takes its set id from the redo set, so m_redoSet must be cloned before this
    // runs.
    m_undoSet = KwzCreateParameterSet(m_redoSet.GetSetID());
    if (m_undoSet.IsEmpty())
        return false;
    bool plain = false;
    KWZPOSITION position = m_redoSet.EnumItem();
    while (position != 0) {
        CKwzParam value;
        const uint32_t id = m_redoSet.NextItem(position, value);
        // Plain values only raise the flag, while nested sets are created empty under the same id.
        // A change with one plain value and one nested set thus gives one empty nested set and
        // kPlainValues, as a single plain value is enough to rule out kOnlyNestedSets.
        if (value.type != KWZ_PARAM_SET) {
            plain = true;
            continue;
        }
        IKwzParameterSet* nested = value.GetSet();
        CKwzParameterSet empty;
        if (nested == nullptr || !m_undoSet.CreateItemSet(id, nested->GetSetID(), empty))
            return false;
    }
    // The nested sets and this item must be in place before the current values are read, because
    // the property calls below receive the set in this prepared form.
    if (!m_undoSet.SetUInt(kHoldsItem, KWZ_PARAM_UINT8, plain ? kPlainValues : kOnlyNestedSets))
        return false;
    if (auto* topic = dynamic_cast<CPlvNeuron*>(&ctrl))
        return topic->_GetPresentShapeProperty(m_undoSet, AppliedType(), false);
    if (m_ctrlID == PLVCTRLID_TEXTBOX)
        return true;
    CPlvSoma* item = static_cast<CPlvSomaComponent&>(ctrl)._GetSoma();
    return item != nullptr && item->_GetShapeProperty(m_undoSet);
}

bool CPlvUndoItemCtrlPresentShape::_UndoRedoTopic(IPlvMarker*, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    // The control is looked up from the caret's nerve position and the stored control id, as the
    // item keeps no pointer to it.
    CPlvCtrl* ctrl = caret != nullptr ? _GetCtrlTopic(caret->_GetNervePos(), m_ctrlID) : nullptr;
    if (ctrl == nullptr)
        return false;
    CKwzParameterSet& values = undo ? m_undoSet : m_redoSet;
    if (auto* topic = dynamic_cast<CPlvNeuron*>(ctrl))
        return topic->_SetPresentShapeProperty(values, AppliedType());
    if (m_ctrlID == PLVCTRLID_TEXTBOX)
        return false;
    CPlvSoma* item = static_cast<CPlvSomaComponent*>(ctrl)->_GetSoma();
    return item != nullptr && item->_SetShapeProperty(values);
}

bool CPlvUndoItemCtrlPresentShape::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* other = newer != nullptr && newer->GetTypeCode() == PLVUNDO_CTRLPRESENTSHAPE
                      ? dynamic_cast<CPlvUndoItemCtrlPresentShape*>(newer)
                      : nullptr;
    // Control id, present type, topic and item must all agree; the raw present types are compared,
    // so -1 and 0 do not merge although AppliedType gives 0 for both.
    if (other == nullptr || other->m_ctrlID != m_ctrlID || other->m_presentType != m_presentType ||
        other->m_topic != m_topic || other->m_itemID != m_itemID)
        return false;
    // Undo goes back to the values before the first change; redo makes both changes,
    // the second winning.
    if (!other->m_undoSet.Merge(m_undoSet) || !m_redoSet.Merge(other->m_redoSet))
        return false;
    // The merged undo values were built in the newer item's set, and the swap brings them here. If
    // one value went from 1 to 2 and then from 2 to 5, this item now undoes to 1 and redoes to 5.
    std::swap(m_undoSet, other->m_undoSet);
    return true;
}

bool CPlvUndoItemCtrlPresentShape::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    // An unknown control id gives a null key for the name.
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(m_ctrlID);
    if (!PlvUndoLoadName(info != nullptr ? info->m_nameKey : nullptr, buffer, capacity))
        return false;
    // An empty name is replaced by the one for an unknown item, so that the text does not begin
    // with the colon added next.
    if (buffer[0] == L'\0')
        PlvUndoLoadName("ENGINE_IDS_SOMA_UNKNOWN", buffer, capacity);
    PlvUndoAppendText(L": ", buffer, capacity);
    PlvUndoAppendName("ENGINE_IDS_UNDO_ITEM_CHANGE_CTRL_PRESENTSHAPE", buffer, capacity);
    return true;
}
