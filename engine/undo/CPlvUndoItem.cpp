// The undo and redo flow every undo item runs around its kind's own work.
#include "engine/undo/CPlvUndoItem.h"

#include <algorithm>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"
#include "foundation/KwzCharClass.h"

// Runs one recorded change backwards or forwards. Undo and Redo pass over marker kinds and hand
// the rest to Run, which settles the selection and picks the tree or the text flow by which saved
// record is set. Each flow resolves the record to a live position, lets the kind's override do its
// work there and moves the caret to the position the override left. Failing to resolve a record
// ends the flow before the kind's work begins.
CPlvUndoItem::CPlvUndoItem()
{
    // A virtual call in a constructor runs this class's version, so a kind's override would not
    // take part here.
    NewUndoID();
}

// Replaces the whole id, so a group set earlier is lost; items made within the same second get
// equal ids.
uint64_t CPlvUndoItem::NewUndoID()
{
    m_undoID = PlvGetTimeSeconds();
    return m_undoID;
}

uint64_t CPlvUndoItem::NewUndoIDInGroup(uint32_t group)
{
    // The group is widened before the shift because shifting a 32-bit value by 32 is undefined.
    // Group 2 gives 0x200000000 plus the seconds.
    m_undoID = (uint64_t{group} << 32) | PlvGetTimeSeconds();
    return m_undoID;
}

void CPlvUndoItem::SetUndoGroup(uint32_t group)
{
    // Only the high half changes: 0x100000010 put in group 3 becomes 0x300000010.
    m_undoID = (uint64_t{group} << 32) | (m_undoID & 0xFFFFFFFFu);
}

bool CPlvUndoItem::IsAxonRunItem()
{
    const uint32_t type = GetTypeCode();
    return type == PLVUNDO_AXONRUNNULL || type == PLVUNDO_AXONRUN;
}

bool CPlvUndoItem::IsSublistSyncItem()
{
    const uint32_t type = GetTypeCode();
    return type == PLVUNDO_SUBLISTSYNCNULL || type == PLVUNDO_SUBLISTSYNC;
}

void CPlvUndoItem::_PrepareUndoRedo(IPlvMarker* marker, bool)
{
    // The marker is used unchecked; Run has ruled out null before calling.
    IPlvRange* range = marker->_GetRange();
    if (range == nullptr || range->_GetSelectionMode() == 0)
        return;
    // Recording is suspended during a run, so the manager comes from the sheet.
    IPlvSheet* sheet = marker->_GetSheet();
    IPlvUndoManager* undo = sheet != nullptr ? sheet->GetUndoManager() : nullptr;
    IPlvUndoItem* head = undo != nullptr ? undo->GetStepHeadItem() : nullptr;
    if (head == nullptr || head->GetTypeCode() != PLVUNDO_SELECTION)
        range->_CancelSelection();
}

bool CPlvUndoItem::Undo(IPlvMarker* marker)
{
    // Skipped kinds report success, so the step goes on. List synchronisation items are passed
    // over by Redo only.
    if (_IsNullItem() || IsAxonRunItem())
        return true;
    return Run(marker, true, 0);
}

bool CPlvUndoItem::Redo(IPlvMarker* marker, uint8_t pass)
{
    if (_IsNullItem() || IsAxonRunItem() || IsSublistSyncItem())
        return true;
    return Run(marker, false, pass);
}

bool CPlvUndoItem::Run(IPlvMarker* marker, bool undo, uint8_t pass)
{
    if (marker == nullptr)
        return false;
    // Comes before any position is resolved, so the selection may be gone even when the run then
    // fails.
    _PrepareUndoRedo(marker, undo);
    // Such an item gets no caret and pass 0, and neither saved record is resolved for it.
    if (_IsAxonSign())
        return _UndoRedoTopic(marker, nullptr, undo, 0);
    // The tree record decides: an item with both records set takes the topic flow, which resolves
    // the text record as well.
    return m_nervePos.m_nerveID != -1 ? RunTopic(marker, undo, pass) : RunText(marker, undo, pass);
}

bool CPlvUndoItem::RunTopic(IPlvMarker* marker, bool undo, uint8_t pass)
{
    const bool hasText = m_textPos.m_listID != -1;
    CPlvTopicPos2 caret;
    if (!_GetNervePos(marker, caret._GetNervePos(), undo))
        return false;
    if (hasText) {
        if (!_GetPos(marker, caret._GetListPos(), undo))
            return false;
    } else if (undo || (m_nervePos.m_flags & PLVNERVEPOS_AFTER_ITEM) == 0) {
        // Without a text record the kind starts with the caret at the list's beginning, except on
        // a redo whose record is flagged as after the item.
        caret._SetCaretBeginList();
    }
    if (!_UndoRedoTopic(marker, &caret, undo, pass))
        return false;
    // A kind that leaves no tree position has still succeeded; the selection is then not set.
    if (caret._GetNervePos()._IsNull())
        return true;
    // Drops the list position prepared for the kind, so the adjustment below starts from the tree
    // position alone.
    if (!hasText)
        caret._GetListPos()._Clear();
    PlvTopicPos2AdjustNervePos(caret);
    if (hasText)
        caret._GetListPos()._AdjustCaretPos(marker->_GetMoveOnCtrl(0));
    // With no list position after adjusting, a redo adjusts once more, while an undo enters the
    // list only if no text record was saved.
    if (caret._GetListPos()._IsNull()) {
        if (!undo)
            PlvTopicPos2AdjustNervePos(caret);
        else if (!hasText)
            caret._SetCaretBeginList();
    }
    if (IPlvRange* range = marker->_GetRange())
        range->_SetTopicPos(&caret, 1);
    return true;
}

