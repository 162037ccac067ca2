// A control's text list made and removed again through the controller.
#include "engine/undo/text/CPlvUndoItemMakeCtrlList.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"
#include "params/PlvHostIds.h"

// Makes or removes one list of a control, chosen by index, in either direction. _Init saves the
// control's place and id and, for a removal, the list's properties, so it has to run while that
// list still exists. _UndoRedoText finds the control by its id and leaves the making or removing
// to the controller.
bool CPlvUndoItemMakeCtrlList::_Init(IPlvMarker*, CPlvCtrl* ctrl, int32_t index, bool create)
{
    CPlvListPos at;
    if (ctrl == nullptr || !at._SetCtrlPos(ctrl))
        return false;
    PlvSaveTextPos(at, _GetPos());
    m_ctrlID = ctrl->_GetCtrlID();
    m_nameID = PlvUndoNameCtrlID(ctrl);
    m_index = index;
    m_create = create;
    if (create)
        return true;
    CPlvList* list = ctrl->_GetSubList(index);
    m_saved = KwzCreateParameterSet(PLVSET_TEXT_LIST);
    return list != nullptr && !m_saved.IsEmpty() && list->_GetProperty(&m_saved);
}

bool CPlvUndoItemMakeCtrlList::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    PlvUndoCtrlName(m_nameID, buffer, capacity);
    PlvUndoAppendText(L" ", buffer, capacity);
    PlvUndoAppendName(
        m_create ? "ENGINE_IDS_UNDO_ITEM_INSERT_SUBLIST_IN_CTRL" : "ENGINE_IDS_UNDO_ITEM_DELETE_SUBLIST_IN_CTRL",
        buffer, capacity);
    return buffer != nullptr && capacity > 0;
}

bool CPlvUndoItemMakeCtrlList::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t)
{
    CPlvCtrl* ctrl = _GetCtrl(pos, m_ctrlID);
    if (ctrl == nullptr)
        return false;
    // Undo reverses the recorded direction and redo repeats it: for a recorded creation, undo
    // gives true != true, a removal, and redo gives false != true, a creation.
    const bool create = undo != m_create;
    if (!marker->_MakeCtrlList(false, ctrl, m_index, create))
        return false;
    // Only a removal saved properties, so a creation done again has none to put back.
    if (undo && !m_create) {
        CPlvList* list = ctrl->_GetSubList(m_index);
        if (list == nullptr || !list->_SetProperty(m_saved))
            return false;
    }
    // A made list holds the caret where the controller put it; after a removal the caret
    // goes to the control.
    if (create)
        pos._Clear();
    return true;
}
