#include "engine/undo/ctrl/CPlvUndoItemNeuronProperty.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/ctrl/CPlvUndoItemCtrlProperty.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

// The topic item whose change moves the topic's internal zone: the shape catalogue.
constexpr uint32_t kInternalZoneItem = 16391;

}  // namespace

bool CPlvUndoItemNeuronProperty::_Init(IPlvMarker*, CPlvNeuron* topic, IKwzParameterSet* set)
{
    CPlvNerve* nerve = topic != nullptr ? topic->_GetOwnerNerve() : nullptr;
    if (nerve == nullptr || set == nullptr)
        return false;
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(nerve, topic, 0));
    m_newSet = set->Clone();
    if (!m_newSet)
        return false;
    if (m_newSet.ItemExist(kInternalZoneItem)) {
        m_zoneOffset = topic->_GetInternalZoneOffset();
        m_zoneSize = topic->_GetInternalZoneSize();
        m_oldCatalog = topic->_GetNeuronCatalog();
    }
    m_oldValues = CPlvUndoItemCtrlProperty::_ReadOldValues(topic, m_newSet.GetInterface());
    return !m_oldValues.IsEmpty();
}

bool CPlvUndoItemNeuronProperty::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    auto* topic =
        caret != nullptr ? dynamic_cast<CPlvNeuron*>(_GetCtrlTopic(caret->_GetNervePos(), PLVCTRLID_NEURON)) : nullptr;
    if (topic == nullptr)
        return false;
    // A note shown unrolled may roll up with the change; the text caret in it then goes.
    auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
    const bool unrolled = topic->_GetNoteUnroll();
    const uint32_t mode =
        range != nullptr && topic->_GetNoteUnrollWithEngineState() ? range->_GetEditMode() : PLV_EDITMODE_NONE;
    const bool applied = topic->SetProperties(undo ? m_oldValues.GetInterface() : m_newSet.GetInterface());
    if (undo && m_newSet.ItemExist(kInternalZoneItem)) {
        const auto catalog = static_cast<uint32_t>(m_oldCatalog);
        if (m_oldCatalog >= 0 && topic->_GetNeuronCatalog() != catalog) {
            topic->_ChangeNeuronCatalog(catalog, nullptr);
            topic->_SetNeuronCatalog(catalog);
            topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
        }
        topic->_SetInternalZoneOffset(m_zoneOffset.x, m_zoneOffset.y);
        topic->_SetInternalZoneSize(m_zoneSize.cx, m_zoneSize.cy);
    }
    if (mode == PLV_EDITMODE_TEXT && topic->_GetNoteUnroll() != unrolled)
        range->_SetEditMode(PLV_EDITMODE_TOPIC);
    topic->_SetSkipRedirectionGrowthSide(true);
    return applied;
}

bool CPlvUndoItemNeuronProperty::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    PlvUndoCtrlName(PLVCTRLID_NEURON, buffer, capacity);
    PlvUndoAppendName("ENGINE_IDS_UNDO_ITEM_CHANGE_CTRL_PROPERTY", buffer, capacity);
    return true;
}