bool CPlvUndoItem::RunText(IPlvMarker* marker, bool undo, uint8_t pass)
{
    CPlvListPos2 list;
    if (!_GetPos(marker, list, undo))
        return false;
    if (!_UndoRedoText(marker, list, undo, pass))
        return false;
    // Also the way out for a kind without a place: success, with neither the caret nor the mapping
    // touched.
    if (list._IsNull())
        return true;
    list._AdjustCaretPos(marker->_GetMoveOnCtrl(0));
    CPlvTopicPos2 caret;
    caret._GetListPos() = list;
    PlvTopicPos2AdjustNervePos(caret);
    if (IPlvRange* range = marker->_GetRange())
        range->_SetTopicPos(&caret, 1);
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_ResumeMapping();
    return true;
}

namespace {

// The saved position resolved strictly, as PlvNervePosFromTopicPos does, with the topic
// found through the undo run's index of topic ids: an undo step of many items would
// otherwise walk the map once per item.
bool RunNervePos(IPlvMarker* marker, CPlvNervePos& position, CPlvRootNerve* root, const tagPLVNERVEPOS& saved)
{
    if (root == nullptr)
        return false;
    CPlvNerve* nerve = PlvNerveOfTopicPos(root, saved);
    CPlvNeuron* topic = PlvUndoFindTopicByID(marker, nerve, static_cast<uint32_t>(saved.m_neuronID));
    if (topic == nullptr)
        return false;
    // The count itself is a valid index, meaning behind the last item: with 3 items a saved 7
    // becomes 3 and a saved -1 becomes 0.
    position._Set(nerve, topic, std::clamp(saved.m_index, 0, topic->_GetSomaListCount()));
    return true;
}

}  // namespace

bool CPlvUndoItem::_GetNervePos(IPlvMarker* marker, CPlvNervePos& position, bool undo)
{
    CPlvRootNerve* root = marker->_GetRootNerve();
    const int32_t redoNerve = _GetRedoNerveID();
    // A redo first looks for the topic in the container the kind names. With the default of -1, a
    // topic saved in container 5 is sought in the root; if it isn't there, the lookups below still
    // run.
    if (!undo && m_nervePos.m_nerveID != -1 && redoNerve != m_nervePos.m_nerveID) {
        tagPLVNERVEPOS moved = m_nervePos;
        moved.m_nerveID = redoNerve;
        if (RunNervePos(marker, position, root, moved)) {
            // The flag moves the position one behind the saved item, so index 2 becomes 3. The
            // lookups below don't apply it.
            if ((moved.m_flags & PLVNERVEPOS_AFTER_ITEM) != 0)
                position._Set(position._GetNerve(), position._GetNeuron(), position._GetIndex() + 1);
            return true;
        }
    }
    if (m_nervePos.m_nerveID == -1)
        return true;
    // The kind's own lookup goes ahead of the saved record, which serves only when the kind
    // declines.
    if (_ResolveNervePos(marker, position))
        return true;
    return RunNervePos(marker, position, root, m_nervePos);
}

bool CPlvUndoItem::_GetPos(IPlvMarker* marker, CPlvListPos2& position, bool)
{
    if (m_textPos.m_listID == -1)
        return true;
    // The item reads and edits its own list: the other lists' paragraph information is
    // left to the next link pass instead of refreshed for every item of a step.
    return PlvListPos2FromTextPos(position, marker->_GetRootNerve(), m_textPos, PLVTEXTPOS_EXACT | PLVTEXTPOS_OWN_LIST);
}

CPlvCtrl* CPlvUndoItem::_GetCtrlTopic(const CPlvNervePos& position, uint32_t ctrlID)
{
    CPlvNeuron* topic = position._GetNeuron();
    if (topic == nullptr)
        return nullptr;
    if (ctrlID == 0 || ctrlID == PLVCTRLID_NEURON)
        return topic;
    // Attached items carry "#so" in their three high characters.
    if ((ctrlID >> 8) != (PLVCTRLID_TEXTBOX >> 8))
        return nullptr;
    // The index may equal the item count after clamping, so a null item is expected here.
    CPlvSomaComponent* item = topic->_GetSomaAt(position._GetIndex());
    return item != nullptr && item->_GetCtrlID() == ctrlID ? item : nullptr;
}

CPlvCtrl* CPlvUndoItem::_FindTreeCtrl(IPlvMarker* marker, uint32_t ctrlID)
{
    CPlvNervePos position;
    // Asking as an undo keeps the search out of the redo container.
    if (marker == nullptr || m_nervePos.m_nerveID == -1 || !_GetNervePos(marker, position, true))
        return nullptr;
    return _GetCtrlTopic(position, ctrlID);
}

CPlvCtrl* CPlvUndoItem::_GetCtrl(const CPlvListPos& position, uint32_t ctrlID)
{
    auto* para = static_cast<CPlvPara*>(position._GetPara());
    // The end of the paragraph holds no control: with 5 characters only positions 0 to 4 pass.
    if (position._GetList() == nullptr || para == nullptr || position._GetPos() >= para->_GetCharCount())
        return nullptr;
    CPlvCtrl* ctrl = para->_GetCtrl(position._GetPos());
    if (ctrl == nullptr || (ctrlID != 0 && ctrl->_GetCtrlID() != ctrlID))
        return nullptr;
    return ctrl;
}
