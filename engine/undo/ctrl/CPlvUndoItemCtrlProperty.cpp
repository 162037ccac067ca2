#include "engine/undo/ctrl/CPlvUndoItemCtrlProperty.h"

#include <vector>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/model/shape/IPlvGenShapeObject.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/undo/PlvUndoNames.h"

namespace {

// Item of the old-values set that tells the control what the set asks for.
constexpr uint32_t kReadKindItem = 5;
constexpr uint16_t kUIntType = 6;
constexpr uint32_t kReadPlainItems = 1;
constexpr uint32_t kReadNestedOnly = 2;

// The id a change names: the control's, or for a generic shape object the id of the
// component inside it.
uint32_t DisplayCtrlID(CPlvCtrl* ctrl)
{
    uint32_t id = ctrl->_GetCtrlID();
    if (ctrl->_GetCtrlCh() == PLVCTRLCH_OBJECT && id == PLVCTRLID_GENSHAPEOBJECT) {
        auto* shape = dynamic_cast<IPlvGenShapeObject*>(ctrl);
        if (CPlvShapeComponent* inner = shape != nullptr ? shape->GetRootComponent() : nullptr)
            id = inner->_GetCtrlID();
    }
    return id;
}

// The tree record of an attached item: its topic's container and id and its place
// among the topic's items; false when it belongs to no topic.
bool ItemRecord(CPlvCtrl* item, tagPLVNERVEPOS& record)
{
    CPlvNeuron* topic = item->_GetOwnerNeuron();
    CPlvNerve* nerve = item->_GetOwnerNerve();
    if (topic == nullptr || nerve == nullptr)
        return false;
    for (int32_t index = 0; index < topic->_GetSomaCount(0); ++index) {
        if (topic->_GetSomaAt(index) == item) {
            record = tagPLVNERVEPOS{static_cast<int32_t>(nerve->_GetNerveID()),
                                    static_cast<int32_t>(topic->_GetNeuronID()), index, 0};
            return true;
        }
    }
    return false;
}

}  // namespace

IKwzParameterSet* CPlvUndoItemCtrlProperty::_NewOldValues(IKwzParameterSet* newSet)
{
    IKwzParameterSet* old = KwzCreateParameterSet(newSet->GetSetID());
    if (old == nullptr)
        return nullptr;
    bool plain = false;
    KWZPOSITION at = newSet->EnumItem();
    CKwzParam value;
    while (at != 0) {
        const uint32_t id = newSet->NextItem(at, value);
        if (IKwzParameterSet* nested = newSet->GetSet(id)) {
            if (old->CreateItemSet(id, nested->GetSetID()) == nullptr) {
                old->Release();
                return nullptr;
            }
        } else {
            plain = true;
        }
    }
    CKwzParameterSet wrapper(old, true);
    if (!wrapper.SetUInt(kReadKindItem, kUIntType, plain ? kReadPlainItems : kReadNestedOnly)) {
        old->Release();
        return nullptr;
    }
    return old;
}

void CPlvUndoItemCtrlProperty::_PruneToItems(IKwzParameterSet* filled, IKwzParameterSet* newSet)
{
    if (filled == nullptr || newSet == nullptr)
        return;
    std::vector<uint32_t> removed;
    KWZPOSITION at = filled->EnumItem();
    uint32_t id = 0;
    for (bool more = at != 0; more;) {
        more = filled->NextItemID(at, id);
        if (!newSet->ItemExist(id))
            removed.push_back(id);
        else if (IKwzParameterSet* nested = newSet->GetSet(id))
            _PruneToItems(filled->GetSet(id), nested);
    }
    for (uint32_t gone : removed)
        filled->RemoveItem(gone);
}

IKwzParameterSet* CPlvUndoItemCtrlProperty::_ReadOldValues(CPlvCtrl* ctrl, IKwzParameterSet* newSet)
{
    IKwzParameterSet* old = _NewOldValues(newSet);
    if (old == nullptr)
        return nullptr;
    if (!ctrl->GetProperties(old)) {
        old->Release();
        return nullptr;
    }
    _PruneToItems(old, newSet);
    return old;
}

bool CPlvUndoItemCtrlProperty::_Init(IPlvMarker*, CPlvCtrl* ctrl, IKwzParameterSet* set)
{
    if (ctrl == nullptr || set == nullptr)
        return false;
    if (ctrl->_IsSomaComponent()) {
        if (!ItemRecord(ctrl, _GetNervePos()))
            return false;
    } else {
        CPlvListPos place;
        if (!place._SetCtrlPos(ctrl))
            return false;
        place._ToTextPos(_GetPos());
    }
    m_newSet = set->Clone();
    if (!m_newSet)
        return false;
    m_ctrlID = ctrl->_GetCtrlID();
    m_displayCtrlID = DisplayCtrlID(ctrl);
    m_oldValues = _ReadOldValues(ctrl, m_newSet.GetInterface());
    return !m_oldValues.IsEmpty();
}

bool CPlvUndoItemCtrlProperty::Run(CPlvCtrl* ctrl, bool undo)
{
    if (ctrl == nullptr)
        return false;
    // The control's own answer: a set it refuses leaves the change where it was.
    return ctrl->SetProperties(undo ? m_oldValues.GetInterface() : m_newSet.GetInterface());
}

bool CPlvUndoItemCtrlProperty::_UndoRedoText(IPlvMarker*, CPlvListPos2& caret, bool undo, uint8_t)
{
    return Run(_GetCtrl(caret, m_ctrlID), undo);
}

bool CPlvUndoItemCtrlProperty::_UndoRedoTopic(IPlvMarker*, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    return caret != nullptr && Run(_GetCtrlTopic(caret->_GetNervePos(), m_ctrlID), undo);
}

bool CPlvUndoItemCtrlProperty::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    PlvUndoCtrlName(m_displayCtrlID, buffer, capacity);
    PlvUndoAppendName("ENGINE_IDS_UNDO_ITEM_CHANGE_CTRL_PROPERTY", buffer, capacity);
    return true;
}
