/*
 * Keeps the list of selected topics and tells the range which of them a view has to show as
 * selected. New entries go in at index 0, and that entry is the base the caret follows. An entry's
 * m_view is set only while its selection is shown in a view, so clearing it goes through
 * _ClearNeuronSel before the entry is removed. After edits to the map, _AdjustTopicSel repairs or
 * drops entries. Saving writes the entries back to front, because loading passes them to _Select
 * one by one, which reverses them again.
 */
#include "engine/select/CPlvNeuronSelMan.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/select/CPlvRange.h"
#include "engine/select/PlvPositionMoves.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// The saved form of a place, as the ids stand (they are brought up to date on reading).
void WriteNervePos(CKwzArchive& archive, const CPlvNervePos& pos)
{
    CPlvNerve* nerve = pos._GetNerve();
    // The root container, like a missing one, is written as -1; reading turns that back into the
    // root.
    const int32_t nerveID =
        nerve == nullptr || nerve == nerve->_GetRootNerve() ? -1 : static_cast<int32_t>(nerve->_GetNerveID());
    const int32_t topicID = pos._GetNeuron() != nullptr ? static_cast<int32_t>(pos._GetNeuron()->_GetNeuronID()) : 0;
    // Field order and widths must match ReadNervePos. The final zero byte says that no extension
    // follows.
    archive << nerveID << topicID << static_cast<int32_t>(pos._GetIndex()) << int32_t{0} << static_cast<signed char>(0);
}

// Reads a saved place (skipping its identity extension) and resolves it on the map.
bool ReadNervePos(CKwzArchive& archive, CPlvRootNerve* root, CPlvNervePos& pos)
{
    tagPLVNERVEPOS saved;
    int32_t reserved = 0;
    signed char extension = 0;
    archive >> saved.m_nerveID >> saved.m_neuronID >> saved.m_index >> reserved >> extension;
    if (extension != 0) {
        uint8_t skipped[40];
        // The extension is not used but must be consumed, or the fields after it would be read
        // from the wrong offset. A short read fails.
        if (archive._Read(skipped, sizeof(skipped)) != static_cast<int64_t>(sizeof(skipped)))
            return false;
    }
    // Strict resolving, so a place that no longer exists is reported and not replaced by the map's
    // start.
    return root != nullptr && PlvNervePosFromTopicPos(pos, root, saved, true);
}

}  // namespace

// Takes the selection off the views, which needs the range to be still alive.
template <int Kind>
CPlvNeuronSelMan<Kind>::~CPlvNeuronSelMan()
{
    for (int32_t i = 0; i < _GetCount(); ++i)
        _ClearNeuronSel(_GetNeuronSel(i));
}

// Without an item the first entry on the topic matches, whatever its index. An item that does not
// belong to the topic gives -1.
template <int Kind>
int32_t CPlvNeuronSelMan<Kind>::_FindIndex(const CPlvNeuron* topic, const CPlvSomaComponent* item) const
{
    if (topic == nullptr)
        return -1;
    const int32_t itemIndex = item != nullptr ? topic->_FindSomaComponentPos(item) : -1;
    if (item != nullptr && itemIndex < 0)
        return -1;
    for (int32_t i = 0; i < _GetCount(); ++i) {
        const CPlvNervePos& pos = _GetNeuronSel(i)->m_pos._GetNervePos();
        if (pos._GetNeuron() == topic && (item == nullptr || pos._GetIndex() == itemIndex))
            return i;
    }
    return -1;
}

