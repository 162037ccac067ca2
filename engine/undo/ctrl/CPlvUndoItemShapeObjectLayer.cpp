/*
 * Switches a shape object's text wrap between two stored values; finding the object and refreshing
 * it is the base class's work.
 */
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectLayer.h"

#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/undo/PlvUndoNames.h"

bool CPlvUndoItemShapeObjectLayer::_Init(IPlvMarker*, CPlvShapeObject* object, uint32_t oldWrap, uint32_t newWrap)
{
    m_oldWrap = oldWrap;
    m_newWrap = newWrap;
    return _SetObject(object);
}

void CPlvUndoItemShapeObjectLayer::_Apply(CPlvShapeObject& object, bool undo)
{
    object._SetTextWrap(undo ? m_oldWrap : m_newWrap);
}

bool CPlvUndoItemShapeObjectLayer::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    // The same name id as the alignment kind uses.
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_OBJECT_LAYER", buffer, capacity);
}
