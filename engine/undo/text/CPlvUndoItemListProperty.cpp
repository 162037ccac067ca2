// A list's properties set back and again.
#include "engine/undo/text/CPlvUndoItemListProperty.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

// Sets a text list's properties from one of two parameter sets, the old one on undo and the new
// one on redo. _Init has to run before the change is applied, because it reads the old values from
// the live list.
bool CPlvUndoItemListProperty::_Init(IPlvMarker* marker, CPlvList* list, IKwzParameterSet* set)
{
    if (marker == nullptr || list == nullptr || set == nullptr)
        return false;
    // Only the list is read back from this place, so its first caret position serves for the whole
    // list.
    CPlvListPos first;
    first._SetCaretBegin(list, marker->_GetMoveOnCtrl(0));
    PlvSaveTextPos(first, _GetPos());
    if (!CKwzParameterSet(set, true).Clone(m_new))
        return false;
    m_old = KwzCreateParameterSet(set->GetSetID());
    return !m_old.IsEmpty() && list->_GetProperty(&m_old);
}

bool CPlvUndoItemListProperty::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_CHANGE_LIST_PROP", buffer, capacity);
}

bool CPlvUndoItemListProperty::_UndoRedoText(IPlvMarker*, CPlvListPos2& pos, bool undo, uint8_t)
{
    CPlvList* list = pos._GetList();
    return list != nullptr && list->_SetProperty(undo ? m_old : m_new);
}
