/*
 * Keeps the selected items of one kind as records and keeps their marks in the view in step with
 * them. Selecting puts a record in front and then runs _SetBase, which renews the base marks,
 * tells the range and moves the caret; unselecting does the same for the record that follows. A
 * record's m_view tells whether a mark was set and where it must be taken off, so a record is
 * unmarked before it is removed. Marks are addressed by topic and item index, not by the item
 * pointer.
 */
#include "engine/select/range/CPlvSomaKindSelMan.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/geometry/CPlvDiagrams.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/view/IPlvView.h"
#include "storage/archive/CKwzArchive.h"

template <uint32_t Kind>
CPlvSomaKindSelMan<Kind>::~CPlvSomaKindSelMan()
{
    // Only the marks are taken off, the bytes stay in the range's array. The range and that array
    // must therefore still be usable when the manager is destroyed.
    for (int32_t i = 0; i < _GetCount(); ++i)
        _ClearSomaSel(_GetSomaRecord(i));
}

template <uint32_t Kind>
int32_t CPlvSomaKindSelMan<Kind>::_Find(CPlvCtrl* item)
{
    for (int32_t i = 0; i < _GetCount(); ++i)
        if (_GetSomaRecord(i)->m_item == item)
            return i;
    return -1;
}

template <uint32_t Kind>
CPlvCtrl* CPlvSomaKindSelMan<Kind>::_GetSomaSel(int32_t index)
{
    const PLVSOMASEL* record = _GetSomaRecord(index);
    return record != nullptr ? record->m_item : nullptr;
}

template <uint32_t Kind>
bool CPlvSomaKindSelMan<Kind>::_Select(CPlvCtrl* item)
{
    // The check has to come before the cast to CPlvSomaComponent below.
    if (item == nullptr || !item->_IsSomaComponent())
        return false;
    auto* component = static_cast<CPlvSomaComponent*>(item);
    CPlvSoma* soma = component->_GetSoma();
    CPlvNeuron* topic = soma != nullptr ? soma->_GetParentNeuron() : nullptr;
    const int32_t index = topic != nullptr ? topic->_FindSomaComponentPos(component) : -1;
    if (index < 0 || topic->_GetParentNerve() == nullptr)
        return false;
    PLVSOMASEL record;
    record.m_pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, index);
    record.m_item = item;
    IPlvMarker* marker = _GetMarker();
    // With a marker of another type the record is kept with a null view, and no mark is ever set
    // or taken off for it.
    record.m_view = marker != nullptr && marker->_GetMarkerType() == PLV_MARKER_VIEW ? marker->_GetView() : nullptr;
    // A diagram made again since it was marked (a new layout) shows its record again.
    if (_GetCount() > 0 && record.m_view != nullptr)
        _ChangeSelected(false, true);
    // An item has one record at most, so its earlier one goes before the new one is inserted. For
    // an item not yet selected _Find gives -1, which _DropRecord ignores.
    _DropRecord(_Find(item));
    if (!_InsertItem(0, &record))
        return false;
    if (record.m_view != nullptr)
        _GetRange()->_SetComponentSel(record.m_view, true, topic, index, 0);
    _SetBase(0);
    return true;
}

template <uint32_t Kind>
void CPlvSomaKindSelMan<Kind>::_SetBase(int32_t index)
{
    PLVSOMASEL* record = _GetSomaRecord(index);
    if (record == nullptr)
        return;
    if (index != 0) {
        // The record is copied out first, because removing it overwrites or ends the bytes that
        // the pointer refers to. With records A, B, C, index 2 gives C, A, B. Index 0 moves
        // nothing but still renews marks and caret.
        const PLVSOMASEL moved = *record;
        _RemoveItem(index, 1);
        if (!_InsertItem(0, &moved))
            return;
    }
    CPlvRange* range = _GetRange();
    for (int32_t i = 0; i < _GetCount(); ++i) {
        const PLVSOMASEL* at = _GetSomaRecord(i);
        if (at->m_view != nullptr) {
            const CPlvNervePos& pos = at->m_pos._GetNervePos();
            // The base flag is sent for each drawn record, not just the new base, so the former
            // base loses it in the same pass.
            range->_SetComponentBase(at->m_view, i == 0, pos._GetNeuron(), pos._GetIndex(), 0);
        }
    }
    range->_NotifySelection();
    // A copy is handed on, so it stays valid whatever happens to the record array during the call.
    const CPlvTopicPos2 caret = _GetSomaRecord(0)->m_pos;
    range->_SetTopicPos(&caret, PLV_CARET_KEEP_MARKS);
}

