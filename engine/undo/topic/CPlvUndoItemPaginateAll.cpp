// Paginating the whole map again after an undo or redo.
#include "engine/undo/topic/CPlvUndoItemPaginateAll.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/undo/PlvUndoNames.h"

bool CPlvUndoItemPaginateAll::_Init(const tagPLVNERVEPOS& caret)
{
    _GetNervePos() = caret;
    return true;
}

bool CPlvUndoItemPaginateAll::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2*, bool, uint8_t)
{
    // The map is paginated as far as it can be; what the pagination leaves is no
    // change of the step's, so the step stands.
    marker->_Paginate(1);
    return true;
}

bool CPlvUndoItemPaginateAll::_UndoRedoText(IPlvMarker* marker, CPlvListPos2&, bool, uint8_t)
{
    marker->_Paginate(1);
    return true;
}

bool CPlvUndoItemPaginateAll::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    return newer != nullptr && newer->GetTypeCode() == PLVUNDO_PAGINATEALL;
}

bool CPlvUndoItemPaginateAll::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    buffer[0] = L'\0';
    PlvUndoAppendText(L"Pagination", buffer, capacity);
    return true;
}
