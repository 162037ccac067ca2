/*
 * Replays a numbering change by calling one replace routine with the two ids in either order.
 * _Init stores the caret as the item's text position together with the ids, and _UndoRedoText
 * moves the marker's range to the caret it is given before the paragraph shape handler does the
 * replacing.
 */
#include "engine/undo/format/CPlvUndoItemParaNumbering.h"

#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvRange.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemParaNumbering::_Init(IPlvMarker*, const CPlvListPos& caret, uint32_t oldID, uint32_t newID, bool all)
{
    PlvRecordTextPos(caret, _GetPos());
    m_oldID = oldID;
    m_newID = newID;
    m_all = all;
    return true;
}

bool CPlvUndoItemParaNumbering::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    // Without all the change starts at the caret's paragraph.
    if (IPlvRange* range = marker->_GetRange())
        range->_SetListPos(&caret, 1);
    auto* handler = dynamic_cast<CPlvParaShapeHandler*>(marker->_GetParaShapeHandler());
    if (handler == nullptr)
        return false;
    // With old id 3 and new id 7, undo replaces 7 by 3 and redo replaces 3 by 7.
    return undo ? handler->_ReplaceNumbering(m_newID, m_oldID, m_all)
                : handler->_ReplaceNumbering(m_oldID, m_newID, m_all);
}

bool CPlvUndoItemParaNumbering::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_CHANGE_PARA_NUM", buffer, capacity);
}
