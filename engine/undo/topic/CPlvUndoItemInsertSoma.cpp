// Undoing and redoing an item's insertion.
#include "engine/undo/topic/CPlvUndoItemInsertSoma.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

// Attached items are the controls '#so1' to '#so?'.
bool IsAttachedItem(uint32_t ctrlID)
{
    // The subtraction is unsigned, so a last character below '0' wraps to a huge number and fails
    // the upper bound. '1' gives 1 and '?' gives 0x3F - 0x30 = 15, the two ends accepted, while
    // '0' gives 0 and is refused.
    const uint32_t kind = (ctrlID & 0xFF) - '0';
    return (ctrlID & 0xFFFFFF00u) == (PLVCTRLID_TEXTBOX & 0xFFFFFF00u) && kind >= 1 && kind <= 15;
}

// Null for a null item as well as for an item of another kind, so callers test the result alone.
CPlvSomaNote* AsNote(CPlvSomaComponent* item)
{
    return dynamic_cast<CPlvSomaNote*>(item);
}

// A callout leaving or coming back: its topic no longer names it as the callout that
// roots it.
void ClearRootCallout(CPlvSomaComponent* item)
{
    // The cast gives null for the other kinds, and for them nothing is changed.
    auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
    if (CPlvNeuron* topic = callout != nullptr ? callout->_GetCalloutNeuron() : nullptr)
        topic->_SetRootCalloutLink(nullptr);
}

}  // namespace

// The common end of both initialisers. It must run before a layout grows the topic's inner zone
// for the new item, or m_zoneBefore would hold the grown zone and undo would put that back.
bool CPlvUndoItemInsertSoma::Record(IPlvMarker* marker, const CPlvNervePos& position, IKwzParameterSet* set)
{
    CPlvNeuron* topic = position._GetNeuron();
    if (marker == nullptr || topic == nullptr)
        return false;
    // The place below is saved by number, so the map's links and numbers have to be current first.
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_UpdateLink();
    // The whole record is replaced here, so the flag can be added only afterwards. With three
    // items on the topic, index 2 gets the flag (2 + 1 >= 3) and index 1 does not.
    _GetNervePos() = PlvUndoNervePosRecord(position);
    // The topic's last item: redo puts the new item after the one before it.
    if (position._GetIndex() + 1 >= topic->_GetSomaCount(0))
        _GetNervePos().m_flags |= PLVNERVEPOS_AFTER_ITEM;
    m_topicUUID = topic->_GetInstUUID();
    m_zoneBefore = TakeZone(topic);
    // An insertion without properties is valid and leaves m_set as it is. With a set, the item is
    // usable only if the copy succeeded.
    return set == nullptr || CKwzParameterSet(set, true).Clone(m_set);
}

bool CPlvUndoItemInsertSoma::_Init(IPlvMarker* marker, const CPlvNervePos& position, uint32_t ctrlID,
                                   IKwzParameterSet* set, uint32_t itemID, uint8_t option, bool temporary)
{
    m_ctrlID = ctrlID;
    m_temporary = temporary;
    m_itemID = itemID;
    m_option = option;
    CPlvNeuron* topic = position._GetNeuron();
    // The new item already stands at the position when this runs. Only a note has a text list to
    // remember; for other kinds m_listUUID stays null and redo leaves the list alone.
    if (CPlvSomaNote* note = topic != nullptr ? AsNote(topic->_GetSomaAt(position._GetIndex())) : nullptr) {
        if (CPlvList* text = note->_GetFirstList(0))
            m_listUUID = text->_GetListUUID();
    }
    return Record(marker, position, set);
}

bool CPlvUndoItemInsertSoma::_InitNote(IPlvMarker* marker, const CPlvNervePos& position, IKwzParameterSet* set,
                                       uint32_t itemID, uint8_t flag, const _GUID& listUUID)
{
    m_ctrlID = PLVCTRLID_NOTE;
    // A nonzero flag also makes the item answer as a text item and a note item, since both queries
    // return m_temporary.
    m_temporary = flag != 0;
    m_itemID = itemID;
    m_option = 0;
    m_listUUID = listUUID;
    return Record(marker, position, set);
}

bool CPlvUndoItemInsertSoma::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    // Both directions work from the place the caret arrives with, and each changes the caret to
    // tell the caller where it ended.
    if (caret == nullptr || caret->_GetNervePos()._IsNull())
        return false;
    return undo ? RemoveInserted(marker, *caret) : MakeAgain(marker, *caret);
}

