/*
 * Swaps a topic between its state before a property change and its state after. _Init must run
 * while the topic still holds the old values, since it reads them from the topic itself. The sizes
 * the change leaves on the note exist only afterwards, so the first undo captures them for later
 * redos. Each run applies a property set first and then writes note sizes over the result; undo
 * also writes back catalogue and zone, which redo leaves to the set.
 */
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
#include "params/PlvHostIds.h"

namespace {

// The topic item whose change moves the topic's internal zone: the shape catalogue.
constexpr uint32_t kInternalZoneItem = 16391;

}  // namespace

CPlvUndoItemNeuronProperty::NoteSizes CPlvUndoItemNeuronProperty::_TakeNoteSizes(const CPlvNeuron* topic)
{
    // The braces fill NoteSizes in the order its members are declared; all six are int32_t, so two
    // swapped getters would still compile.
    return NoteSizes{topic->_GetWidth(),      topic->_GetHeight(),      topic->_GetWidthRoll(),
                     topic->_GetHeightRoll(), topic->_GetWidthUnroll(), topic->_GetHeightUnroll()};
}

void CPlvUndoItemNeuronProperty::_PutNoteSizes(CPlvNeuron* topic, const NoteSizes& sizes)
{
    // The unrolled sizes are written in either state, the rolled ones only while the note
    // is not shown; each write leaves the size, which is written last.
    topic->_SetSizeByNoteState(sizes.unrolledWidth, sizes.unrolledHeight, 3);
    if (!topic->_GetNoteUnrollWithEngineState())
        topic->_SetSizeByNoteState(sizes.rolledWidth, sizes.rolledHeight, 0);
    topic->_SetSize(sizes.width, sizes.height);
}

bool CPlvUndoItemNeuronProperty::_Init(IPlvMarker*, CPlvNeuron* topic, IKwzParameterSet* set)
{
    CPlvNerve* nerve = topic != nullptr ? topic->_GetOwnerNerve() : nullptr;
    // A null topic ends here too, because nerve stays null for it.
    if (nerve == nullptr || set == nullptr)
        return false;
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(nerve, topic, 0));
    // Redo applies this copy, and the items present in it decide below what else has to be
    // recorded.
    m_newSet = set->Clone();
    if (!m_newSet)
        return false;
    // Without this item m_oldCatalog stays -1 and the zone members stay zero, and neither undo nor
    // _ChangesNothing looks at them.
    if (m_newSet.ItemExist(kInternalZoneItem)) {
        m_zoneOffset = topic->_GetInternalZoneOffset();
        m_zoneSize = topic->_GetInternalZoneSize();
        m_oldCatalog = topic->_GetNeuronCatalog();
    }
    if (m_newSet.ItemExist(PLVTOPIC_ITEM_NOTE_UNROLL)) {
        m_noteSizesKept = true;
        m_oldNoteSizes = _TakeNoteSizes(topic);
    }
    // Only the old values of items in the new set are asked for; if none can be read, _Init fails
    // even when zone or note sizes were recorded above.
    m_oldValues = CPlvUndoItemCtrlProperty::_ReadOldValues(topic, m_newSet.GetInterface());
    return !m_oldValues.IsEmpty();
}

bool CPlvUndoItemNeuronProperty::_ChangesNothing(IPlvMarker* marker)
{
    auto* topic = dynamic_cast<CPlvNeuron*>(_FindTreeCtrl(marker, PLVCTRLID_NEURON));
    // A topic that can't be found counts as a change, so the answer is false.
    if (topic == nullptr || !CPlvUndoItemCtrlProperty::_HoldsValues(topic, m_newSet, m_oldValues))
        return false;
    if (m_noteSizesKept && !(_TakeNoteSizes(topic) == m_oldNoteSizes))
        return false;
    if (!m_newSet.ItemExist(kInternalZoneItem))
        return true;
    const CKwzPoint& offset = topic->_GetInternalZoneOffset();
    const CKwzSize& size = topic->_GetInternalZoneSize();
    // A catalogue of -1 means none was recorded and matches whatever the topic has now.
    return (m_oldCatalog < 0 || topic->_GetNeuronCatalog() == static_cast<uint32_t>(m_oldCatalog)) &&
           offset.x == m_zoneOffset.x && offset.y == m_zoneOffset.y && size.cx == m_zoneSize.cx &&
           size.cy == m_zoneSize.cy;
}

bool CPlvUndoItemNeuronProperty::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    auto* topic =
        caret != nullptr ? dynamic_cast<CPlvNeuron*>(_GetCtrlTopic(caret->_GetNervePos(), PLVCTRLID_NEURON)) : nullptr;
    if (topic == nullptr)
        return false;
    // A note shown unrolled may roll up with the change; the text caret in it then goes.
    auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
    // Both the note state and the edit mode are read before SetProperties, which may change them;
    // they are compared again near the end.
    const bool unrolled = topic->_GetNoteUnroll();
    const uint32_t mode =
        range != nullptr && topic->_GetNoteUnrollWithEngineState() ? range->_GetEditMode() : PLV_EDITMODE_NONE;
    // Taken once, before the old values go in, while the topic still shows the outcome of the
    // change; later undos keep this first record.
    if (undo && m_noteSizesKept && !m_newNoteSizesTaken) {
        m_newNoteSizes = _TakeNoteSizes(topic);
        m_newNoteSizesTaken = true;
    }
    const bool applied = topic->SetProperties(undo ? m_oldValues.GetInterface() : m_newSet.GetInterface());
    // A redo with no earlier undo has no new sizes to write and leaves those SetProperties
    // produced.
    if (m_noteSizesKept && (undo || m_newNoteSizesTaken))
        _PutNoteSizes(topic, undo ? m_oldNoteSizes : m_newNoteSizes);
    if (undo && m_newSet.ItemExist(kInternalZoneItem)) {
        const auto catalog = static_cast<uint32_t>(m_oldCatalog);
        if (m_oldCatalog >= 0 && topic->_GetNeuronCatalog() != catalog) {
            topic->_ChangeNeuronCatalog(catalog, nullptr);
            topic->_SetNeuronCatalog(catalog);
            topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
        }
        // The zone is written after the catalogue, because a change of catalogue moves the zone.
        topic->_SetInternalZoneOffset(m_zoneOffset.x, m_zoneOffset.y);
        topic->_SetInternalZoneSize(m_zoneSize.cx, m_zoneSize.cy);
    }
    // The mode can be text only if range was not null above, so range is used here without another
    // check.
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
