/*
 * Replays or reverses one move in the list of the map's shape objects, working only from indexes
 * and the count.
 */
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectZOrder.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapeObjectList.h"
#include "engine/undo/PlvUndoNames.h"

bool CPlvUndoItemShapeObjectZOrder::_Init(IPlvMarker*, int32_t oldZOrder, int32_t target, int32_t count)
{
    m_oldZOrder = oldZOrder;
    m_target = target;
    m_count = count;
    return true;
}

bool CPlvUndoItemShapeObjectZOrder::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    CPlvRootNerve* root = marker->_GetRootNerve();
    CPlvShapeObjectList objects(marker);
    // The list is renumbered before the count is compared, and a differing count means the stored
    // indexes no longer fit.
    if (root == nullptr || !root->_RenumberShapeZOrder(objects) || objects._GetCount() != m_count)
        return false;
    // The move put the object before the one at the target: back from where it ended.
    int64_t from = m_oldZOrder;
    int64_t to = m_target;
    if (undo) {
        // Moving 1 to target 4 lands the object at 3, so undo moves 3 to 1. Moving 4 to target 1
        // lands it at 1, so undo moves 1 to target 5, which lands at 4.
        from = m_oldZOrder < m_target ? int64_t{m_target} - 1 : int64_t{m_target};
        to = m_oldZOrder < m_target ? int64_t{m_oldZOrder} : int64_t{m_oldZOrder} + 1;
    }
    if (from < 0 || from >= objects._GetCount())
        return false;
    // The caret is set first, while from still indexes the moved object.
    caret._SetCtrlPos(objects._GetAt(from));
    objects._MoveZOrder(from, to);
    return true;
}

bool CPlvUndoItemShapeObjectZOrder::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_CHANGE_ZORDER", buffer, capacity);
}