template <uint32_t Kind>
void CPlvSomaKindSelMan<Kind>::_ClearSomaSel(PLVSOMASEL* record)
{
    if (record->m_view == nullptr)
        return;
    const CPlvNervePos& pos = record->m_pos._GetNervePos();
    _GetRange()->_SetComponentSel(record->m_view, false, pos._GetNeuron(), pos._GetIndex(), 0);
    // A null view makes a second call for the same record do nothing.
    record->m_view = nullptr;
}

template <uint32_t Kind>
void CPlvSomaKindSelMan<Kind>::_Unselect(int32_t index)
{
    // An index out of range ends here, without notifying the range or moving the caret.
    if (!_DropRecord(index))
        return;
    if (_GetCount() > 0)
        _SetBase(0);
    else
        _GetRange()->_CancelSelection(true);
}

template <uint32_t Kind>
bool CPlvSomaKindSelMan<Kind>::_DropRecord(int32_t index)
{
    PLVSOMASEL* record = _GetSomaRecord(index);
    if (record == nullptr)
        return false;
    _ClearSomaSel(record);
    _RemoveItem(index, 1);
    return true;
}

template <uint32_t Kind>
bool CPlvSomaKindSelMan<Kind>::_ChangeSelected(bool skip, bool select)
{
    if (skip)
        return true;
    CPlvRange* range = _GetRange();
    for (int32_t i = 0; i < _GetCount(); ++i) {
        const PLVSOMASEL* record = _GetSomaRecord(i);
        const CPlvNervePos& pos = record->m_pos._GetNervePos();
        if (record->m_view != nullptr)
            range->_SetComponentSel(record->m_view, select, pos._GetNeuron(), pos._GetIndex(), 0);
    }
    range->_NotifySelection();
    return true;
}

template <uint32_t Kind>
void CPlvSomaKindSelMan<Kind>::_UnselectAll(bool redraw)
{
    // Going from the last record, each removal leaves the others where they are.
    while (_GetCount() > 0)
        _DropRecord(_GetCount() - 1);
    if (redraw)
        _GetRange()->_NotifySelection();
}

template <uint32_t Kind>
bool CPlvSomaKindSelMan<Kind>::_GetTopicSel(int32_t index, CPlvTopicPos2* pos)
{
    const PLVSOMASEL* record = _GetSomaRecord(index);
    if (record == nullptr)
        return false;
    if (pos != nullptr)
        *pos = record->m_pos;
    return true;
}

template <uint32_t Kind>
void* CPlvSomaKindSelMan<Kind>::_GetFirstTopicCursor(int32_t index, bool)
{
    // The cursor is the record's own address, so records must not be inserted or removed during a
    // walk.
    return _GetSomaRecord(index);
}

template <uint32_t Kind>
bool CPlvSomaKindSelMan<Kind>::_GetNextTopicPiece(int32_t, void** cursor, PLVTOPICSEL* piece)
{
    const auto* record = static_cast<const PLVSOMASEL*>(*cursor);
    if (record == nullptr)
        return false;
    // An item takes up a single place, so the piece begins and ends there. The cursor alone
    // decides which record is read; the index is not used.
    piece->begin = record->m_pos;
    piece->end = record->m_pos;
    *cursor = nullptr;
    return true;
}