// Adds the topic, or one of its items, as the new first entry. With dropExisting an earlier entry
// on the same topic is removed first, so selecting it again moves it to the front.
template <int Kind>
bool CPlvNeuronSelMan<Kind>::_Select(bool redraw, CPlvNeuron* topic, CPlvSomaComponent* item, uint32_t diagram,
                                     bool dropExisting)
{
    if (topic == nullptr)
        return false;
    if (dropExisting) {
        const int32_t existing = _FindIndex(topic, nullptr);
        if (existing >= 0)
            _Unselect(existing);
    }
    PLVNEURONSEL record;
    const int32_t index = item != nullptr ? topic->_FindSomaComponentPos(item) : 0;
    record.m_pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, index > 0 ? index : 0);
    record.m_neuron = topic;
    // Before the new entry takes the front, the present one loses its base mark; with make false
    // the list is not reordered.
    if (redraw && _GetCount() > 0)
        _SetBase(true, _GetNeuronSel(0), diagram, false);
    if (!_InsertItem(0, &record))
        return false;
    IPlvMarker* marker = _GetMarker();
    // Only a marker of the view kind has something to show. For other markers the entry is kept
    // with a null view.
    IPlvView* view = marker != nullptr && marker->_GetMarkerType() == PLV_MARKER_VIEW ? marker->_GetView() : nullptr;
    if (view != nullptr) {
        _GetRange()->_SetComponentSel(view, true, topic, index > 0 ? index : 0, diagram);
        // Remembering the view is what lets _ClearNeuronSel undo this later.
        _GetNeuronSel(0)->m_view = view;
    }
    return true;
}

// With make set, turns the entry into the base: it goes to the front and the caret follows it.
// Without make it only updates how the entry is shown. The record is matched by address, so a
// pointer to a copy does nothing.
template <int Kind>
void CPlvNeuronSelMan<Kind>::_SetBase(bool redraw, PLVNEURONSEL* record, uint32_t diagram, bool make)
{
    int32_t index = -1;
    for (int32_t i = 0; i < _GetCount(); ++i)
        if (_GetNeuronSel(i) == record)
            index = i;
    if (index < 0)
        return;
    CPlvRange* range = _GetRange();
    if (index != 0 && make) {
        PLVNEURONSEL* base = _GetNeuronSel(0);
        // The old base is unmarked while it still stands at index 0.
        if (base->m_view != nullptr)
            range->_SetComponentBase(base->m_view, false, base->m_neuron, base->m_pos._GetNervePos()._GetIndex(),
                                     diagram);
        // The copy is needed because removing the item ends the validity of the record pointer.
        const PLVNEURONSEL moved = *record;
        _RemoveItem(index, 1);
        _InsertItem(0, &moved);
        index = 0;
    }
    PLVNEURONSEL* at = _GetNeuronSel(index);
    if (redraw) {
        if (at->m_view != nullptr)
            range->_SetComponentBase(at->m_view, make, at->m_neuron, at->m_pos._GetNervePos()._GetIndex(), diagram);
        range->_NotifySelection();
    }
    if (make) {
        const CPlvTopicPos2 caret = _GetNeuronSel(0)->m_pos;
        range->_SetTopicPos(&caret, PLV_CARET_KEEP_MARKS);
    }
}

