/*
 * Remembers a command and its object count, and compares them with a newer item's to decide
 * whether the two merge.
 */
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSizeCon.h"

#include "engine/undo/PlvUndoNames.h"

bool CPlvUndoItemShapeObjectPosSizeCon::_Init(IPlvMarker*, uint32_t commandID, uint32_t count)
{
    m_commandID = commandID;
    m_count = count;
    return true;
}

bool CPlvUndoItemShapeObjectPosSizeCon::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* other = newer != nullptr && newer->GetTypeCode() == PLVUNDO_SHAPEOBJECTPOSSIZECON
                      ? dynamic_cast<CPlvUndoItemShapeObjectPosSizeCon*>(newer)
                      : nullptr;
    // Nothing is copied from the newer item, since equal fields leave nothing to take over. The
    // same command over 3 objects and then 2 stays separate.
    return other != nullptr && other->m_commandID == m_commandID && other->m_count == m_count;
}

bool CPlvUndoItemShapeObjectPosSizeCon::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_OBJECT_POS_SIZE_CON", buffer, capacity);
}