// Checks that the recorded place holds an item of the recorded kind, finds the right one by id
// where order can differ, then deletes it and puts the old inner zone back.
bool CPlvUndoItemInsertSoma::RemoveInserted(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    CPlvNervePos& at = caret._GetNervePos();
    CPlvNeuron* topic = at._GetNeuron();
    CPlvSomaComponent* item = topic != nullptr ? topic->_GetSomaAt(at._GetIndex()) : nullptr;
    if (item == nullptr || !IsAttachedItem(item->_GetCtrlID()) || item->_GetCtrlID() != m_ctrlID)
        return false;
    if ((m_ctrlID == PLVCTRLID_RELATIONSHIP || m_ctrlID == PLVCTRLID_CALLOUT) && item->_GetItemID() != m_itemID) {
        // Items of these kinds are ordered by what they connect: the recorded one may
        // stand elsewhere among the topic's items.
        for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index) {
            CPlvSomaComponent* other = topic->_GetSomaAt(index);
            if (other != nullptr && other->_GetCtrlID() == m_ctrlID && other->_GetItemID() == m_itemID) {
                // This also moves the caller's caret, because the place is a reference into it;
                // the deletion below takes its index from there.
                at._Set(at._GetNerve(), topic, index);
                item = other;
                break;
            }
        }
    }
    // Has to come before the deletion, while the item can still be asked for its topic.
    if (m_ctrlID == PLVCTRLID_CALLOUT)
        ClearRootCallout(item);
    // Taken once, on the first undo, before the old zone is put back over it. If the zone was 40
    // high and the layout grew it to 60, this keeps 60, undo restores 40 and each redo gives 60
    // again.
    if (!m_zoneAfterTaken) {
        m_zoneAfter = TakeZone(topic);
        m_zoneAfterTaken = true;
    }
    if (!marker->_DeleteSoma(at._GetNerve(), topic, at._GetIndex()))
        return false;
    PutZone(topic, m_zoneBefore);
    // A text position could still point into the text of the deleted item, so only the place on
    // the topic is kept.
    caret._GetListPos()._Clear();
    return true;
}

// Inserts a new item from the recorded kind and properties, then gives it the recorded identity,
// so a later undo can recognise it as the same one.
bool CPlvUndoItemInsertSoma::MakeAgain(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    IPlvRange* range = marker->_GetRange();
    if (controller == nullptr || range == nullptr)
        return false;
    // The work is done on a copy; the caller's caret changes only at the end, once the item is
    // back. An item recorded at index 2 is inserted from index 1, and index 0 stays 0.
    CPlvTopicPos2 at = caret;
    CPlvNervePos& place = at._GetNervePos();
    // The new item goes after the one before its place.
    if (place._GetIndex() != 0)
        place._Set(place._GetNerve(), place._GetNeuron(), place._GetIndex() - 1);
    // The topic's GUID decides over the topic the caret arrived with. If no topic has it, redo
    // fails rather than inserting on another one.
    if (!(m_topicUUID == _GUID{})) {
        CPlvNeuron* topic = PlvUndoFindTopic(marker, place._GetNerve(), m_topicUUID);
        if (topic == nullptr)
            return false;
        place._Set(place._GetNerve(), topic, place._GetIndex());
    }
    // A note shown for editing already holds the place of the note to come back.
    if (m_ctrlID == PLVCTRLID_NOTE && place._GetNeuron()->_GetTemporaryNote() != nullptr)
        return true;
    range->_SetTopicPos(&at, 1);
    if (!controller->_InsertSomaAt(&at, m_ctrlID, m_set.GetInterface(), static_cast<signed char>(m_option), 0, nullptr))
        return false;
    // The insertion moves the copied position to the new item, which is why the item is read from
    // there.
    CPlvSomaComponent* item = place._GetNeuron()->_GetSomaAt(place._GetIndex());
    if (item == nullptr)
        return false;
    // RemoveInserted tells relationships and callouts apart by this id, so the next undo depends
    // on it.
    item->_SetItemID(m_itemID);
    // Before any undo m_zoneAfter holds only zeros, which must not be written to the topic.
    if (m_zoneAfterTaken)
        PutZone(place._GetNeuron(), m_zoneAfter);
    if (CPlvSomaNote* note = AsNote(item)) {
        CPlvList* text = note->_GetFirstList(0);
        if (text != nullptr && !(m_listUUID == _GUID{}))
            text->_SetListUUID(m_listUUID);
        if (!PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED) && m_temporary)
            note->_SetTemporary(true);
    }
    caret = at;
    return true;
}

CPlvUndoItemInsertSoma::Zone CPlvUndoItemInsertSoma::TakeZone(const CPlvNeuron* topic)
{
    return Zone{topic->_GetInternalZoneOffset(), topic->_GetInternalZoneSize()};
}

// Writes back what TakeZone read, for undo with the zone before the insertion and for redo with
// the one after it.
void CPlvUndoItemInsertSoma::PutZone(CPlvNeuron* topic, const Zone& zone)
{
    topic->_SetInternalZoneOffset(zone.offset.x, zone.offset.y);
    topic->_SetInternalZoneSize(zone.size.cx, zone.size.cy);
    // The title wraps in the room the zone leaves it, worked out again from the zone put
    // back rather than from the last layout's.
    topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP | PLVNEURON_INVALID_MAIN_SIZE | PLVNEURON_INVALID_MAIN_TEXT, false);
}

bool CPlvUndoItemInsertSoma::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoCtrlActionName(m_ctrlID, "ENGINE_IDS_UNDO_ITEM_INSERT", buffer, capacity);
}
