// Recording and restoring the selection before a change.
#include "engine/undo/CPlvUndoItemSelection.h"

#include <cstdlib>
#include <cwchar>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/undo/PlvThrowModeGuard.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"

namespace {

// Read-ahead of the archive over the saved selection.
constexpr int32_t kArchiveBuffer = 10240;
// Room for the name of a plain block selection.
constexpr int32_t kNameCapacity = 1024;

}  // namespace

CPlvUndoItemSelection::~CPlvUndoItemSelection()
{
    // The block comes from the memory file's Detach, or from a merged item, and this item is its
    // sole owner; freeing null is harmless when no selection was saved.
    std::free(m_saved);
}

// Fills the item in three independent parts: the caret for the current edit mode, the control used
// for the display name, and the serialized selection. A missing caret is no failure; its record
// just stays unset.
bool CPlvUndoItemSelection::_Init(IPlvRange* range, bool previous)
{
    if (range == nullptr)
        return false;
    m_previous = previous;
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC:
            if (const CPlvTopicPos2* caret = range->_GetTopicPos()) {
                CPlvNervePos place = caret->_GetNervePos();
                // The place is stored one position back, and _UndoRedoTopic steps forward again by
                // the same flag, so the two moves must stay paired.
                if (previous) {
                    CPlvNeuronPos before = place._GetNeuronPos();
                    PlvNeuronPosPrevPos(before);
                    place._SetNeuronPos(before);
                }
                if (!place._IsNull() && place._GetNeuron() != nullptr)
                    _GetNervePos() = PlvUndoNervePosRecord(place);
            }
            break;
        case PLV_EDITMODE_TEXT:
            if (const CPlvListPos2* caret = range->_GetPos()) {
                // With the paragraph numbers brought up to date: an edit earlier in the
                // step may have left them stale.
                PlvSaveTextPos(*caret, _GetPos());
                // Bit 0 of the flags carries the caret's character-end state, set after
                // PlvSaveTextPos has filled the record.
                if (caret->_GetCharEnd())
                    _GetPos().m_flags |= 1;
            }
            break;
        default: break;
    }
    CPlvCtrl* ctrl = range->_GetSelectedCtrl(0);
    m_displayCtrlID = ctrl != nullptr ? PlvUndoNameCtrlID(ctrl) : 0;
    // With nothing selected no block is made; the size stays 0 and RestoreSelection later succeeds
    // without touching the range.
    if (range->_GetSelectionMode() == 0)
        return true;
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzArchive archive(&file, kArchiveBuffer);
    PlvThrowModeGuard guard;
    try {
        range->_SerializeSelection(archive, true);
        // Closing comes before Detach so that bytes still in the archive's buffer reach the memory
        // file.
        archive.Close();
    } catch (uint32_t) {
        return false;
    }
    // Detach hands the block over to the item, so it outlives the local file.
    m_saved = file.Detach(&m_savedSize);
    if (m_saved == nullptr)
        m_savedSize = 0;
    return true;
}

bool CPlvUndoItemSelection::RestoreSelection(IPlvRange* range)
{
    if (m_savedSize == 0 || m_saved == nullptr)
        return true;
    // The memory file reads the block in place; it is detached again afterwards, so the
    // item keeps it for the next run.
    CKwzMemFile file(m_saved, m_savedSize);
    // The inner scope destroys the archive before the file's block is detached.
    bool ok = true;
    {
        CKwzArchive archive(&file, kArchiveBuffer);
        PlvThrowModeGuard guard;
        try {
            range->_SerializeSelection(archive, false);
        } catch (uint32_t) {
            ok = false;
        }
    }
    // This runs after a failed read too; otherwise the item would lose its block along with the
    // local file.
    m_saved = file.Detach(&m_savedSize);
    if (m_saved == nullptr)
        m_savedSize = 0;
    return ok;
}

void CPlvUndoItemSelection::_PrepareUndoRedo(IPlvMarker* marker, bool)
{
    if (IPlvRange* range = marker->_GetRange())
        range->_CancelSelection();
}

// The caret is set after the selection, even when restoring that failed; the result reports only
// the restore.
bool CPlvUndoItemSelection::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool, uint8_t)
{
    IPlvRange* range = marker->_GetRange();
    if (range == nullptr)
        return false;
    const bool ok = RestoreSelection(range);
    // Without a saved text place there is no caret to put back.
    if (!caret._IsNull())
        range->_SetListPos(&caret, 1);
    return ok;
}

bool CPlvUndoItemSelection::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool, uint8_t)
{
    IPlvRange* range = marker->_GetRange();
    if (range == nullptr || caret == nullptr)
        return false;
    const bool ok = RestoreSelection(range);
    // Working on a copy keeps the step forward out of the passed caret, so repeated runs don't
    // drift.
    CPlvTopicPos2 place = *caret;
    if (m_previous) {
        CPlvNeuronPos after = place._GetNervePos()._GetNeuronPos();
        PlvNeuronPosNextPos(after);
        place._GetNervePos()._SetNeuronPos(after);
    }
    range->_SetTopicPos(&place, 1);
    return ok;
}

// Only the block moves over; caret, m_previous and display control remain this item's, which keeps
// the flag matched to its caret.
bool CPlvUndoItemSelection::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* other = newer != nullptr && newer->GetTypeCode() == PLVUNDO_SELECTION
                      ? dynamic_cast<CPlvUndoItemSelection*>(newer)
                      : nullptr;
    if (other == nullptr)
        return false;
    std::free(m_saved);
    m_saved = other->m_saved;
    m_savedSize = other->m_savedSize;
    // Cleared so that the newer item's destructor doesn't free the block now owned here.
    other->m_saved = nullptr;
    other->m_savedSize = 0;
    return true;
}

bool CPlvUndoItemSelection::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    buffer[0] = L'\0';
    if (m_displayCtrlID == 0) {
        wchar_t name[kNameCapacity];
        PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_BLOCK_SEL", name, kNameCapacity);
        // The name must fit with its terminator: a capacity of 10 takes up to 9 characters. A
        // longer one leaves the buffer empty, still with a true result.
        if (static_cast<int32_t>(std::wcslen(name)) < capacity)
            PlvUndoAppendText(name, buffer, capacity);
        return true;
    }
    PlvUndoCtrlName(m_displayCtrlID, buffer, capacity);
    PlvUndoAppendText(L" ", buffer, capacity);
    PlvUndoAppendName("ENGINE_IDS_UNDO_ITEM_SELECT", buffer, capacity);
    return true;
}
