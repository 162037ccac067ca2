/*
 * Gives a shape object its offsets from before or after an alignment, while the base class finds
 * the object and refreshes its placement.
 */
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectAlign.h"

#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/undo/PlvUndoNames.h"

bool CPlvUndoItemShapeObjectAlign::_Init(IPlvMarker*, CPlvShapeObject* object, const CKwzPoint& oldOffsets,
                                         const CKwzPoint& newOffsets)
{
    m_old = oldOffsets;
    m_new = newOffsets;
    // False for a null object or one in no text, although the offsets are already stored by then.
    return _SetObject(object);
}

void CPlvUndoItemShapeObjectAlign::_Apply(CPlvShapeObject& object, bool undo)
{
    const CKwzPoint& offsets = undo ? m_old : m_new;
    object._SetHorzOffset(static_cast<int32_t>(offsets.x));
    object._SetVertOffset(static_cast<int32_t>(offsets.y));
}

bool CPlvUndoItemShapeObjectAlign::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_OBJECT_LAYER", buffer, capacity);
}