template <uint32_t Kind>
bool CPlvSomaKindSelMan<Kind>::_AdjustTopicSel(int kind, const CPlvNervePos& at)
{
    // Runs backwards because a removal shifts the later records down: if record 1 of 3 is dropped,
    // the old record 2 moves to 1, but it has been handled already and the loop goes on with 0.
    for (int32_t i = _GetCount() - 1; i >= 0; --i) {
        switch (PlvAdjustSelPos(_GetSomaRecord(i)->m_pos._GetNervePos(), kind, at)) {
            // Returns at once, leaving the earlier records unadjusted, since false makes the
            // caller drop the whole selection.
            case PLVSELADJUST::Gone: return false;
            case PLVSELADJUST::Dropped: _DropRecord(i); break;
            case PLVSELADJUST::Kept: break;
        }
    }
    // A selection whose last record was dropped cannot be kept either.
    return _GetCount() > 0;
}

template <uint32_t Kind>
bool CPlvSomaKindSelMan<Kind>::_Copy(const CPlvSelMan& other)
{
    if (!CPlvSelMan::_Copy(other))
        return false;
    IPlvMarker* marker = _GetMarker();
    IPlvView* view = marker != nullptr && marker->_GetMarkerType() == PLV_MARKER_VIEW ? marker->_GetView() : nullptr;
    for (int32_t i = 0; i < _GetCount(); ++i) {
        PLVSOMASEL* record = _GetSomaRecord(i);
        // The copied pointer names the source's view and serves only as a yes or no here. It is
        // replaced before any mark is set, and becomes null when this range has no view.
        record->m_view = record->m_view != nullptr ? view : nullptr;
        const CPlvNervePos& pos = record->m_pos._GetNervePos();
        if (record->m_view != nullptr)
            _GetRange()->_SetComponentSel(view, true, pos._GetNeuron(), pos._GetIndex(), 0);
    }
    return true;
}

template <uint32_t Kind>
void CPlvSomaKindSelMan<Kind>::_Serialize(CKwzArchive& archive, bool storing, bool createDiagrams)
{
    if (storing) {
        archive << static_cast<int32_t>(_GetCount()) << uint8_t{0};
        // _Select inserts at the front, so the order is reversed here: records A, B, C are written
        // C, B, A, and reading them back leaves A at index 0.
        for (int32_t i = _GetCount() - 1; i >= 0; --i) {
            const PLVSOMASEL* record = _GetSomaRecord(i);
            PlvWriteSelPos(archive, record->m_pos._GetNervePos());
            archive << record->m_item->_GetCtrlID();
        }
        return;
    }
    IPlvMarker* marker = _GetMarker();
    CPlvRootNerve* root = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    // Items of a kind the view did not show (the selection comes back in another mode)
    // may have no diagram yet: they get one so that they can be shown selected.
    IPlvView* view = marker != nullptr && marker->_GetMarkerType() == PLV_MARKER_VIEW ? marker->_GetView() : nullptr;
    // A null canvas means that no diagrams are made below.
    IPresentCanvas* canvas = createDiagrams && view != nullptr ? view->GetCanvas() : nullptr;
    PlvReadSelRecords(archive, root, [this, canvas](CPlvNervePos* pos, uint32_t id) {
        CPlvNeuron* topic = pos != nullptr ? pos->_GetNeuron() : nullptr;
        CPlvSomaComponent* item =
            topic != nullptr && pos->_GetIndex() > 0 ? topic->_GetSomaAt(pos->_GetIndex()) : nullptr;
        // The stored index may by now lead to a different item, so the control id has to agree as
        // well.
        if (item == nullptr || item->_GetCtrlID() != id)
            return false;
        CPlvDiagrams* diagrams = item->_GetDiagrams();
        // Has to happen before _Select, which marks the item in the view.
        if (canvas != nullptr && diagrams != nullptr && diagrams->_GetDiagram(0) == nullptr)
            item->_CreateDiagram(canvas, 0);
        return _Select(item);
    });
    // Runs however many records were read, so the range is notified even after an early end.
    _ChangeSelected(false, true);
}

// The member definitions are in this source file, so a further kind needs its own instantiation
// here and an extern declaration in the header.
template class CPlvSomaKindSelMan<7>;
template class CPlvSomaKindSelMan<9>;
