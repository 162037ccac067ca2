/*
 * Restores or reapplies one pair of numbers on a shape object, with a flag fixed at _Init choosing
 * whether the pair means offsets or size.
 */
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSize.h"

#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/undo/PlvUndoNames.h"

bool CPlvUndoItemShapeObjectPosSize::_Init(IPlvMarker*, CPlvShapeObject* object, int32_t oldFirst, int32_t oldSecond,
                                           int32_t newFirst, int32_t newSecond, bool position)
{
    m_position = position;
    m_old[0] = oldFirst;
    m_old[1] = oldSecond;
    m_new[0] = newFirst;
    m_new[1] = newSecond;
    return _SetObject(object);
}

void CPlvUndoItemShapeObjectPosSize::_Apply(CPlvShapeObject& object, bool undo)
{
    const int32_t* pair = undo ? m_old : m_new;
    // An old pair of 10 and 20 is undone as horizontal offset 10 and vertical offset 20 when
    // m_position is set, otherwise as width 10 and height 20.
    if (m_position) {
        object._SetHorzOffset(pair[0]);
        object._SetVertOffset(pair[1]);
    } else {
        object._SetWidth(pair[0]);
        object._SetHeight(pair[1]);
    }
}

bool CPlvUndoItemShapeObjectPosSize::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName(m_position ? "ENGINE_IDS_UNDO_ITEM_OBJECT_POS" : "ENGINE_IDS_UNDO_ITEM_OBJECT_SIZE", buffer,
                           capacity);
}