// Setting m_view to null makes a second call harmless to the view.
template <int Kind>
void CPlvNeuronSelMan<Kind>::_ClearNeuronSel(PLVNEURONSEL* record)
{
    if (record->m_view == nullptr)
        return;
    _GetRange()->_SetComponentSel(record->m_view, false, record->m_neuron, record->m_pos._GetNervePos()._GetIndex(), 0);
    record->m_view = nullptr;
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_Unselect(int32_t index)
{
    if (PLVNEURONSEL* record = _GetNeuronSel(index)) {
        _ClearNeuronSel(record);
        _RemoveItem(index, 1);
    }
}

// Removes from the end, so no remaining entry has to shift.
template <int Kind>
void CPlvNeuronSelMan<Kind>::_UnselectAll(bool)
{
    while (_GetCount() > 0)
        _Unselect(_GetCount() - 1);
}

// A null pos turns the call into a test of whether the entry exists.
template <int Kind>
bool CPlvNeuronSelMan<Kind>::_GetTopicSel(int32_t index, CPlvTopicPos2* pos)
{
    const PLVNEURONSEL* record = _GetNeuronSel(index);
    if (record == nullptr)
        return false;
    if (pos != nullptr)
        *pos = record->m_pos;
    return true;
}

template <int Kind>
CPlvNeuron* CPlvNeuronSelMan<Kind>::_GetSelNeuron(int32_t index)
{
    const PLVNEURONSEL* record = _GetNeuronSel(index);
    return record != nullptr ? record->m_neuron : nullptr;
}

// Returns whether entries are left, or false at once when a container is gone. It runs from the
// end because _Unselect removes entry i, and the entries still to be visited must keep their
// indexes.
template <int Kind>
bool CPlvNeuronSelMan<Kind>::_AdjustTopicSel(int kind, const CPlvNervePos& at)
{
    for (int32_t i = _GetCount() - 1; i >= 0; --i) {
        PLVNEURONSEL* record = _GetNeuronSel(i);
        CPlvNervePos& pos = record->m_pos._GetNervePos();
        // For a removed topic the entry is first reset to the main text box; it then stays on its
        // topic, whatever place the trial adjustment finds.
        if (kind == PLVADJUST_TOPIC_REMOVED)
            pos._Set(pos._GetNerve(), pos._GetNeuron(), 0);
        // The adjustment is tried on a copy, so the entry changes only in the cases below that say
        // so.
        CPlvNervePos end = pos;
        if (!PlvNervePosDoAdjustingTopic(end, kind, at))
            continue;
        switch (kind) {
            case PLVADJUST_TOPIC_REMOVED: break;
            case PLVADJUST_ITEMS_INSERTED: pos._Set(end._GetNerve(), end._GetNeuron(), end._GetIndex() - 1); break;
            case PLVADJUST_CONTAINER_GONE: return false;
            case PLVADJUST_TOPIC_DELETED:
            case PLVADJUST_CONTAINER_REPLACED:
            case PLVADJUST_ITEM_DELETED:
            case PLVADJUST_ITEMS_REMOVED: _Unselect(i); break;
            default:
                pos = end;
                record->m_neuron = end._GetNeuron();
                break;
        }
    }
    return _GetCount() > 0;
}

// The copied entries still carry the views of the other manager. Where the source was shown, this
// manager's own view takes its place and is told to show the entry.
template <int Kind>
bool CPlvNeuronSelMan<Kind>::_Copy(const CPlvSelMan& other)
{
    if (!CPlvSelMan::_Copy(other))
        return false;
    IPlvMarker* marker = _GetMarker();
    IPlvView* view = marker != nullptr && marker->_GetMarkerType() == PLV_MARKER_VIEW ? marker->_GetView() : nullptr;
    for (int32_t i = 0; i < _GetCount(); ++i) {
        PLVNEURONSEL* record = _GetNeuronSel(i);
        record->m_view = record->m_view != nullptr ? view : nullptr;
        if (record->m_view != nullptr)
            _GetRange()->_SetComponentSel(view, true, record->m_neuron, record->m_pos._GetNervePos()._GetIndex(), 0);
    }
    return true;
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_Serialize(CKwzArchive& archive, bool storing, bool)
{
    if (storing) {
        archive << static_cast<int32_t>(_GetCount()) << uint8_t{0};
        // Entries A, B, C are written as C, B, A. On loading, each goes in at the front, so A ends
        // up first again.
        for (int32_t i = _GetCount() - 1; i >= 0; --i) {
            const PLVNEURONSEL* record = _GetNeuronSel(i);
            CPlvNervePos topic = record->m_pos._GetNervePos();
            // The item index is saved as 0, so a selected item comes back as a selection of its
            // topic.
            topic._Set(topic._GetNerve(), record->m_neuron, 0);
            WriteNervePos(archive, topic);
            archive << (record->m_neuron != nullptr ? record->m_neuron->_GetCtrlID() : 0u);
        }
        return;
    }
    IPlvMarker* marker = _GetMarker();
    CPlvRootNerve* root = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    int32_t count = 0;
    uint8_t flag = 0;
    archive >> count >> flag;
    for (int32_t i = 0; i < count; ++i) {
        CPlvNervePos pos;
        uint32_t id = 0;
        const bool resolved = ReadNervePos(archive, root, pos);
        archive >> id;
        CPlvNeuron* topic = resolved ? pos._GetNeuron() : nullptr;
        // The control id is a second check that the resolved topic is the one that was saved. A
        // mismatch raises an error and ends the loading; entries already read have been selected
        // by then.
        if (topic == nullptr || topic->_GetCtrlID() != id || !_Select(true, topic, nullptr, 0, true)) {
            KwzRaiseError(0x80004005u);
            return;
        }
    }
}

// The member bodies live in this source file, so a further Kind needs its own instantiation here
// to link.
template class CPlvNeuronSelMan<6>;
